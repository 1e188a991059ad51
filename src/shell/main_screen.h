#pragma once

#include "ui/screen.h"

namespace shell {

/// The screen behind the menus: double frame, key legend on row 25, the title window and
/// the prompt box.
void draw_main_screen(ui::Screen& screen);

/// Row and column of the prompt box's text, where the model messages go too.
inline constexpr int kPromptCol = 23;
inline constexpr int kMessageCol = 20;
inline constexpr int kPromptRow = 21;

}  // namespace shell
