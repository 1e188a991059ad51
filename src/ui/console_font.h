#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace ui {

/// Eight rows of eight pixels, the leftmost pixel in the top bit.
using Glyph = std::array<std::uint8_t, 8>;

/// An 8 x 8 console font in the PC screen font format (PSF 1, gzip-compressed or not),
/// as Debian's console fonts come, with its table of the Unicode characters each glyph
/// shows.
class ConsoleFont {
  public:
    /// Throws FileError when the file cannot be read, std::runtime_error when it is no
    /// 8 x 8 PSF 1 font.
    static ConsoleFont load(const std::filesystem::path& path);
    /// The first of Debian's 8 x 8 console fonts that is installed, loaded once; none
    /// when none is there (texts are then not drawn as pixels).
    static const ConsoleFont* installed();

    /// The glyph of a code page 437 byte; a blank glyph for one the font lacks.
    const Glyph& glyph(std::uint8_t cp437) const { return by_cp437_[cp437]; }

  private:
    std::array<Glyph, 256> by_cp437_{};
};

}  // namespace ui
