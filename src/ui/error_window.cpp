#include "ui/error_window.h"

#include <algorithm>
#include <string_view>

#include "ui/window.h"

namespace ui {

namespace {

// Leaves room for the frame and a blank each side.
constexpr std::size_t kLongestLine = kColumns - 6;

/// "File:      " and the like: the values stand in one column.
constexpr std::size_t kLabelWidth = 11;

/// A label and its value on as many lines as the value needs, broken after a blank where
/// there is one (a long path is broken where the line ends) and carried on under the
/// value, so that nothing of a long reason or path is lost at the window's edge.
void add_labelled(std::vector<std::string>& lines, std::string label, std::string_view value) {
    label.resize(kLabelWidth, ' ');
    const std::size_t room = kLongestLine - kLabelWidth;
    std::string prefix = label;
    while (value.size() > room) {
        std::size_t cut = value.rfind(' ', room);
        if (cut == std::string_view::npos || cut == 0) {
            cut = room;
        }
        lines.push_back(prefix + std::string(value.substr(0, cut)));
        value.remove_prefix(cut);
        while (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
        prefix = std::string(kLabelWidth, ' ');
    }
    lines.push_back(prefix + std::string(value));
}

}  // namespace

std::vector<std::string> file_error_lines(const formats::FileError& error,
                                          std::string_view closing) {
    std::vector<std::string> lines = {"*** F I L E   E R R O R ***", ""};
    add_labelled(lines, "File:", error.file());
    add_labelled(lines, "Operation:", error.operation());
    add_labelled(lines, "Reason:", error.reason());
    lines.push_back("");
    lines.push_back(std::string(closing));
    return lines;
}

void show_file_error(Screen& screen, Console& console, Speaker& speaker,
                     const formats::FileError& error,
                     std::string_view closing) {
    Message message;
    message.lines = file_error_lines(error, closing);
    message.colour = {kWhite, kRed};
    message.border = Border::double_line;
    Rect rect = message_rect(message);
    message.col = (kColumns - rect.width()) / 2 + 1;
    message.row = std::max(1, (kRows - rect.height()) / 2 + 1);
    warning_beep(speaker);
    show_message(screen, console, message);
}

}  // namespace ui
