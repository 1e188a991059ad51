#include "shell/driver_screen.h"

#include <algorithm>
#include <string_view>

#include "ui/file_picker.h"
#include "ui/speaker.h"
#include "ui/window.h"

namespace shell {

namespace {

constexpr int kRequestCol = 23;
constexpr int kRequestRow = 20;

/// The widest line a centred window holds: the screen less the frame and a blank each side.
constexpr std::size_t kWidestLine = ui::kColumns - 6;

/// A problem longer than a window line, broken at blanks, the later lines indented.
std::vector<std::string> wrapped(std::string_view text) {
    std::vector<std::string> lines;
    std::string indent;
    while (indent.size() + text.size() > kWidestLine) {
        const std::size_t room = kWidestLine - indent.size();
        std::size_t cut = text.rfind(' ', room);
        if (cut == std::string_view::npos || cut == 0) {
            cut = room;  // one word too long for a line is cut where the line ends
        }
        lines.push_back(indent + std::string(text.substr(0, cut)));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        indent = "  ";
    }
    lines.push_back(indent + std::string(text));
    return lines;
}

}  // namespace

void draw_driver_frame(ui::Screen& screen) {
    screen.set_colour(kDriverColour);
    screen.clear();
    screen.frame({2, 1, 79, 25}, ui::Border::double_line);
}

bool pick_input_file(CommandContext& c, const InputFile& file) {
    draw_driver_frame(c.screen);
    c.screen.write(kRequestCol, kRequestRow, file.request);
    ui::FilePickerOptions options;
    options.mask = file.mask;
    const ui::PickedFile picked = ui::pick_file(c.screen, c.console, c.files, options);
    if (picked.code == ui::kPickNoFile) {
        show_driver_message(c, file.none);
        return false;
    }
    if (picked.code != ui::kPickChosen || picked.name.empty()) {
        // Esc: nothing to open; back to the menu as if there were no file.
        return false;
    }
    file.name = picked.name;
    return true;
}

void show_file_problems(CommandContext& c, const std::string& heading,
                        const std::vector<std::string>& problems) {
    ui::Message message;
    message.lines.push_back(heading);
    for (const std::string& problem : problems) {
        for (std::string& line : wrapped(problem)) {
            message.lines.push_back(std::move(line));
        }
    }
    message.lines.push_back("Press any key to continue");
    message.colour = {ui::kYellow, ui::kRed};
    const ui::Rect rect = ui::message_rect(message);
    message.col = std::max(1, (ui::kColumns - rect.width()) / 2 + 1);
    message.row = std::max(1, (ui::kRows - rect.height()) / 2 + 1);
    ui::warning_beep(c.speaker);
    ui::show_message(c.screen, c.console, message);
}

}  // namespace shell
