#pragma once

#include <string>

#include "shell/commands.h"

namespace shell {

/// "Run": asks for the natural history, run data and patient profile files of the selected
/// model (masks "*." + the extensions given, and "*.RDT"), the new-patient rule, the number
/// of runs, the visual display and the distribution family, runs the simulation and hands
/// its output to the output menu. Answering No, F10 during a run, a missing file or Esc in
/// a picker leave no output and delete "TEMP.PAT" and "TEMP.COV". A FileError reaches the
/// caller (after the same clean-up).
void run_driver(CommandContext& context, const std::string& natural_history_extension,
                const std::string& patient_profile_extension);

}  // namespace shell
