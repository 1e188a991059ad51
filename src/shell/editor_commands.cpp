/*
 * Adapts the shell's command signature to the data file editors of the other modules. Each command
 * builds an editor context from the CommandContext it receives, calls one editing function with it
 * and returns when that function does. Four of the commands go through run_editor and differ only
 * in the function they pass.
 */
#include "shell/editor_commands.h"

#include "costing/screens/allocation_editor.h"
#include "costing/screens/resource_list_editor.h"
#include "naturalhistory/screens/natural_history_editor.h"
#include "naturalhistory/screens/run_data_editor.h"
#include "patients/screens/profile_editor.h"

namespace shell {

namespace {

/// An editor that needs only the console, the files and the selected model.
void run_editor(CommandContext& c, void (*edit)(ui::EditorContext&)) {
    ui::EditorContext editor{c.screen, c.console, c.speaker, c.files,
                             c.state.shell.selected_model};
    edit(editor);
}

}  // namespace

void natural_history_editor(CommandContext& c) {
    // This editor also takes its own part of the shell state, natural_history_editor, which
    // run_editor does not pass on, so the context is filled here.
    naturalhistory::NaturalHistoryEditor editor{c.screen,
                                                c.console,
                                                c.speaker,
                                                c.files,
                                                c.state.natural_history_editor,
                                                c.state.shell.selected_model};
    naturalhistory::edit_natural_history(editor);
}

void run_data_editor(CommandContext& c) {
    run_editor(c, naturalhistory::edit_run_data);
}

void patient_profile_editor(CommandContext& c) {
    run_editor(c, patients::edit_patient_profile);
}

void resource_list_editor(CommandContext& c) {
    run_editor(c, costing::edit_resource_list);
}

void resource_allocation_editor(CommandContext& c) {
    run_editor(c, costing::edit_allocation);
}

}  // namespace shell
