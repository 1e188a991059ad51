// "Run" in the real program on a real terminal (tmux), from the main menu to the saved files.

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/run_data.h"
#include "terminal_journeys.h"

namespace shell {
namespace {

using testsupport::CellColours;
using testsupport::TmuxSession;

constexpr const char* kTitle = testsupport::kProgramTitle;

// Fixture for journeys that press keys in the real program and look at both its screen and the
// files in `folder`. Helpers that assert are wrapped in ASSERT_NO_FATAL_FAILURE because a failed
// ASSERT returns only from the function it stands in; without the wrapper the test would go on
// typing into the wrong window.
class RunTerminal : public testsupport::TerminalTest {
  protected:
    void set_up() override {
        // Enough patients that a run on the visual display lasts a few seconds.
        testsupport::save_simple_run_files(folder / "", true);
        ASSERT_NO_FATAL_FAILURE(start());
    }

    /// Model 1 from "Select Model", then "Run", the only file of each kind and Yes.
    void start_run() {
        ASSERT_NO_FATAL_FAILURE(select_model("Enter", "Model 1 selected"));
        // The qualified name is needed: this method hides the base one, and a plain start_run()
        // would call itself without end.
        ASSERT_NO_FATAL_FAILURE(testsupport::TerminalTest::start_run());
    }

    /// One run of the known patients, then the output menu.
    void run_to_output_menu() {
        ASSERT_NO_FATAL_FAILURE(select_model("Enter", "Model 1 selected"));
        // The 1 is the number of runs. The base method is hidden by this one, so it has to be
        // named in full.
        ASSERT_NO_FATAL_FAILURE(testsupport::TerminalTest::run_to_output_menu(1));
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(folder / name); }

