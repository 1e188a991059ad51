/*
 * Shows the small help window that explains how to move between fields. One function supplies the
 * lines for both measuring and drawing, so the window fits its text whichever set of keys is
 * described. Callers can ask for the rectangle first, choose a position from its size, and then
 * show the window.
 */
#include "naturalhistory/screens/movement_help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/window.h"

namespace naturalhistory {

namespace {

// Code page 437 arrows.
constexpr char kUp = '\x18';
constexpr char kDown = '\x19';
constexpr char kRight = '\x1a';
constexpr char kLeft = '\x1b';

std::vector<std::string> help_lines(MovementKeys keys) {
    if (keys == MovementKeys::up_down) {
        return {"To move between fields use", "the following keys :- ",
                std::string{kUp, ' ', kDown} + " and <RET>", "", "F1,F10, or <ESC> to quit HELP"};
    }
    // The explicit std::string makes + join text; a bare literal plus a char would be pointer
    // arithmetic.
    return {"To move between fields use the",
            std::string("following keys :- ") + kUp + " " + kDown,
            std::string("<Ctrl> ") + kLeft + ", <Ctrl> " + kRight + " and <RET>", "",
            "Press any key to quit HELP"};
}

}  // namespace

ui::Rect movement_help_rect(const MovementHelp& help) {
    std::size_t longest = 0;
    const std::vector<std::string> lines = help_lines(help.keys);
    for (const std::string& line : lines) {
        longest = std::max(longest, line.size());
    }
    // A border and a blank on either side: the longest up/down line has 29 characters, giving 33
    // columns.
    const int width = static_cast<int>(longest) + 4;
    const int height = static_cast<int>(lines.size()) + 2;
    return {help.col, help.row, help.col + width - 1, help.row + height - 1};
}

void show_movement_help(ui::Screen& screen, ui::Console& console, const MovementHelp& help) {
    const ui::Rect rect = movement_help_rect(help);
    ui::Window window(screen, rect, ui::Border::double_line, help.colour);
    ui::KeptColour kept(screen);
    screen.set_colour(help.colour);
    // Written over the top border, so it has to follow the window.
    screen.write_centred(rect.left, rect.right, rect.top, " H E L P ");
    int row = rect.top + 1;
    for (const std::string& line : help_lines(help.keys)) {
        screen.write(rect.left + 2, row++, line);
    }
    ui::show_and_read_key(console, screen);
}

}  // namespace naturalhistory
