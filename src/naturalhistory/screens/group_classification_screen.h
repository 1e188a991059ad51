#pragma once

#include "formats/natural_history.h"
#include "ui/console.h"
#include "ui/screen.h"

namespace naturalhistory {

/// "Classification of Patient Groups and Age Groups": the four patient group names and the
/// three age group names in one form, until F10 or Esc. The names are edited in place.
void edit_group_names(ui::Screen& screen, ui::Console& console, formats::NaturalHistory& history);

}  // namespace naturalhistory
