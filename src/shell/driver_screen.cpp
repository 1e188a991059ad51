#include "shell/driver_screen.h"

#include "ui/file_picker.h"

namespace shell {

namespace {

constexpr int kRequestCol = 23;
constexpr int kRequestRow = 20;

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

}  // namespace shell
