#pragma once

#include "ui/editor_context.h"

namespace costing {

/// What the resource editors work with.
using ResourceEditor = ui::EditorContext;

}  // namespace costing
