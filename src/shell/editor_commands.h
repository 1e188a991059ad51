#pragma once

#include "shell/commands.h"

namespace shell {

/// "Data Files", "Simulation Run": the run data editor.
void run_data_editor(CommandContext& context);

}  // namespace shell
