/*
 * Keeps a grid of character cells in memory, draws text, boxes and colours in it by 1-based column
 * and row, and reads it back as text. Whatever falls outside the grid is dropped, so callers need
 * not clip. Characters take the current colour as they are put down; changing it later leaves them
 * alone. Numbered slots hold copies of the cells and the cursor, so that a picture can be brought
 * back after something was drawn over it.
 */
#include "ui/screen.h"

#include <algorithm>

namespace ui {

namespace {

struct BorderChars {
    std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// The values are box-drawing characters of code page 437. The two mixed borders double only the
// uprights or only the level lines.
BorderChars border_chars(Border border) {
    switch (border) {
        case Border::single:
            return {218, 191, 192, 217, 196, 179};
        case Border::double_line:
            return {201, 187, 200, 188, 205, 186};
        case Border::double_vertical:
            return {214, 183, 211, 189, 196, 186};
        case Border::double_horizontal:
            return {213, 184, 212, 190, 205, 179};
        case Border::none:
            break;
    }
    return {' ', ' ', ' ', ' ', ' ', ' '};
}

}  // namespace

Screen::Screen() {
    cells_.fill(Cell{' ', colour_});
}

void Screen::set_colour(int fg, int bg, bool blink) {
    // Keeps the low four bits of each colour, so 17 becomes 1.
    colour_ =
        TextColour{static_cast<std::uint8_t>(fg & 15), static_cast<std::uint8_t>(bg & 15), blink};
}

// The bounds check that write, write_repeated, fill and frame rely on.
void Screen::put(int col, int row, std::uint8_t ch) {
    if (on_screen(col, row)) {
        at(col, row) = Cell{ch, colour_};
    }
}

void Screen::write(int col, int row, std::string_view text) {
    for (char ch : text) {
        // The column moves on even off the screen: a text begun at column -1 shows from its third
        // character. Nothing wraps to the next row.
        put(col++, row, static_cast<std::uint8_t>(ch));
    }
}

void Screen::write_centred(int row, std::string_view text) {
    write_centred(1, kColumns, row, text);
}

void Screen::write_centred(int left, int right, int row, std::string_view text) {
    int room = right - left + 1;
    int length = static_cast<int>(text.size());
    // An odd blank is left on the right: 5 characters in 80 columns start at column 38. A text
    // wider than the room starts at `left` and runs past `right`.
    write(left + std::max(0, (room - length) / 2), row, text);
}

void Screen::write_repeated(int col, int row, std::uint8_t ch, int count) {
    for (int i = 0; i < count; ++i) {
        put(col + i, row, ch);
    }
}

void Screen::fill(const Rect& rect, std::uint8_t ch) {
    for (int row = rect.top; row <= rect.bottom; ++row) {
        write_repeated(rect.left, row, ch, rect.width());
    }
}

void Screen::frame(const Rect& rect, Border border) {
    // A frame needs two rows and two columns for its four corners.
    if (border == Border::none || rect.width() < 2 || rect.height() < 2) {
        return;
    }
    BorderChars b = border_chars(border);
    write_repeated(rect.left + 1, rect.top, b.horizontal, rect.width() - 2);
    write_repeated(rect.left + 1, rect.bottom, b.horizontal, rect.width() - 2);
    for (int row = rect.top + 1; row < rect.bottom; ++row) {
        put(rect.left, row, b.vertical);
        put(rect.right, row, b.vertical);
    }
    put(rect.left, rect.top, b.top_left);
    put(rect.right, rect.top, b.top_right);
    put(rect.left, rect.bottom, b.bottom_left);
    put(rect.right, rect.bottom, b.bottom_right);
}

void Screen::recolour(const Rect& rect, TextColour colour) {
    for (int row = rect.top; row <= rect.bottom; ++row) {
        for (int col = rect.left; col <= rect.right; ++col) {
            if (on_screen(col, row)) {
                at(col, row).colour = colour;
            }
        }
    }
}

void Screen::move_cursor(int col, int row) {
    cursor_col_ = std::clamp(col, 1, kColumns);
    cursor_row_ = std::clamp(row, 1, kRows);
}

void Screen::save(int slot) {
    // Replaces whatever the slot held. The current drawing colour is not saved.
    slots_[slot] = Slot{cells_, cursor_col_, cursor_row_, cursor_shape_};
}

void Screen::restore(int slot) {
    auto found = slots_.find(slot);
    // A slot never saved, or freed since, leaves the screen as it is.
    if (found == slots_.end()) {
        return;
    }
    // Copied, not moved, so the slot can be restored again until it is freed.
    cells_ = found->second.cells;
    cursor_col_ = found->second.cursor_col;
    cursor_row_ = found->second.cursor_row;
    cursor_shape_ = found->second.cursor_shape;
}

void Screen::free(int slot) {
    slots_.erase(slot);
}

const Cell& Screen::cell(int col, int row) const {
    // Static, so that the reference returned for a place off the screen stays valid.
    static const Cell kOutside{};
    if (!on_screen(col, row)) {
        return kOutside;
    }
    return cells_[(row - 1) * kColumns + (col - 1)];
}

std::string Screen::text(int col, int row, int length) const {
    std::string out;
    // Cells off the screen are left out, so the result can be shorter than `length`.
    for (int c = col; c < col + length && c <= kColumns; ++c) {
        if (on_screen(c, row)) {
            out.push_back(static_cast<char>(cell(c, row).ch));
        }
    }
    return out;
}

std::string Screen::dump() const {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        out += row_text(row);
        out += '\n';
    }
    return out;
}

}  // namespace ui
