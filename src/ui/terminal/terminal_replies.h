#pragma once

#include <optional>
#include <string_view>

#include "ui/graphics_screen.h"

namespace ui {

/// Whether a terminal's answer to "what are you" (primary device attributes,
/// ESC [ ? ... c) lists sixel graphics (attribute 4).
bool offers_sixel(std::string_view attributes_reply);

/// The text area's size in pixels from the answer to ESC [ 14 t (ESC [ 4 ; height ;
/// width t), if the answer gives one.
std::optional<Resolution> text_area_pixels(std::string_view reply);

}  // namespace ui
