#pragma once

#include "ui/console.h"
#include "ui/screen.h"

namespace naturalhistory {

/// "Creating a new Main Data File": why a new file asks for one category only.
void show_new_file_help(ui::Screen& screen, ui::Console& console);

/// "Selection of Transition Time Distribution", shown before the CDC durations screens.
void show_transition_time_help(ui::Screen& screen, ui::Console& console);

/// Yellow on blue, cleared, with the double frame from (2, 1) to (78, 25): the editor's
/// own screens.
void draw_editor_page(ui::Screen& screen);

}  // namespace naturalhistory
