/*
 * Draws windows and messages into a Screen and takes them away again. The cells are saved on
 * opening and put back on closing; nothing reaches the terminal until a console shows the screen.
 */
#include "ui/window.h"

#include <algorithm>

namespace ui {

// The cells are copied in the initializer list, before the body draws over them. KeptColour gives
// the screen its own colour back at the end.
Window::Window(Screen& screen, const Rect& rect, Border border, TextColour colour)
    : screen_(screen), rect_(rect), border_(border), colour_(colour), under_(screen.cells()) {
    KeptColour kept(screen_);
    screen_.set_colour(colour_);
    screen_.clear(rect_);
    screen_.frame(rect_, border_);
}

Window::~Window() {
    close();
}

void Window::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    Screen::Cells now = screen_.cells();
    // The rectangle may reach past the screen, so the loops keep to rows and columns that exist.
    // Windows that overlap must be closed in the reverse order of opening, or the older one's
    // saved cells wipe part of the newer one.
    for (int row = std::max(rect_.top, 1); row <= std::min(rect_.bottom, kRows); ++row) {
        for (int col = std::max(rect_.left, 1); col <= std::min(rect_.right, kColumns); ++col) {
            std::size_t index = static_cast<std::size_t>((row - 1) * kColumns + (col - 1));
            now[index] = under_[index];
        }
    }
    screen_.set_cells(now);
}

Rect Window::inside() const {
    return border_ == Border::none ? rect_ : rect_.inside();
}

void Window::write(int col, int row, const std::string& text) {
    Rect in = inside();
    // In a framed window over columns 10 to 20 the inside is 11 to 19, so text from column 2 has
    // 19 - 12 + 1 = 8 cells; the rest is cut off.
    int room = in.right - (in.left + col - 1) + 1;
    if (col < 1 || row < 1 || row > in.height() || room <= 0) {
        return;
    }
    KeptColour kept(screen_);
    screen_.set_colour(colour_);
    screen_.write(in.left + col - 1, in.top + row - 1, text.substr(0, room));
}

Rect message_rect(const Message& message) {
    std::size_t longest = 0;
    for (const auto& line : message.lines) {
        longest = std::max(longest, line.size());
    }
    // Four more columns for two frame sides and two blanks: 29 characters from column 20 make 33
    // columns, ending at 52.
    int width = static_cast<int>(longest) + 4;
    int height = static_cast<int>(message.lines.size()) + 2;
    return {message.col, message.row, message.col + width - 1, message.row + height - 1};
}

int show_message(Screen& screen, Console& console, const Message& message) {
    Window window(screen, message_rect(message), message.border, message.colour);
    for (std::size_t i = 0; i < message.lines.size(); ++i) {
        window.write(2, static_cast<int>(i) + 1, message.lines[i]);
    }
    // The window closes after the key is read, which restores the screen but not the display; that
    // follows with the next show.
    return show_and_read_key(console, screen);
}

}  // namespace ui
