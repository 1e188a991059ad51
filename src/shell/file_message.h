#pragma once

#include <string>
#include <string_view>

#include "shell/commands.h"

namespace shell {

/// A message of the run and costing drivers that ends their command: a headline and two
/// lines of advice, centred on rows 18, 20 and 21, and " Press any key to continue ".
struct DriverMessage {
    std::string headline;  // yellow on red
    std::string first_line;
    std::string second_line;
};

/// Marks the simulation abandoned, beeps, shows the message over the whole screen and
/// waits for a key.
void show_driver_message(CommandContext& context, const DriverMessage& message);

/// The message for a kind of input file of which none exists ("Natural History",
/// "Run Data", "Patient Profile", ...).
DriverMessage missing_files(std::string_view kind);

/// The costing driver's message when no saved patient-state output of the model exists.
DriverMessage no_patient_state_outputs();

/// The costing driver's message when the drive cannot take the cost and resource files.
DriverMessage insufficient_disk_space();

/// show_driver_message with missing_files(kind).
void missing_files_message(CommandContext& context, std::string_view kind);

}  // namespace shell
