#pragma once

namespace batch {

/// Runs the command line. With no sub-command it calls `interactive` (the full-screen
/// program in the current folder); otherwise it runs the named batch job. Returns the
/// process exit code.
int run_command_line(int argc, char** argv, int (*interactive)());

}  // namespace batch
