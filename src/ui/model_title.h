#pragma once

#include "formats/model_kind.h"

namespace ui {

/// The title on the top edge of a model's data-entry screens: " *** Simple Model *** ",
/// " *** WHO Model *** " or " *** CDC Model *** ".
const char* model_title(formats::ModelKind model);

}  // namespace ui
