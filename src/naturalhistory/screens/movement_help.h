#pragma once

#include "ui/console.h"
#include "ui/screen.h"

namespace naturalhistory {

/// The two wordings of the data screens' F1 help: the screens whose fields lie in one
/// column name only Up, Down and Return; the others name the Ctrl arrows too.
enum class MovementKeys { up_down, with_ctrl_arrows };

struct MovementHelp {
    MovementKeys keys = MovementKeys::with_ctrl_arrows;
    int col = 1;  // top-left corner of the frame
    int row = 1;
    ui::TextColour colour{ui::kYellow, ui::kBlue};
};

/// The small help window: " H E L P " centred in its top row and the keys that move between
/// fields. Any key closes it and is used up.
void show_movement_help(ui::Screen& screen, ui::Console& console, const MovementHelp& help);

/// Where the window stands for a given corner.
ui::Rect movement_help_rect(const MovementHelp& help);

}  // namespace naturalhistory
