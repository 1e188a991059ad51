/*
 * Builds the texts that end a driver's command and puts them on the screen. The functions that
 * return a DriverMessage touch no state. show_driver_message changes the run state as well as the
 * screen, and it comes back only after a key.
 */
#include "shell/file_message.h"

namespace shell {

void show_driver_message(CommandContext& context, const DriverMessage& message) {
    context.state.run.simulation_abandoned = true;
    ui::Screen& screen = context.screen;
    ui::warning_beep(context.speaker);
    const ui::TextColour alert{ui::kYellow, ui::kRed};
    screen.set_colour(alert);
    screen.write_centred(18, message.headline);
    // A colour holds for the writes after it until the next set_colour, so the alert colour has to
    // be set again for the last line.
    screen.set_colour(ui::kBlack, ui::kLightGray);
    screen.write_centred(20, message.first_line);
    screen.write_centred(21, message.second_line);
    screen.set_colour(alert);
    screen.write_centred(23, " Press any key to continue ");
    // This call shows the screen, so everything must be written before it.
    ui::show_and_read_key(context.console, screen);
}

DriverMessage missing_files(std::string_view kind) {
    return {"  ***   No " + std::string(kind) + " files found!   ***  ",
            "Please select Change Data Files (Option 2) from Main Menu",
            "to create a new file of this type "};
}

DriverMessage no_patient_state_outputs() {
    return {"  ***   No Patient State output files found!   ***  ",
            "Please select Option Run from the Main Menu",
            "and save the output to create a file of this type "};
}

DriverMessage insufficient_disk_space() {
    return {"  ***   Insufficient disk space!!   ***  ",
            "There is not enough space available in the current",
            "disk drive to create the cost and resource files."};
}

void missing_files_message(CommandContext& context, std::string_view kind) {
    show_driver_message(context, missing_files(kind));
}

}  // namespace shell
