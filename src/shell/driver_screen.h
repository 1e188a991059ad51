#pragma once

#include <string>
#include <vector>

#include "shell/commands.h"
#include "shell/file_message.h"
#include "ui/screen.h"

namespace shell {

/// The colour of the run and costing drivers' screens.
inline constexpr ui::TextColour kDriverColour{ui::kRed, ui::kLightGray};

/// Clears the screen in the drivers' colour inside a double frame over columns 2..79.
void draw_driver_frame(ui::Screen& screen);

/// One of a driver's input files: the request on row 20, then the picker of its mask.
struct InputFile {
    DriverMessage none;  // shown when no file matches the mask
    const char* request;
    std::string mask;
    std::string& name;  // set to the chosen name
};

/// Shows the request and the picker; false when there is no file of the kind (after its
/// message) or the user left the picker with Esc.
bool pick_input_file(CommandContext& context, const InputFile& file);

/// The heading and the problems, each cut to the window, in a window centred on the
/// screen that beeps the refusal and waits for a key.
void show_file_problems(CommandContext& context, const std::string& heading,
                        const std::vector<std::string>& problems);

}  // namespace shell
