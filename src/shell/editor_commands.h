#pragma once

#include "shell/commands.h"

namespace shell {

/// "Data Files", "Natural History": the natural history editor of the selected model.
void natural_history_editor(CommandContext& context);

/// "Data Files", "Simulation Run": the run data editor.
void run_data_editor(CommandContext& context);

/// "Data Files", "Patient": the patient profile editor of the selected model.
void patient_profile_editor(CommandContext& context);

/// "Data Files", "Resources", "List": the resource list editor.
void resource_list_editor(CommandContext& context);

/// "Data Files", "Resources", "Allocation": the resource allocation editor of the selected
/// model.
void resource_allocation_editor(CommandContext& context);

}  // namespace shell