    formats::Bytes bytes(const std::string& name) const {
        return formats::read_whole_file(folder / name);
    }
};

// Makes the same simulation twice, once through the menus and once through the command line, and
// compares the saved files byte for byte. They can be equal only while both processes draw the
// same random numbers in the same order, so a draw added on one path alone breaks this test.
TEST_F(RunTerminal, FiveRunsSavedAsRun1MatchTheBatchSimulation) {
    {
        SCOPED_TRACE("the model, the three files and the patient count");
        ASSERT_NO_FATAL_FAILURE(start_run());
    }
    {
        SCOPED_TRACE("a constant arrival rate of one patient every 13 weeks");
        tmux->keys("D");
        ASSERT_TRUE(tmux->wait_for_text("Constant Arrival Rate")) << tmux->screen();
        // The string is split at blanks: "13" is typed as two characters, F10 is sent as one key.
        // Waiting for the next window's heading before typing again keeps keys from reaching the
        // window before it.
        tmux->keys("13 F10");
        ASSERT_TRUE(tmux->wait_for_text("Classification of New Patients")) << tmux->screen();
    }
    {
        SCOPED_TRACE("every new patient in the first category and state");
        tmux->keys("100 F10");
        ASSERT_TRUE(tmux->wait_for_text("Simple Model")) << tmux->screen();
        tmux->keys("100 F10");
        ASSERT_TRUE(tmux->wait_for_text("How many runs")) << tmux->screen();
        // The arguments are column, row and width: 35 cells from column 10 of row 12, so columns
        // 10 to 44.
        EXPECT_EQ(tmux->text(10, 12, 35), "New patients: constant arrival rate");
    }
    {
        SCOPED_TRACE("5 runs, no visual display, a refused key, then Gamma");
        ASSERT_NO_FATAL_FAILURE(run_without_display("5 Enter", "x G"));
    }
    {
        SCOPED_TRACE("saved as RUN1");
        ASSERT_NO_FATAL_FAILURE(save_output("RUN1"));
    }
    {
        SCOPED_TRACE("back to the main menu and out with Alt-X");
        tmux->keys("Q");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }

    EXPECT_TRUE(exists("RUN1.PS1"));
    EXPECT_TRUE(exists("RUN1.LN1"));
    EXPECT_TRUE(exists("RUN1.COV"));
    // Each option repeats an answer typed above: 5 runs, G for gamma, 13 weeks, and 100 in the
    // first category and state. The cd lets the bare file names resolve and puts the REF files
    // beside the RUN1 files; 2>&1 brings error messages into the text shown on failure.
    const std::string command =
        "cd " + testsupport::shell_quoted((folder / "").string()) + " && " +
        testsupport::shell_quoted(AIDSSIM_BINARY) +
        " simulate HIST.AD1 RUN.RDT PEOPLE.PT1 --runs 5 --family gamma --save REF"
        " --arrivals constant:13 --categories 100,0,0,0,0,0,0,0,0,0,0,0 --states 100,0"
        " 2>&1";
    const std::string batch_output = testsupport::command_output(command);
    // Fatal, so that a batch run that failed is reported with its own output and not as a
    // difference between files.
    ASSERT_TRUE(exists("REF.PS1")) << batch_output;
    EXPECT_EQ(bytes("RUN1.PS1"), bytes("REF.PS1"));
    EXPECT_EQ(bytes("RUN1.COV"), bytes("REF.COV"));
}

TEST_F(RunTerminal, CtrlCOrSigtermInTheOutputMenuDeleteTheUnsavedOutputAsLeavingWould) {
    struct Case {
        const char* what;
        int signal_number;  // 0: Ctrl-C typed
    };
    bool first = true;
    for (const Case c : {Case{"Ctrl-C", 0}, Case{"SIGTERM", SIGTERM}}) {
        SCOPED_TRACE(c.what);
        // set_up has already started the program for the first pass; the second needs a new start,
        // in the same folder, because the first pass ended the program.
        if (!first) {
            testsupport::forget_last_exit(folder / "");
            ASSERT_NO_FATAL_FAILURE(start());
        }
        first = false;
        ASSERT_NO_FATAL_FAILURE(run_to_output_menu());
        // Checked first, so that its absence after the exit proves a deletion. Start-up leaves
        // TEMP.HIS alone, so a copy missed here would stay in the folder.
        ASSERT_TRUE(exists("TEMP.HIS"));
        const int exit_code = testsupport::interrupt(*tmux, c.signal_number);
        // The wait also orders the checks: the files are looked at only once the process has ended
        // and its cleaning up is over.
        EXPECT_EQ(tmux->wait_for_exit(), exit_code);
        EXPECT_FALSE(exists("TEMP.HIS"));
        EXPECT_TRUE(exists("TEMP.COV"));  // the run's, which leaving keeps too
    }
}

TEST_F(RunTerminal, RunDataTheBatchRefusesIsRefusedFromTheMenusBeforeAnythingElseIsAsked) {
    struct Case {
        formats::RunDataRecord run_data;
        const char* reason;
    };
    // In the first record 1 is an allowed interval, so the refusal rests on the number of
    // intervals; in the second, 7 is not among the five allowed lengths.
    const Case cases[] = {
        {{40, 1}, "RUN.RDT: the run has more than 100 data collection intervals"},
        {{3, 7}, "RUN.RDT: the data collection interval must be 1, 2, 4, 13 or 26 weeks"},
    };
    ASSERT_NO_FATAL_FAILURE(select_model("Enter", "Model 1 selected"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Rewritten while the program is running, so the second pass also shows that the file is
        // read again at each "Run" and not remembered from the refused attempt.
        formats::save_run_data(folder / "RUN.RDT", c.run_data);
        tmux->keys("R");
        for (const char* request :
             {"Please select Natural History File", "Please select Run Data File"}) {
            ASSERT_TRUE(tmux->wait_for_text(request)) << tmux->screen();
            tmux->keys("Enter");
        }
        ASSERT_TRUE(tmux->wait_for_text("The simulation cannot start with these files:"))
            << tmux->screen();
        EXPECT_NE(tmux->screen().find(c.reason), std::string::npos) << tmux->screen();
        // Only two files have been asked for at this point; the patient file's request must not
        // have come up before the refusal.
        EXPECT_EQ(tmux->screen().find("Patient Profile"), std::string::npos) << tmux->screen();
        tmux->keys("Space");
        // The model survives the refusal, which is why it is selected once before the loop and the
        // next pass can press R at once.
        ASSERT_TRUE(tmux->wait_for_text("Model 1 selected")) << tmux->screen();
    }
    tmux->keys("M-x");
    EXPECT_EQ(tmux->wait_for_exit(), 0);
    for (const char* name : {"TEMP.PAT", "TEMP.COV", "TEMP.HIS"}) {
        EXPECT_FALSE(exists(name)) << name;
    }
}

TEST_F(RunTerminal, RefusedKeysAndNamesLeaveTheFieldsToBeMended) {
    // Ends in the two blanks that come before the field, so the expected contents can be appended
    // directly.
    const std::string question = "How many runs do you wish to make with this data?  ";
    {
        SCOPED_TRACE("the model, the three files and the patient count");
        ASSERT_NO_FATAL_FAILURE(start_run());
        tmux->keys("N");
        ASSERT_TRUE(tmux->wait_for_text("How many runs")) << tmux->screen();
    }
    {
        SCOPED_TRACE("a letter and a decimal point refused in the number of runs");
        // A letter beeps and changes nothing; a decimal point is refused when the number is
        // given, in a window inside the frame; the key that closes it edits the number.
        tmux->keys("2 x");
        // The blank after the 2 matters: had the x been accepted, it would stand there.
        ASSERT_TRUE(tmux->wait_for_text(question + "2 ")) << tmux->screen();
        tmux->keys(". 5 Enter");
        ASSERT_TRUE(tmux->wait_for_text("Please enter a whole number between 1 and 200"))
            << tmux->screen();
        for (const std::string& row : tmux->rows()) {
            if (row.find("Please enter a whole number") != std::string::npos) {
                // Its border at 78, the frame's at 79, nothing at 80.
                EXPECT_EQ(testsupport::cells(row, 78, 2), "\u2551\u2551") << row;
                // Both values mean an empty cell, since the terminal may drop the blanks that end
                // a row.
                EXPECT_THAT(testsupport::cells(row, 80, 1), ::testing::AnyOf("", " ")) << row;
            }
        }
        // The field holds "2.5" here. This Backspace closes the message and removes the 5, leaving
        // "2."; the one sent in the next block removes the point, so Enter gives 2 runs.
        tmux->keys("BSpace");
        ASSERT_TRUE(tmux->wait_for_text(question + "2. ")) << tmux->screen();
    }
    {
        SCOPED_TRACE("2 runs of Weibull times to the output menu");
        ASSERT_NO_FATAL_FAILURE(run_without_display("BSpace Enter", "W"));
    }
    {
        SCOPED_TRACE("a ninth letter of the name refused, the name mended and saved");
        // A ninth character is refused, not cut; Backspace closes the message and edits.
        tmux->keys("S");
        ASSERT_TRUE(tmux->wait_for_text("Name of output file:-")) << tmux->screen();
        tmux->keys("ABCDEFGHI");
        ASSERT_TRUE(tmux->wait_for_text("A name has at most 8 characters")) << tmux->screen();
        EXPECT_NE(tmux->screen().find("Name of output file:-  ABCDEFGH "), std::string::npos);
        tmux->keys("BSpace");
        ASSERT_TRUE(tmux->wait_for_text("Name of output file:-  ABCDEFG ")) << tmux->screen();
        tmux->keys("Enter");
        // The program saves in its own process, so the file is waited for. ABCDEFG.PS1 is then
        // checked without a wait, which relies on it being there by the time the LN1 file appears.
        ASSERT_TRUE(TmuxSession::wait_until([&] { return exists("ABCDEFG.LN1"); }))
            << tmux->screen();
        EXPECT_TRUE(exists("ABCDEFG.PS1"));
        EXPECT_FALSE(exists("ABCDEFGH.PS1"));
    }
    {
        SCOPED_TRACE("back to the main menu and out with Alt-X");
        ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
        tmux->keys("Q");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
}

// Checks the fixed labels while the simulation is still moving, then abandons it. The run must
// outlast all these screen reads, or F10 would arrive after its end; the larger patient file from
// set_up provides that time.
TEST_F(RunTerminal, VisualDisplayShowsItsTextsAndF10AbandonsCleanly) {
    SCOPED_TRACE("1 run of Weibull times with the visual display");
    ASSERT_NO_FATAL_FAILURE(start_run());
    tmux->keys("N");
    ASSERT_TRUE(tmux->wait_for_text("How many runs")) << tmux->screen();
    tmux->keys("1 Enter");
    ASSERT_TRUE(tmux->wait_for_text("visual display?")) << tmux->screen();
    tmux->keys("Y");
    ASSERT_TRUE(tmux->wait_for_text("(W/G)")) << tmux->screen();
    tmux->keys("W");
    ASSERT_TRUE(tmux->wait_for_text("Patient group: ")) << tmux->screen();

    EXPECT_EQ(tmux->text(28, 1, 25), "***  AIDS SIMULATION  ***");
    EXPECT_EQ(tmux->text(30, 3, 21), "Patient State Summary");
    EXPECT_EQ(tmux->text(5, 6, 5), "Year:");  // the year is written from column 10 on
    EXPECT_EQ(tmux->text(18, 6, 7), "Month:-");
    EXPECT_EQ(tmux->text(5, 9, 31), "Total number of deaths to date:");
    EXPECT_EQ(tmux->text(5, 11, 22), "Simulating Patient No.");
    EXPECT_EQ(tmux->text(5, 13, 26), "Patient currently in state");
    // The line is built from adjoining pieces: " Run number " fills columns 10 to 21, the number
    // takes 22 to 24, right-aligned in three cells, and " of 1 " follows from 25.
    EXPECT_EQ(tmux->text(10, 20, 12), " Run number ");
    EXPECT_EQ(tmux->text(22, 20, 3), "  1");
    EXPECT_EQ(tmux->text(25, 20, 6), " of 1 ");
    EXPECT_EQ(tmux->text(50, 20, 16), " Model 1: Simple");
    EXPECT_EQ(tmux->text(24, 22, 33), " *** Weibull transition times ***");
    EXPECT_EQ(tmux->text(18, 24, 16), "F9:pause/restart");
    EXPECT_EQ(tmux->text(53, 24, 8), "F10:quit");
    // Terminal colour numbers: white on red, red on light gray, white on green.
    EXPECT_EQ(tmux->colours(30, 1), (CellColours{15, 1}));
    EXPECT_EQ(tmux->colours(5, 6), (CellColours{1, 7}));
    EXPECT_EQ(tmux->colours(12, 20), (CellColours{15, 2}));

    {
        SCOPED_TRACE("F10 abandons the run and its work files");
        tmux->keys("F10");
        ASSERT_TRUE(tmux->wait_for_text(kTitle)) << tmux->screen();
        EXPECT_EQ(tmux->screen().find("Simulation over"), std::string::npos);
        // Unlike leaving the output menu after a finished run, which keeps TEMP.COV, abandoning a
        // run removes this file too.
        EXPECT_FALSE(exists("TEMP.COV"));
        EXPECT_FALSE(exists("TEMP.PAT"));
        EXPECT_FALSE(exists("TEMP.HIS"));
    }
    {
        SCOPED_TRACE("out with Alt-X");
        tmux->keys("M-x");
        EXPECT_EQ(tmux->wait_for_exit(), 0);
    }
}

}  // namespace
}  // namespace shell
