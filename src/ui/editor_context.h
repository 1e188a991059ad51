#pragma once

#include "formats/model_kind.h"
#include "ui/console.h"
#include "ui/file_system.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace ui {

/// What a data file editor works with: the console, the folder and the selected model.
struct EditorContext {
    Screen& screen;
    Console& console;
    Speaker& speaker;
    const FileSystem& files;
    formats::ModelKind model = formats::ModelKind::none;
};

}  // namespace ui
