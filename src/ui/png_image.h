#pragma once

#include <filesystem>

#include "formats/file_io.h"
#include "ui/graphics_screen.h"

namespace ui {

/// The screen as a PNG image of its own size, in the 16 colours of the palette.
formats::Bytes encode_png(const GraphicsScreen& screen);

/// Writes the PNG through a temporary file; a failed write leaves an old file intact.
void save_png(const GraphicsScreen& screen, const std::filesystem::path& path);

}  // namespace ui
