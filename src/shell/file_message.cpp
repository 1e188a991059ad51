#include "shell/file_message.h"

namespace shell {

void show_driver_message(ui::Screen& screen, ui::Console& console, ui::Speaker& speaker,
                         const DriverMessage& message) {
    ui::warning_beep(speaker);
    const ui::TextColour alert{ui::kYellow, ui::kRed};
    screen.set_colour(alert);
    screen.write_centred(18, message.headline);
    screen.set_colour(ui::kBlack, ui::kLightGray);
    screen.write_centred(20, message.first_line);
    screen.write_centred(21, message.second_line);
    screen.set_colour(alert);
    screen.write_centred(23, " Press any key to continue ");
    ui::show_and_read_key(console, screen);
}

DriverMessage missing_files(std::string_view kind) {
    return {"  ***   No " + std::string(kind) + " files found!   ***  ",
            "Please select Change Data Files (Option 2) from Main Menu",
            "to create a new file of this type "};
}

void missing_files_message(ui::Screen& screen, ui::Console& console, ui::Speaker& speaker,
                           std::string_view kind) {
    show_driver_message(screen, console, speaker, missing_files(kind));
}

}  // namespace shell
