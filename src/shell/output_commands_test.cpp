/*
 * Checks that pick codes reach the saved output viewer with the right kind and form, and that the
 * output context shares the application state. The fixture runs real commands against a scripted
 * console and files in a test folder: keys are queued first, then a code is dispatched, and the
 * state left behind is examined.
 */
#include "shell/output_commands.h"

#include <gtest/gtest.h>

#include "formats/cost_output.h"
#include "formats/output_series.h"
#include "formats/text_lines.h"
#include "shell/pick_codes.h"
#include "shell_test_support.h"
#include "ui/keys.h"

namespace shell {
namespace {

struct OutputCommandsTest : ::testing::Test, ShellFixture {
    // Base classes are built before members, so context() already has the fixture's state and
    // console to refer to.
    ShellSession session{context(), Commands{}};

    // Installs the one command under test in an otherwise default command table.
    OutputCommandsTest() { session.commands.view_saved_output = view_saved_output; }

    // Writes an output and its link file as a pair. The extension decides the number of records:
    // ".CR" gets the full count of a cost output, other names get 3.
    void save(const std::string& output, const std::string& link) {
        formats::OutputSeriesRecord record;
        record.interval_weeks = 26;
        // 520 weeks at intervals of 26 make 20 reporting periods.
        record.last_update_time = 520;
        // A Simple output: 3 patient series, or 49 records of a cost output.
        const std::size_t records =
            output.find(".CR") != std::string::npos
                ? formats::cost_output_record_count(formats::ModelKind::simple)
                : 3;
        formats::save_output_series(folder / output,
                                    std::vector<formats::OutputSeriesRecord>(records, record));
        formats::save_text_lines(folder / link, std::vector<std::string>{"link"});
    }
};

TEST_F(OutputCommandsTest, ViewOutputCodesReachTheSavedOutputOfTheirKind) {
    struct Case {
        int code;
        const char* output;
        const char* link;
        const char* keys;  // pick, leave the viewer, and the print question after text
    };
    const Case cases[] = {
        {pick::kStatesText, "RUN1.PS1", "RUN1.LN1", "\r\x1bN"},
        {pick::kStatesGraph, "RUN2.PS1", "RUN2.LN1", "\r\x1b"},
        {pick::kCostsText, "C1.CR1", "C1.LA1", "\r \x1bN"},  // and the missing resource list message
        {pick::kCostsGraph, "C2.CR1", "C2.LA1", "\r \x1b"},
    };
    state.shell.selected_model = formats::ModelKind::simple;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Clears the outputs of earlier cases, so that Enter in the file list picks the one this
        // case saves.
        files.remove("RUN1.PS1");
        files.remove("RUN2.PS1");
        files.remove("C1.CR1");
        files.remove("C2.CR1");
        save(c.output, c.link);
        // A fresh state keeps a file name left by the previous case from satisfying the checks
        // below.
        state.output = output::OutputState{};
        console.type(c.keys);
        dispatch_command(session, c.code);
        // The dispatch returns after the viewer is left, so an empty queue shows that the keys
        // matched the prompts one for one.
        EXPECT_EQ(console.keys_left(), 0u);

        bool costing = c.code == pick::kCostsText || c.code == pick::kCostsGraph;
        EXPECT_EQ(state.shell.output_is_costing, costing);
        // Cost outputs and patient state outputs record their names in separate fields.
        EXPECT_EQ(costing ? state.output.cost_output_name : state.output.patient_state_output_name,
                  c.output);
        EXPECT_EQ(state.output.output_interval_weeks, 26);
        EXPECT_FALSE(state.shell.viewing_saved_output);
        EXPECT_FALSE(state.shell.output_saved);
    }
}

// Values are written through the output context and read from the application state, so a member
// held as a copy would fail here.
TEST_F(OutputCommandsTest, OutputContextSharesTheAppState) {
    CommandContext command = context();
    output::OutputContext output = output_context(command);
    output.output_saved = true;
    output.selected_model = formats::ModelKind::cdc;
    output.output.base_name = "RUN1";
    output.run.number_of_runs = 7;
    EXPECT_TRUE(state.shell.output_saved);
    EXPECT_EQ(state.shell.selected_model, formats::ModelKind::cdc);
    EXPECT_EQ(state.output.base_name, "RUN1");
    EXPECT_EQ(state.run.number_of_runs, 7);
    EXPECT_EQ(&output.files, &files);
}

}  // namespace
}  // namespace shell
