#pragma once

#include "formats/work_files.h"
#include "shell/app_state.h"
#include "shell/commands.h"
#include "ui/file_system.h"

namespace shell {

/// Files an interrupted earlier use of the program may have left behind.
inline constexpr const char* kTemporaryFiles[] = {
    formats::kGeneratedPatientsFile, formats::kStaleHistogramFile, formats::kPrintLinkFile};

/// Deletes those of them that exist, and the temporary files of saves that were killed.
void clean_up_temporary_files(const ui::FileSystem& files);

/// Seeds the 32 random-number streams, once per program.
void seed_random_streams(AppState& state);

/// The interactive program from start-up to Quit: clears the screen, seeds the streams,
/// cleans up, draws the main screen and runs the menus until Quit or Alt-X. Returns the
/// exit code.
int run_shell(CommandContext context, Commands commands);

}  // namespace shell
