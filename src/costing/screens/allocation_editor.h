#pragma once

#include "costing/screens/editor_context.h"

namespace costing {

/// The resource allocation command for the editor's model: a resource list first (whose
/// names the screens show), then an existing ".STn" file or a new name, a new allocation
/// being walked through every state's personnel, facilities and drug screens; then the
/// state menu. The record is written (write and rename) only by "Save changes and quit".
/// A FileError reaches the caller.
void edit_allocation(ResourceEditor& editor);

}  // namespace costing
