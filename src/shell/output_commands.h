#pragma once

#include "output/screens/output_context.h"
#include "shell/commands.h"

namespace shell {

/// The output screens' view of a command's context: its console, folder, run and output
/// state, and the shell flags they read and set.
output::OutputContext output_context(CommandContext& context);

/// "View Output" of the main menu, for the dispatcher's view_saved_output.
void view_saved_output(CommandContext& context, output::OutputForm form);

}  // namespace shell
