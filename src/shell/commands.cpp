/*
 * Turns a pick code from the menus into a running command and tells the menus whether to stay,
 * close a submenu or close altogether. The dispatcher looks the code up in a table of handlers; a
 * handler sets the shell's flags and the cursor, then calls the matching function of the session's
 * commands while a guard holds the menu screen. A code with no row, or a command left empty, ends
 * in a placeholder message. File errors unwind through the guards to the dispatcher, which reports
 * them and resets what the handler could not.
 */
#include "shell/commands.h"

#include <string>

#include "formats/file_error.h"
#include "shell/main_screen.h"
#include "shell/pick_codes.h"
#include "ui/error_window.h"
#include "ui/window.h"

namespace shell {

namespace {

using formats::ModelKind;
using ui::MenuReply;

/// Keeps the whole screen in the command slot while a command runs and brings it back
/// afterwards, also when the command fails.
class CommandScreen {
  public:
    // All commands share one slot, so two of these must not be alive on the same screen: the inner
    // one would free the slot that the outer one still has to restore.
    explicit CommandScreen(ui::Screen& screen) : screen_(screen) { screen_.save(kCommandSlot); }
    ~CommandScreen() {
        screen_.restore(kCommandSlot);
        screen_.free(kCommandSlot);
    }
    // A copy would restore and free the same slot a second time.
    CommandScreen(const CommandScreen&) = delete;
    CommandScreen& operator=(const CommandScreen&) = delete;

