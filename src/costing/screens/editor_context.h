#pragma once

#include "formats/model_kind.h"
#include "ui/console.h"
#include "ui/file_system.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace costing {

/// What the resource editors work with.
struct ResourceEditor {
    ui::Screen& screen;
    ui::Console& console;
    ui::Speaker& speaker;
    const ui::FileSystem& files;
    formats::ModelKind model = formats::ModelKind::none;
};

}  // namespace costing
