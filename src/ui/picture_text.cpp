/*
 * Turns a graphics screen into a grid of coloured characters for a terminal that shows only text.
 * Each cell takes its commonest colour as background and shows the other pixels as a Braille
 * pattern of two by four dots. Glyph pixels are masked out of the dots, and the texts are then
 * written over the cells as real characters. That last pass has to come after the cells are
 * filled, because it replaces their characters and keeps their backgrounds.
 */
#include "ui/picture_text.h"

#include <algorithm>
#include <vector>

#include "ui/cp437.h"

namespace ui {

namespace {

// Braille dot bits by dot column and row: dots 1-3 and 7 on the left, 4-6 and 8 on the
// right.
constexpr std::uint8_t kDotBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

/// Which pixels belong to the glyphs of a text, so that letters do not turn into dots.
std::vector<bool> text_mask(const GraphicsScreen& screen) {
    std::vector<bool> mask(screen.pixels().size(), false);
    constexpr int g = GraphicsScreen::kGlyphSize;
    for (const GraphicsText& text : screen.texts()) {
        int length = static_cast<int>(text.text.size());
        bool vertical = text.direction == TextDirection::vertical;
        // Inclusive edges, hence the -1. The glyphs are square and the text grows only along its
        // direction; an empty text ends before it starts and marks nothing.
        int right = text.x + (vertical ? g : g * length) - 1;
        int bottom = text.y + (vertical ? g * length : g) - 1;
        // Clipped to the screen, so a text that hangs over an edge cannot index outside the mask.
        for (int y = std::max(0, text.y); y <= std::min(bottom, screen.max_y()); ++y) {
            for (int x = std::max(0, text.x); x <= std::min(right, screen.max_x()); ++x) {
                mask[static_cast<std::size_t>(y * screen.width() + x)] = true;
            }
        }
    }
    return mask;
}

PictureCell cell_of(const GraphicsScreen& screen, const std::vector<bool>& mask, int col,
                    int row) {
    int left = col * screen.width() / kColumns;
    int right = (col + 1) * screen.width() / kColumns;
    // Multiplying before dividing spreads the remainder: with 480 pixels and 25 rows, row 4 is 76
    // to 95 and row 10 is 192 to 210. One cell's bottom is the next one's top, so no pixel is
    // skipped or counted twice.
    int top = row * screen.height() / kRows;
    int bottom = (row + 1) * screen.height() / kRows;
    std::array<int, 16> count{};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            ++count[screen.pixel(x, y)];
        }
    }
    // Glyph pixels count here too, as the mask applies only to the dots. On a tie the lowest
    // colour number wins.
    auto bg = static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());

    std::array<int, 16> line_count{};
    std::uint8_t dots = 0;
    for (int y = top; y < bottom; ++y) {
        int dot_row = std::min(3, (y - top) * 4 / (bottom - top));
        for (int x = left; x < right; ++x) {
            std::uint8_t colour = screen.pixel(x, y);
            if (colour == bg || mask[static_cast<std::size_t>(y * screen.width() + x)]) {
                continue;
            }
            int dot_col = std::min(1, (x - left) * 2 / (right - left));
            // One differing pixel is enough to set a dot, so a line one pixel thin survives the
            // reduction.
            dots |= kDotBit[dot_col][dot_row];
            ++line_count[colour];
        }
    }
    if (dots == 0) {
        return {U' ', kWhite, bg};
    }
    // A cell has a single foreground, so where lines of several colours meet, the one with the
    // most pixels colours all the dots.
    auto fg = static_cast<std::uint8_t>(
        std::max_element(line_count.begin(), line_count.end()) - line_count.begin());
    return {kBrailleBlank + dots, fg, bg};
}

void place_texts(const GraphicsScreen& screen, PictureCells& cells) {
    constexpr int half = GraphicsScreen::kGlyphSize / 2;
    auto put = [&](int col, int row, std::uint8_t ch, std::uint8_t colour) {
        if (col < 0 || col >= kColumns || row < 0 || row >= kRows) {
            return;
        }
        PictureCell& cell = cells[static_cast<std::size_t>(row * kColumns + col)];
        // Replaces any dots, also for a blank, so the gaps between words stay clear; bg is left as
        // cell_of chose it.
        cell.ch = cp437_to_unicode(ch);
        cell.fg = colour;
    };
    for (const GraphicsText& text : screen.texts()) {
        int count = static_cast<int>(text.text.size());
        for (int i = 0; i < count; ++i) {
            // Goes through an unsigned type so that codes from 0x80 up do not become negative.
            auto ch = static_cast<std::uint8_t>(text.text[static_cast<std::size_t>(i)]);
            if (text.direction == TextDirection::horizontal) {
                // The middle of the glyph decides the cell: a letter at x = 15 has its middle at
                // 19, which is column 2 rather than 1.
                int x = text.x + i * GraphicsScreen::kGlyphSize + half;
                put(x * kColumns / screen.width(), (text.y + half) * kRows / screen.height(), ch,
                    text.colour);
            } else {
                // One row per letter, counted from the row of the text's top. Glyphs are shorter
                // than a cell row, so going by pixel position would put several letters in the
                // same cell.
                put((text.x + half) * kColumns / screen.width(), text.y * kRows / screen.height() + i,
                    ch, text.colour);
            }
        }
    }
}

}  // namespace

PictureCells picture_as_text(const GraphicsScreen& screen) {
    std::vector<bool> mask = text_mask(screen);
    PictureCells cells;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            cells[static_cast<std::size_t>(row * kColumns + col)] = cell_of(screen, mask, col, row);
        }
    }
    place_texts(screen, cells);
    return cells;
}

}  // namespace ui
