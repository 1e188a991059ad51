#include "ui/error_window.h"

#include <algorithm>

#include "ui/window.h"

namespace ui {

namespace {

// Leaves room for the frame and a blank each side.
constexpr std::size_t kLongestLine = kColumns - 6;

std::string clipped(std::string line) {
    if (line.size() > kLongestLine) {
        line.resize(kLongestLine);
    }
    return line;
}

}  // namespace

std::vector<std::string> file_error_lines(const formats::FileError& error) {
    return {
        "*** F I L E   E R R O R ***",           "",
        clipped("File:      " + error.file()),   clipped("Operation: " + error.operation()),
        clipped("Reason:    " + error.reason()), "",
        "Press any key to return to the menu",
    };
}

void show_file_error(Screen& screen, Console& console, Speaker& speaker,
                     const formats::FileError& error) {
    Message message;
    message.lines = file_error_lines(error);
    message.colour = {kWhite, kRed};
    message.border = Border::double_line;
    Rect rect = message_rect(message);
    message.col = (kColumns - rect.width()) / 2 + 1;
    message.row = (kRows - rect.height()) / 2 + 1;
    warning_beep(speaker);
    show_message(screen, console, message);
}

}  // namespace ui
