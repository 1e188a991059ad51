#pragma once

#include <string>

#include "formats/run_data.h"
#include "ui/editor_context.h"

namespace naturalhistory {

using RunDataEditor = ui::EditorContext;

/// The run data command: an existing ".RDT" file or a new name, the form until its values
/// pass check_run_data, then the record saved (write and rename), so a file on disk only
/// ever holds a record that passed. Leaving the new name with Esc writes nothing. A
/// FileError reaches the caller.
void edit_run_data(RunDataEditor& editor);

/// The run data screen and its form over `record`, shown again until check_run_data passes.
void edit_run_data_screen(RunDataEditor& editor, const std::string& file_name,
                          formats::RunDataRecord& record);

}  // namespace naturalhistory
