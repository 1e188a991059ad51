#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ui {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

/// The 16 text colours.
enum Colour : std::uint8_t {
    kBlack = 0,
    kBlue = 1,
    kGreen = 2,
    kCyan = 3,
    kRed = 4,
    kMagenta = 5,
    kBrown = 6,
    kLightGray = 7,
    kDarkGray = 8,
    kLightBlue = 9,
    kLightGreen = 10,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15,
};

/// Foreground and background colour 0..15 and blink.
struct TextColour {
    std::uint8_t fg = kLightGray;
    std::uint8_t bg = kBlack;
    bool blink = false;

    bool operator==(const TextColour&) const = default;
};

/// One character cell: a code page 437 byte and its colours.
struct Cell {
    std::uint8_t ch = ' ';
    TextColour colour;

    bool operator==(const Cell&) const = default;
};

enum class CursorShape { hidden, underline };

enum class Border {
    none,
    single,
    double_line,
    double_vertical,    // double vertical lines, single horizontal ones
    double_horizontal,  // single vertical lines, double horizontal ones
};

/// A rectangle of cells, corners included, 1-based.
struct Rect {
    int left = 1;
    int top = 1;
    int right = kColumns;
    int bottom = kRows;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool contains(int col, int row) const {
        return col >= left && col <= right && row >= top && row <= bottom;
    }
    /// The cells inside a one-cell border.
    Rect inside() const { return {left + 1, top + 1, right - 1, bottom - 1}; }
    bool operator==(const Rect&) const = default;
};

inline constexpr Rect kWholeScreen{};

/// The 80 x 25 text screen everything draws on. Columns and rows are 1-based; writes
/// outside the screen are clipped. Text is code page 437 bytes.
class Screen {
  public:
    using Cells = std::array<Cell, kColumns * kRows>;

    Screen();

    void set_colour(TextColour colour) { colour_ = colour; }
    void set_colour(int fg, int bg, bool blink = false);
    TextColour colour() const { return colour_; }

    /// Writes in the current colour from (col, row) rightwards; no wrapping.
    void write(int col, int row, std::string_view text);
    /// Centred on the row across the whole screen.
    void write_centred(int row, std::string_view text);
    /// Centred between two columns (both included).
    void write_centred(int left, int right, int row, std::string_view text);
    /// One byte repeated.
    void write_repeated(int col, int row, std::uint8_t ch, int count);

    /// Fills a rectangle with a character in the current colour.
    void fill(const Rect& rect, std::uint8_t ch = ' ');
    void clear(const Rect& rect) { fill(rect, ' '); }
    void clear() { fill(kWholeScreen, ' '); }
    /// A border on the edge cells of the rectangle in the current colour; none draws nothing.
    void frame(const Rect& rect, Border border);
    /// Changes the colours of a rectangle and keeps its characters.
    void recolour(const Rect& rect, TextColour colour);

    void move_cursor(int col, int row);
    int cursor_col() const { return cursor_col_; }
    int cursor_row() const { return cursor_row_; }
    void set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }
    CursorShape cursor_shape() const { return cursor_shape_; }

    /// Save slots: numbered copies of the cells and the cursor.
    void save(int slot);
    /// Puts a saved slot back; the slot stays until freed. Unknown slots do nothing.
    void restore(int slot);
    void free(int slot);
    bool has_slot(int slot) const { return slots_.count(slot) != 0; }

    const Cell& cell(int col, int row) const;
    const Cells& cells() const { return cells_; }
    void set_cells(const Cells& cells) { cells_ = cells; }
    /// The bytes of `length` cells from (col, row); clipped at the right edge.
    std::string text(int col, int row, int length) const;
    std::string row_text(int row) const { return text(1, row, kColumns); }
    /// All 25 rows, one per line, for failure messages.
    std::string dump() const;

  private:
    struct Slot {
        Cells cells;
        int cursor_col;
        int cursor_row;
        CursorShape cursor_shape;
    };

    static bool on_screen(int col, int row) {
        return col >= 1 && col <= kColumns && row >= 1 && row <= kRows;
    }
    Cell& at(int col, int row) { return cells_[(row - 1) * kColumns + (col - 1)]; }
    void put(int col, int row, std::uint8_t ch);

    Cells cells_{};
    TextColour colour_{};
    int cursor_col_ = 1;
    int cursor_row_ = 1;
    CursorShape cursor_shape_ = CursorShape::underline;
    std::map<int, Slot> slots_;
};

/// Keeps the screen's text colour and puts it back when it goes out of scope, also when
/// the scope is left by an exception, so that no caller inherits a colour set for a part.
class KeptColour {
  public:
    explicit KeptColour(Screen& screen) : screen_(screen), colour_(screen.colour()) {}
    ~KeptColour() { screen_.set_colour(colour_); }
    KeptColour(const KeptColour&) = delete;
    KeptColour& operator=(const KeptColour&) = delete;

  private:
    Screen& screen_;
    TextColour colour_;
};

}  // namespace ui
