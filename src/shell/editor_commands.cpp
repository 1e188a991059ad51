#include "shell/editor_commands.h"

#include "costing/screens/allocation_editor.h"
#include "costing/screens/resource_list_editor.h"
#include "naturalhistory/screens/natural_history_editor.h"
#include "naturalhistory/screens/run_data_editor.h"
#include "patients/screens/profile_editor.h"

namespace shell {

void natural_history_editor(CommandContext& c) {
    naturalhistory::NaturalHistoryEditor editor{c.screen,
                                                c.console,
                                                c.speaker,
                                                c.files,
                                                c.state.natural_history_editor,
                                                c.state.shell.selected_model};
    naturalhistory::edit_natural_history(editor);
}

void run_data_editor(CommandContext& c) {
    naturalhistory::RunDataEditor editor{c.screen, c.console, c.speaker, c.files,
                                         c.state.shell.selected_model};
    naturalhistory::edit_run_data(editor);
}

void patient_profile_editor(CommandContext& c) {
    patients::ProfileEditor editor{c.screen, c.console, c.speaker, c.files,
                                   c.state.shell.selected_model};
    patients::edit_patient_profile(editor);
}

void resource_list_editor(CommandContext& c) {
    costing::ResourceEditor editor{c.screen, c.console, c.speaker, c.files,
                                   c.state.shell.selected_model};
    costing::edit_resource_list(editor);
}

void resource_allocation_editor(CommandContext& c) {
    costing::ResourceEditor editor{c.screen, c.console, c.speaker, c.files,
                                   c.state.shell.selected_model};
    costing::edit_allocation(editor);
}

}  // namespace shell
