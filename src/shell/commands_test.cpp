#include "shell/commands.h"

#include <gtest/gtest.h>

#include "formats/file_error.h"
#include "shell/main_screen.h"
#include "shell/pick_codes.h"
#include "shell_test_support.h"

namespace shell {
namespace {

using formats::ModelKind;
using ui::MenuReply;

/// What a command saw of the shell while it ran.
struct Call {
    std::string name;
    std::string first_extension;
    std::string second_extension;
    // A copy, because the viewing flags are cleared as soon as the command returns.
    ShellState state;
    ui::CursorShape cursor;
};

// The starting point of the tests is the drawn main screen with a hidden cursor, which is how the
// screen should look again after a command that stays in the menus.
class Dispatch : public ::testing::Test, public ShellFixture {
  protected:
    Dispatch() {
        draw_main_screen(screen);
        screen.set_cursor_shape(ui::CursorShape::hidden);
        // The outer call takes the name and the inner lambda keeps its own copy, since the
        // parameter is gone by the time the command runs.
        auto record = [this](const std::string& name) {
            return [this, name](CommandContext& c) {
                // Recorded before scribble, so the entry shows the shell as the command received
                // it.
                calls.push_back({name, "", "", c.state.shell, c.screen.cursor_shape()});
                scribble(c);
            };
        };
        auto driver = [this](const std::string& name) {
            return [this, name](CommandContext& c, const std::string& a, const std::string& b) {
                calls.push_back({name, a, b, c.state.shell, c.screen.cursor_shape()});
                scribble(c);
            };
        };
        commands.run_simulation = driver("run");
        commands.create_costings = driver("costing");
        commands.natural_history_editor = record("natural history");
        commands.patient_profile_editor = record("patient profile");
        commands.run_data_editor = record("run data");
        commands.resource_list_editor = record("resource list");
        commands.resource_allocation_editor = record("allocation");
        commands.view_saved_output = [this](CommandContext& c, output::OutputForm form) {
            calls.push_back({form == output::OutputForm::text ? "view text" : "view graphs", "", "",
                             c.state.shell, c.screen.cursor_shape()});
            scribble(c);
        };
    }

    // Changes both the colour and every cell. Without this, a dispatcher that restored nothing
    // would pass the screen comparisons.
    static void scribble(CommandContext& c) {
        c.screen.set_colour(ui::kGreen, ui::kBlack);
        c.screen.fill(ui::kWholeScreen, '*');
    }

    // The commands are copied into the session at each call, so a test can replace them between
    // two dispatches. The menu tree is new each time, while changes to the shell state carry over
    // to the next call.
    MenuReply dispatch(int code) {
        ShellSession session{context(), commands};
        return dispatch_command(session, code);
    }

