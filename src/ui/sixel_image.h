#pragma once

#include <string>

#include "ui/graphics_screen.h"

namespace ui {

/// The screen as a sixel picture (a DCS sequence) of width x height pixels: each pixel of
/// the picture takes the colour of the screen pixel it falls on, so the whole screen fills
/// the area whatever its shape.
std::string encode_sixel(const GraphicsScreen& screen, int width, int height);

}  // namespace ui
