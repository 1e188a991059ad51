#pragma once

// A scratch folder and a scripted console, for the tests of the data file editors.

#include "test_folder.h"
#include "ui/file_system.h"
#include "ui/scripted_console.h"
#include "ui/speaker.h"

namespace testsupport {

struct EditorFixture {
    TestFolder folder;
    ui::FileSystem files{folder / ""};
    ui::Screen screen;
    ui::ScriptedConsole console{screen};
    ui::RecordingSpeaker speaker;
};

}  // namespace testsupport
