/*
 * Draws the border of a data-entry screen and a help window that stays until a key is read.
 */
#include "patients/screens/data_entry_frame.h"

#include "ui/window.h"

namespace patients {

void draw_data_entry_frame(ui::Screen& screen, ui::TextColour frame, ui::TextColour label) {
    screen.set_colour(frame);
    screen.clear();
    screen.frame({1, 1, ui::kColumns, 24}, ui::Border::double_line);
    screen.set_colour(label);
    // Written after the frame, since both labels lie over its top edge.
    screen.write(4, 1, " F1 for Help ");
    screen.write(60, 1, " F10 to Continue ");
}

void show_help(ui::Screen& screen, ui::Console& console, const HelpText& help) {
    const ui::TextColour colour{ui::kWhite, ui::kGreen};
    ui::Window window(screen, help.rect, ui::Border::double_line, colour);
    ui::KeptColour kept(screen);
    screen.set_colour(colour);
    screen.write_centred(help.rect.left, help.rect.right, help.rect.top, " *** H E L P *** ");
    // Lines are neither wrapped nor counted here, so the caller's rect must hold them: with top 6
    // the first is on row 8.
    int row = help.rect.top + 2;
    for (const std::string& line : help.lines) {
        screen.write(help.rect.left + 2, row++, line);
    }
    screen.write_centred(help.rect.left, help.rect.right, help.rect.bottom,
                         " Press any key to quit HELP ");
    ui::show_and_read_key(console, screen);
}

}  // namespace patients
