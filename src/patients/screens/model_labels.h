#pragma once

#include <string>
#include <vector>

#include "formats/model_kind.h"

namespace patients {

/// The numbered state names of the patient screens, one line per state of the model, from
/// state 1 up to `states`.
std::vector<std::string> state_legend(formats::ModelKind model, int states);

}  // namespace patients