  private:
    ui::Screen& screen_;
};

MenuReply just_imagine(ShellSession& session, int) {
    ui::Message message{20,
                        5,
                        {"Just Imagine I did something!"},
                        {ui::kWhite, ui::kRed},
                        ui::Border::double_vertical};
    ui::show_message(session.context.screen, session.context.console, message);
    return MenuReply::stay;
}

MenuReply run_driver(ShellSession& session, const DriverCommand& driver, bool costing,
                     const char* first_kind, const char* second_kind, int code) {
    // Tested before anything is changed, so a missing driver leaves the costing flag, the cursor
    // and the screen slot alone.
    if (!driver) {
        return just_imagine(session, code);
    }
    CommandContext& c = session.context;
    CommandScreen kept(c.screen);
    c.screen.set_cursor_shape(ui::CursorShape::hidden);
    // Set before the call because the driver sees it through the context; it keeps this value
    // after the driver returns.
    c.state.shell.output_is_costing = costing;
    ModelKind model = c.state.shell.selected_model;
    // Joins each kind with the selected model's digit: "AD" and "PT" become "AD2" and "PT2" for
    // the WHO model.
    driver(c, formats::model_extension(first_kind, model),
           formats::model_extension(second_kind, model));
    return MenuReply::stay;
}

MenuReply run_simulation(ShellSession& session, int code) {
    return run_driver(session, session.commands.run_simulation, false, "AD", "PT", code);
}

MenuReply create_costings(ShellSession& session, int code) {
    return run_driver(session, session.commands.create_costings, true, "PS", "ST", code);
}

MenuReply select_model(ShellSession& session, int code) {
    CommandContext& c = session.context;
    // The offset from kModelBase is the enum value itself, so the model pick codes must keep the
    // order of ModelKind.
    const auto model = static_cast<ModelKind>(code - pick::kModelBase);
    c.screen.set_colour(ui::kWhite, ui::kMagenta);
    c.screen.write(kMessageCol, kPromptRow, formats::model_facts(model).selected_message);
    // Only the first choice of a model gets here. It switches on the menu items that need a model
    // and repaints them by hand, first letter red and the rest black, as the main menu is already
    // on the screen.
    if (c.state.shell.selected_model == ModelKind::none) {
        auto& items = session.menus.tree.menus.at(session.menus.main).items;
        for (int i = kFirstModelItem; i <= kLastModelItem; ++i) {
            const std::string& text = items.at(i).text;
            items.at(i).active = true;
            int row = 2 + i;
            c.screen.set_colour(ui::kRed, ui::kLightGray);
            c.screen.write(3, row, text.substr(0, 1));
            c.screen.set_colour(ui::kBlack, ui::kLightGray);
            c.screen.write(4, row, text.substr(1));
        }
    }
    // Stored after the test above, which needs the old value: set earlier, the items would never
    // be switched on.
    c.state.shell.selected_model = model;
    return MenuReply::close_submenu;
}

MenuReply run_editor(ShellSession& session, const Command& editor, int code) {
    if (!editor) {
        return just_imagine(session, code);
    }
    CommandContext& c = session.context;
    CommandScreen kept(c.screen);
    c.screen.set_cursor_shape(ui::CursorShape::underline);
    editor(c);
    // Skipped when the editor throws; dispatch_command then hides the cursor itself.
    c.screen.set_cursor_shape(ui::CursorShape::hidden);
    return MenuReply::stay;
}

MenuReply natural_history(ShellSession& session, int code) {
    return run_editor(session, session.commands.natural_history_editor, code);
}
MenuReply patient_profile(ShellSession& session, int code) {
    return run_editor(session, session.commands.patient_profile_editor, code);
}
MenuReply run_data(ShellSession& session, int code) {
    return run_editor(session, session.commands.run_data_editor, code);
}
MenuReply resource_list(ShellSession& session, int code) {
    return run_editor(session, session.commands.resource_list_editor, code);
}
MenuReply resource_allocation(ShellSession& session, int code) {
    return run_editor(session, session.commands.resource_allocation_editor, code);
}

MenuReply view_output(ShellSession& session, int code) {
    if (!session.commands.view_saved_output) {
        return just_imagine(session, code);
    }
    CommandContext& c = session.context;
    ShellState& shell = c.state.shell;
    // The pick code carries two choices: states or costs here, text or graphs further down.
    // kCostsGraph, for example, gives a costing output shown as graphs.
    shell.output_is_costing = code == pick::kCostsText || code == pick::kCostsGraph;
    shell.viewing_saved_output = true;
    {
        CommandScreen kept(c.screen);
        c.screen.set_cursor_shape(ui::CursorShape::underline);
        // What is viewed comes from a file, so it counts as saved while the viewer runs. If the
        // viewer throws, the resets below are skipped and dispatch_command does them.
        shell.output_saved = true;
        bool graphs = code == pick::kStatesGraph || code == pick::kCostsGraph;
        session.commands.view_saved_output(
            c, graphs ? output::OutputForm::graphs : output::OutputForm::text);
        c.screen.set_cursor_shape(ui::CursorShape::hidden);
        shell.output_saved = false;
    }
    shell.viewing_saved_output = false;
    return MenuReply::stay;
}

MenuReply quit(ShellSession& session, int) {
    session.context.screen.set_cursor_shape(ui::CursorShape::underline);
    return MenuReply::close_all;
}

// The handler gets the code as well, which lets one function serve several rows, as select_model
// and view_output do.
struct CommandRow {
    int code;
    MenuReply (*run)(ShellSession&, int code);
};

constexpr CommandRow kCommandTable[] = {
    {pick::kRun, run_simulation},
    {pick::kCreateCostings, create_costings},
    {pick::kSimpleModel, select_model},
    {pick::kWhoModel, select_model},
    {pick::kCdcModel, select_model},
    {pick::kNaturalHistory, natural_history},
    {pick::kPatient, patient_profile},
    {pick::kSimulationRun, run_data},
    {pick::kResourceList, resource_list},
    {pick::kResourceAllocation, resource_allocation},
    {pick::kStatesText, view_output},
    {pick::kStatesGraph, view_output},
    {pick::kCostsText, view_output},
    {pick::kCostsGraph, view_output},
    {pick::kQuit, quit},
};

}  // namespace

// Starts from the placeholder and replaces it when a row matches, so an unknown code still gets an
// answer. Only FileError is caught; other exceptions pass on to the caller.
MenuReply dispatch_command(ShellSession& session, int code) {
    auto handler = just_imagine;
    for (const auto& row : kCommandTable) {
        if (row.code == code) {
            handler = row.run;
        }
    }
    CommandContext& c = session.context;
    try {
        // Lives inside the try block so that the menus' colour is back before the handler below
        // draws its report.
        ui::KeptColour kept(c.screen);
        return handler(session, code);
    } catch (const formats::FileError& error) {
        // The command's screen and the menus' colour are back by now; the report goes over
        // the menus.
        c.screen.set_cursor_shape(ui::CursorShape::hidden);
        // Needed when view_output is left by an exception between setting and clearing these
        // flags. They are false outside a viewing, so clearing them after other commands does no
        // harm.
        c.state.shell.viewing_saved_output = false;
        c.state.shell.output_saved = false;
        ui::show_file_error(c.screen, c.console, c.speaker, error);
        return MenuReply::stay;
    }
}

}  // namespace shell
