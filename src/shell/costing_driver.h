#pragma once

#include <string>

#include "shell/commands.h"

namespace shell {

/// "Create Costings": asks for a saved patient-state output of the selected model (mask
/// "*." + `output_extension`), checks for its covariance and link files and the free
/// space, then asks for a resource list and an allocation (mask "*." +
/// `allocation_extension`), writes the patient series and the cost series to "TEMP.HIS"
/// and hands it to the output menu. A missing file or Esc in a picker ends the command
/// after its message; a FileError reaches the caller.
void costing_driver(CommandContext& context, const std::string& output_extension,
                    const std::string& allocation_extension);

}  // namespace shell
