#pragma once

#include <array>
#include <cstdint>

#include "ui/graphics_screen.h"
#include "ui/screen.h"

namespace ui {

/// One cell of a picture drawn with characters: a Unicode character and its colours.
struct PictureCell {
    char32_t ch = U' ';
    std::uint8_t fg = kWhite;
    std::uint8_t bg = kBlack;
    bool operator==(const PictureCell&) const = default;
};

using PictureCells = std::array<PictureCell, kColumns * kRows>;

/// The first Braille pattern; its low eight bits say which of the 2 x 4 dots are raised.
inline constexpr char32_t kBrailleBlank = 0x2800;

/// A graphics screen on the 80 x 25 cells, for terminals that show no pictures. Each cell
/// takes the commonest colour of its pixels as background; the pixels of other colours
/// raise the dots of a Braille character in the commonest of those colours, so lines keep
/// their colour and areas their fill. Texts are written as characters where they stand
/// (vertical ones downwards, a letter to a row), blanks included, over the pixels of their
/// glyphs.
PictureCells picture_as_text(const GraphicsScreen& screen);

/// The cell at a 1-based column and row.
inline const PictureCell& picture_cell(const PictureCells& cells, int col, int row) {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + (col - 1))];
}

}  // namespace ui