    Commands commands;
    std::vector<Call> calls;
};

TEST_F(Dispatch, EachCodeRunsItsCommandWithItsSettingsAndTheScreenComesBack) {
    struct Case {
        int code;
        ModelKind model;
        const char* name;
        const char* first;
        const char* second;
        bool costing;  // output_is_costing while the command runs
        bool viewing;  // viewing_saved_output and output_saved while it runs
        ui::CursorShape cursor;
    };
    using ui::CursorShape;
    // The editor rows expect a true costing flag because each round starts with it true and
    // editors leave it alone. The run and the state views must turn it off, and the costing
    // commands must end with it on.
    const Case cases[] = {
        {pick::kRun, ModelKind::who, "run", "AD2", "PT2", false, false, CursorShape::hidden},
        {pick::kRun, ModelKind::cdc, "run", "AD3", "PT3", false, false, CursorShape::hidden},
        {pick::kCreateCostings, ModelKind::simple, "costing", "PS1", "ST1", true, false,
         CursorShape::hidden},
        {pick::kCreateCostings, ModelKind::cdc, "costing", "PS3", "ST3", true, false,
         CursorShape::hidden},
        {pick::kNaturalHistory, ModelKind::who, "natural history", "", "", true, false,
         CursorShape::underline},
        {pick::kPatient, ModelKind::who, "patient profile", "", "", true, false,
         CursorShape::underline},
        {pick::kSimulationRun, ModelKind::who, "run data", "", "", true, false,
         CursorShape::underline},
        {pick::kResourceList, ModelKind::who, "resource list", "", "", true, false,
         CursorShape::underline},
        {pick::kResourceAllocation, ModelKind::who, "allocation", "", "", true, false,
         CursorShape::underline},
        {pick::kStatesText, ModelKind::who, "view text", "", "", false, true,
         CursorShape::underline},
        {pick::kStatesGraph, ModelKind::who, "view graphs", "", "", false, true,
         CursorShape::underline},
        {pick::kCostsText, ModelKind::who, "view text", "", "", true, true, CursorShape::underline},
        {pick::kCostsGraph, ModelKind::who, "view graphs", "", "", true, true,
         CursorShape::underline},
    };
    // A full copy taken before the first command; each round is compared with it, so damage left
    // by one command also shows up in the rounds after it.
    const ui::Screen before = screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        calls.clear();
        // The fields go in declaration order: the model, output_is_costing, viewing_saved_output
        // and output_saved.
        state.shell = ShellState{c.model, true, false, false};
        EXPECT_EQ(dispatch(c.code), MenuReply::stay);
        // Must stop the test here, because the next line reads the first element.
        ASSERT_EQ(calls.size(), 1u);
        const Call& call = calls[0];
        EXPECT_EQ(call.name, c.name);
        EXPECT_EQ(call.first_extension, c.first);
        EXPECT_EQ(call.second_extension, c.second);
        EXPECT_EQ(call.state.output_is_costing, c.costing);
        EXPECT_EQ(call.state.viewing_saved_output, c.viewing);
        // The viewing column covers this flag too: both are on together during a view and off
        // during the other commands.
        EXPECT_EQ(call.state.output_saved, c.viewing);
        EXPECT_EQ(call.cursor, c.cursor);
        EXPECT_EQ(screen.dump(), before.dump());
        // Cells carry colours as well as characters, so a screen restored with the right text in
        // the wrong colours fails here.
        EXPECT_EQ(screen.cells(), before.cells());
        EXPECT_EQ(screen.cursor_shape(), ui::CursorShape::hidden);
        EXPECT_EQ(screen.colour(), before.colour());
        // A slot still held would mean that the screen was restored but never freed.
        EXPECT_FALSE(screen.has_slot(kCommandSlot));
        EXPECT_FALSE(state.shell.viewing_saved_output);
        EXPECT_FALSE(state.shell.output_saved);
        // Unlike the two viewing flags, this one is expected to outlive the command.
        EXPECT_EQ(state.shell.output_is_costing, c.costing);
    }
}

// Quit is the one code here that leaves the cursor visible, and it must not reach any of the
// recorders.
TEST_F(Dispatch, QuitShowsTheCursorAndClosesEverything) {
    EXPECT_EQ(dispatch(pick::kQuit), MenuReply::close_all);
    EXPECT_EQ(screen.cursor_shape(), ui::CursorShape::underline);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Dispatch, CodesWithoutACommandImagineSomethingAndWaitForAKey) {
    commands = Commands{};  // none of the commands is there
    const ui::Screen before = screen;
    // Two kinds of code are mixed: some have no row in the command table, such as kDataFiles and
    // 500, and others have a row whose command is now empty, such as kRun. Both must end in the
    // same message.
    for (int code : {pick::kSelectModel, pick::kDataFiles, pick::kViewOutput, pick::kResources,
                     pick::kPatientStatesOnly, pick::kStatesResourcesAndCosts, pick::kRun,
                     pick::kCreateCostings, pick::kNaturalHistory, pick::kStatesText,
                     pick::kCostsGraph, pick::kResourceAllocation, 500}) {
        SCOPED_TRACE(code);
        // One key for each round; the count after the loop shows that each message took exactly
        // one.
        console.key('x');
        EXPECT_EQ(dispatch(code), MenuReply::stay);
        // The message is gone once dispatch returns, so it is looked up in the screen as it stood
        // at the latest key read.
        const ui::Screen& shown = console.seen_at_read(console.reads() - 1);
        EXPECT_EQ(shown.text(20, 5, 1), "\xD6");
        // The text has 29 characters; with a blank and a border on each side the row is 33 wide.
        EXPECT_EQ(shown.text(20, 6, 33), "\xBA Just Imagine I did something! \xBA");
        EXPECT_EQ(shown.cell(25, 6).colour, (ui::TextColour{ui::kWhite, ui::kRed}));
        EXPECT_EQ(shown.text(20, 7, 2), "\xD3\xC4");
        EXPECT_EQ(screen.cells(), before.cells());
    }
    EXPECT_EQ(console.keys_left(), 0u);
}

TEST_F(Dispatch, AFileErrorIsReportedAndTheMenuScreenComesBack) {
    // Fails after spoiling the screen with a character of its own, so that any '#' visible behind
    // the report would prove that the menu screen had not been restored first.
    commands.natural_history_editor = [](CommandContext& c) {
        c.screen.set_colour(ui::kGreen, ui::kBlack);
        c.screen.fill(ui::kWholeScreen, '#');
        throw formats::FileError("BASE.AD2", "read", "the file is shorter than one record");
    };
    commands.view_saved_output = [](CommandContext&, output::OutputForm) {
        throw formats::FileError("OUT.PS2", "open", "No such file or directory");
    };
    const ui::Screen before = screen;
    state.shell.selected_model = ModelKind::who;
    // One key for each of the two reports.
    console.keys({'a', 'b'});

    EXPECT_EQ(dispatch(pick::kNaturalHistory), MenuReply::stay);
    const ui::Screen& shown = console.seen_at_read(0);
    std::string all = shown.dump();
    EXPECT_NE(all.find("*** F I L E   E R R O R ***"), std::string::npos) << all;
    EXPECT_NE(all.find("File:      BASE.AD2"), std::string::npos) << all;
    EXPECT_NE(all.find("Operation: read"), std::string::npos) << all;
    EXPECT_NE(all.find("Reason:    the file is shorter than one record"), std::string::npos);
    EXPECT_EQ(all.find('#'), std::string::npos) << "shown over the menu screen, not the command's";
    EXPECT_EQ(screen.cells(), before.cells());
    EXPECT_EQ(screen.cursor_shape(), ui::CursorShape::hidden);
    EXPECT_EQ(screen.colour(), before.colour()) << "the menus' colour, not the command's";
    // Checked before the second dispatch, whose report would add its own tones.
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{{800, 150}, {600, 100}}));

    // The second failure happens inside view_output, after both viewing flags were set, so the
    // checks below cover the resets in the dispatcher's error path.
    EXPECT_EQ(dispatch(pick::kStatesGraph), MenuReply::stay);
    EXPECT_NE(console.seen_at_read(1).dump().find("File:      OUT.PS2"), std::string::npos);
    EXPECT_FALSE(state.shell.viewing_saved_output);
    EXPECT_FALSE(state.shell.output_saved);
    EXPECT_EQ(screen.cells(), before.cells());
    EXPECT_EQ(state.shell.selected_model, ModelKind::who);
}

}  // namespace
}  // namespace shell
