#pragma once

#include <string>
#include <string_view>

#include "ui/console.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace shell {

/// A message of the run and costing drivers that ends their command: a headline and two
/// lines of advice, centred on rows 18, 20 and 21, and " Press any key to continue ".
struct DriverMessage {
    std::string headline;  // yellow on red
    std::string first_line;
    std::string second_line;
};

/// Beeps, shows the message over the whole screen and waits for a key.
void show_driver_message(ui::Screen& screen, ui::Console& console, ui::Speaker& speaker,
                         const DriverMessage& message);

/// The message for a kind of input file of which none exists ("Natural History",
/// "Run Data", "Patient Profile", ...).
DriverMessage missing_files(std::string_view kind);

/// Shows missing_files(kind). The caller treats the simulation as abandoned.
void missing_files_message(ui::Screen& screen, ui::Console& console, ui::Speaker& speaker,
                           std::string_view kind);

}  // namespace shell
