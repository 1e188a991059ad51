#pragma once

// A shell on a scripted console in a scratch folder, for the shell's tests.

#include "test_folder.h"
#include "shell/commands.h"
#include "ui/scripted_console.h"

namespace shell {

struct ShellFixture {
    testsupport::TestFolder folder;
    ui::Screen screen;
    ui::ScriptedConsole console{screen};
    ui::RecordingSpeaker speaker;
    ui::FileSystem files{folder / ""};
    AppState state;

    CommandContext context() { return {screen, console, speaker, files, state}; }
};

}  // namespace shell
