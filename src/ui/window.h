#pragma once

#include <string>
#include <vector>

#include "ui/console.h"
#include "ui/screen.h"

namespace ui {

/// A framed window over the screen. Opening saves what lies under it, draws the frame and
/// clears the inside in the window's colour; closing (or destruction) puts the saved cells
/// back. With Border::none the whole rectangle is the inside.
class Window {
  public:
    Window(Screen& screen, const Rect& rect, Border border, TextColour colour);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Restores the background; later calls do nothing.
    void close();
    bool is_open() const { return open_; }

    const Rect& rect() const { return rect_; }
    /// The cells inside the frame.
    Rect inside() const;
    /// Writes inside the window in its colour, relative to its inside: (1, 1) is its
    /// first inner cell.
    void write(int col, int row, const std::string& text);

  private:
    Screen& screen_;
    Rect rect_;
    Border border_;
    TextColour colour_;
    Screen::Cells under_;
    bool open_ = true;
};

/// A window of lines of text, left-aligned with one blank on each side.
struct Message {
    int col = 1;  // top-left corner of the frame
    int row = 1;
    std::vector<std::string> lines;
    TextColour colour{kWhite, kRed};
    Border border = Border::double_line;
};

/// The frame of a message: as wide as the longest line plus a blank on each side.
Rect message_rect(const Message& message);

/// Shows the message, waits for any key or click, removes the window; returns the key.
int show_message(Screen& screen, Console& console, const Message& message);

}  // namespace ui
