#pragma once

#include "costing/screens/editor_context.h"
#include "formats/resource_table.h"

namespace costing {

/// The resource list command: an existing ".RES" file or a new name, then the menu of the
/// three categories. The list is edited in memory and written (write and rename) only by
/// "Save changes and quit"; "Quit without saving" and Esc at the name write nothing. A
/// FileError reaches the caller.
void edit_resource_list(ResourceEditor& editor);

/// The screen of one category and its form over the ten entries of `table`; F10 or Esc
/// ends it with the values typed kept in the table.
void edit_resource_category(ResourceEditor& editor, formats::ResourceCategory category,
                            formats::ResourceTable& table);

}  // namespace costing
