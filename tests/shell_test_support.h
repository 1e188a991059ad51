#pragma once

// A shell on a scripted console in a scratch folder, for the shell's tests.

#include <functional>

#include <gtest/gtest.h>

#include "test_folder.h"
#include "shell/commands.h"
#include "ui/scripted_console.h"

namespace shell {

/// `Console` is a ui::ScriptedConsole or a test's own kind of one.
template <class Console = ui::ScriptedConsole>
struct BasicShellFixture {
    testsupport::TestFolder folder;
    ui::Screen screen;
    Console console{screen};
    ui::RecordingSpeaker speaker;
    ui::FileSystem files{folder / ""};
    AppState state;

    CommandContext& context() { return context_; }

  private:
    CommandContext context_{screen, console, speaker, files, state};
};

using ShellFixture = BasicShellFixture<>;

/// Runs the code under test on its script; keys that run out fail the test with the screen
/// that was waiting for the next one.
inline void run_scripted(const std::function<void()>& code) {
    try {
        code();
    } catch (const ui::ScriptExhausted& e) {
        ADD_FAILURE() << "keys ran out at\n" << e.screen_dump();
    }
}

}  // namespace shell
