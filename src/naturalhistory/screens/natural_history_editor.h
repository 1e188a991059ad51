#pragma once

#include "formats/model_kind.h"
#include "naturalhistory/editor_state.h"
#include "naturalhistory/screens/model_screen.h"
#include "ui/console.h"
#include "ui/file_system.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace naturalhistory {

struct NaturalHistoryEditor {
    ui::Screen& screen;
    ui::Console& console;
    ui::Speaker& speaker;
    const ui::FileSystem& files;
    NaturalHistoryEditorState& state;
    formats::ModelKind model = formats::ModelKind::none;
};

/// The whole editor for the selected model: an existing file or a new name, the group
/// names, for a new file one category's data copied to all twelve, then the categories
/// one after another, and the save when the user wants no other category. A file problem
/// reaches the caller as a FileError; nothing has then been written.
void edit_natural_history(NaturalHistoryEditor& editor);

/// The model's screens in menu order, as a new file asks for them.
void enter_first_category(ModelScreenContext& c);

/// Asks for a patient group and an age group and runs the model data menu for them, until
/// the user answers N to "Select another category?".
void select_category_loop(ModelScreenContext& c);

}  // namespace naturalhistory
