#pragma once

#include <string>
#include <vector>

#include "formats/model_kind.h"

namespace costing {

/// The texts of allocation states 1..S of a model, as its allocation menus and screens
/// name them ("State HIV+", ...). Death has no allocation.
std::vector<std::string> allocation_state_names(formats::ModelKind model);

}  // namespace costing
