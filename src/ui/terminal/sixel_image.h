#pragma once

#include <string>

#include "ui/graphics_screen.h"

namespace ui {

/// The screen as a sixel picture (a DCS sequence) of width x height pixels: each pixel of
/// the picture takes the colour of the screen pixel it falls on, so the whole screen fills
/// the area whatever its shape.
std::string encode_sixel(const GraphicsScreen& screen, int width, int height);

/// How many pixel rows of a text area `text_height` pixels high a picture may fill: whole
/// bands of six, short of the last band. xterm leaves the lowest rows of a picture that
/// reaches the bottom of the screen unshown (425 rows sent, 414 shown, in an 80 x 25
/// window of 8 x 17 cells), and one that stops a band short is shown whole.
int sixel_picture_height(int text_height);

}  // namespace ui
