/*
 * Runs the costing command on files written to the fixture's folder, feeding it scripted keys and
 * checking the screens, the beeps, the files left behind and the errors thrown. A test first
 * writes the simulation output with its covariance and link files, then the resource and
 * allocation files, spoiling or removing one where a refusal is wanted. It queues the keys before
 * the command starts, since the console answers reads from that script. Two stages can be told
 * apart afterwards: TEMP.HIS holding just the patient series means the command stopped before
 * costing, and the recorded calculating screens show whether costing began.
 */
#include "shell/costing_driver.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "costing/cost_series.h"
#include "formats/allocation_record.h"
#include "formats/covariance.h"
#include "formats/file_error.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "shell_test_support.h"
#include "formats/text_lines.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace shell {
namespace {

using formats::ModelKind;
using formats::OutputSeriesRecord;

// The tests compare the whole list of tones with this pair in this order, so a second beep fails
// them just as a missing one does.
constexpr ui::Tone kBeepHigh = ui::kWarningBeep[0];
constexpr ui::Tone kBeepLow = ui::kWarningBeep[1];

/// Keeps every screen shown that holds the calculating notice.
class CostingConsole : public ui::ScriptedConsole {
  public:
    using ScriptedConsole::ScriptedConsole;
    // The base class handles the screen first, so its own record of screens stays complete for
    // first_seen_with and seen_at_read.
    void show(const ui::Screen& screen) override {
        ScriptedConsole::show(screen);
        // The arguments are column, row and length: ten characters from column 23 of row 19, which
        // cut the notice's first word one letter short.
        if (screen.text(23, 19, 10) == "Calculatin") {
            calculating.push_back(screen);
        }
    }
    // Copies in the order shown. Nothing here clears them between runs, so an empty list at the
    // end of a loop covers the earlier passes too.
    std::vector<ui::Screen> calculating;
};

/// The lines of a simulation link file of a 10-year run of 20 iterations.
std::vector<std::string> link_lines() {
    // Indexes 0 to 12 exist from the start, so the first line pushed, the duration, lands at index
    // 13. A later test overwrites it by that index.
    std::vector<std::string> lines(13);
    lines[0] = "                         SUMMARY OF SIMULATION RUN";
    // The costing copies this line into its own link file, where the first test looks for it at
    // index 9, after the three lines naming the costing's inputs.
    lines[6] = "    Natural History file     :-     DEMO.AD1";
    // Ten years of 52 weeks are the 520 weeks that the series carry as their last update time, and
    // the interval below matches their 13 weeks. Change them together.
    lines.push_back("      Duration of run    :- 10 years");
    lines.push_back("      Reporting interval :- 13 week(s)");
    lines.push_back("      Weibull distribution for transition times");
    lines.push_back("      Number of iterations :- 20");
    lines.push_back("");
    lines.push_back("      Total number of new patients = 0");
    return lines;
}

// The constructor fills the inputs in memory only; nothing reaches the folder until a test calls
// write_output or write_resources. A test can therefore change a member first and have the changed
// value saved.
struct CostingDriverTest : ::testing::Test, BasicShellFixture<CostingConsole> {

    // Three series are what an output of the Simple model must hold; another number is refused as
    // a file error.
    std::vector<OutputSeriesRecord> patients = std::vector<OutputSeriesRecord>(3);
    formats::CovarianceRecord covariances;
    formats::ResourceTable resources;
    formats::AllocationRecord allocation;

    CostingDriverTest() {
        state.shell.selected_model = ModelKind::simple;
        state.shell.output_is_costing = true;
        for (std::size_t i = 0; i < patients.size(); ++i) {
            // 520 weeks at 13 weeks an interval give 40 points, stored from index 1. Mean and
            // maximum depend on the series, so swapped series would be noticed: at k = 4 the
            // second series has mean 8, minimum 2 and maximum 12. The minimum stays below the mean
            // and the maximum above it throughout.
            for (int k = 1; k <= 40; ++k) {
                patients[i].mean[k] = static_cast<float>(i + 1) * k;
                patients[i].std_dev[k] = static_cast<float>(k) / 3;
                patients[i].minimum[k] = static_cast<float>(k) / 2;
                patients[i].maximum[k] = static_cast<float>(i + 2) * k;
                covariances.slots[k][1] = static_cast<float>(k) / 7;
            }
            patients[i].last_update_time = 520;
            patients[i].interval_weeks = 13;
        }
        // The used entries have gaps between them, so a costing that ran through the resources by
        // position instead of by number would give other results.
        resources.entries[1] = {"Doctor", 25.5L};
        resources.entries[12] = {"Ward", 120};
        resources.entries[23] = {"Zidovudine", 99.99L};
        allocation.monthly_amount[1][0][1] = 2;
        allocation.monthly_amount[2][0][1] = 12.5L;
        allocation.monthly_amount[2][1][2] = 3;
        // The percentages of a state must total 100, here 100 alone and 60 + 40; a total of 90 is
        // refused before the costing starts.
        allocation.regime_percent[1] = {{100, 0, 0, 0}};
        allocation.regime_percent[2] = {{60, 40, 0, 0}};
        allocation.regime_includes[2][2][3] = 1;
    }

    // The three files share the base name RUN1, because the user picks just the .PS1 file and the
    // command looks for the other two beside it. Calling this again puts back a file that a test
    // removed or spoiled.
    void write_output() {
        formats::save_output_series(folder / "RUN1.PS1", patients);
        formats::save_covariance(folder / "RUN1.COV", covariances);
        formats::save_text_lines(folder / "RUN1.LN1", link_lines());
    }
    void write_resources() {
        formats::save_resource_table(folder / "LIST.RES", resources);
        formats::save_allocation(folder / "ALLOC.ST1", allocation, ModelKind::simple);
    }

    // The extensions are passed without a dot, as the command builds its masks from them. Tests
    // that expect a FileError call costing_driver directly inside expect_file_error instead.
    void run() {
        run_scripted([&] { costing_driver(context(), "PS1", "ST1"); });
    }
};

TEST_F(CostingDriverTest, CostsTheOutputIntoTheWorkingFileAndSavesIt) {
    write_output();
    write_resources();
    // The three pickers, then the output menu: save as C1, leave.
    console.keys({ui::kReturn, ui::kReturn, ui::kReturn});
    // Reads are counted from 0, so the pickers take reads 0 to 2 and read 3 is the first one made
    // by the output menu.
    const std::size_t keys_before_menu = 3;
    console.key('S').type("C1").key(ui::kReturn).key('Q');
    run();
    // A key left over would mean that the command ended early or skipped a question.
    EXPECT_EQ(console.keys_left(), 0u);

    {
        SCOPED_TRACE("the pickers, the calculating window and the output menu");
        for (const std::string request :
             {"Please select Patient State Output File", "Please select Resource List File",
              "Please select Resource Allocation File"}) {
            const ui::Screen* s = console.first_seen_with(23, 20, request);
            ASSERT_NE(s, nullptr) << request;
            EXPECT_EQ(s->cell(23, 20).colour, (ui::TextColour{ui::kRed, ui::kLightGray}));
            EXPECT_EQ(s->cell(2, 1).ch, 0xC9);
        }
        ASSERT_FALSE(console.calculating.empty());
        const ui::Screen& calculating = console.calculating.front();
        EXPECT_EQ(calculating.text(23, 19, 32), "Calculating costs & resources...");
        EXPECT_EQ(calculating.cell(23, 19).colour,
                  (ui::TextColour{ui::kYellow, ui::kMagenta, true}));
        // The two corners put the window over columns 20 to 60 and rows 17 to 22. The notice of 32
        // characters, from column 23 to 54 on row 19, fits inside it.
        EXPECT_EQ(calculating.cell(20, 17).ch, 0xC9);
        EXPECT_EQ(calculating.cell(60, 22).ch, 0xBC);
        EXPECT_EQ(calculating.cell(21, 18).colour, (ui::TextColour{ui::kYellow, ui::kMagenta}));
        const ui::Screen& menu = console.seen_at_read(keys_before_menu);
        EXPECT_NE(menu.row_text(3).find("Please select the required option."), std::string::npos);
        EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
    }

    {
        SCOPED_TRACE("the saved cost output");
        // The saved cost output: the patient series as they were, then the costing's series.
        const std::vector<OutputSeriesRecord> saved =
            formats::read_output_series(folder / "C1.CR1");
        // The 3 patient series come first and the costing adds 46, which is why the comparisons
        // below split the list at index 3.
        ASSERT_EQ(saved.size(), 49u);
        EXPECT_EQ(std::vector<OutputSeriesRecord>(saved.begin(), saved.begin() + 3), patients);
        // The expected series come from the same costing function, given the inputs held in
        // memory. The comparison therefore tests that the command reads, passes on and stores the
        // data correctly, not the arithmetic of the costing.
        const std::vector<OutputSeriesRecord> expected =
            costing::cost_series({.model = ModelKind::simple,
                                  .patient_series = patients,
                                  .covariances = covariances,
                                  .resources = resources,
                                  .allocation = allocation,
                                  .run_length_weeks = 520});
        EXPECT_EQ(std::vector<OutputSeriesRecord>(saved.begin() + 3, saved.end()), expected);
        // Two sets of zeros would also compare equal, so one cost is checked to be different from
        // zero.
        EXPECT_NE(saved[3].mean[5], 0);
        EXPECT_FALSE(files.exists("TEMP.HIS"));
    }

    {
        SCOPED_TRACE("the link file and the state");
        const std::vector<std::string> link = formats::read_text_lines(folder / "C1.LA1");
        ASSERT_GE(link.size(), 9u);
        // The first 40 characters end just before the creation time, which differs from run to
        // run.
        EXPECT_EQ(link[3].substr(0, 40), "    Output filename :-  C1.CR1  created ");
        // File names are set flush right in 13 characters, so the shorter LIST.RES has five blanks
        // before it and ALLOC.ST1 four.
        EXPECT_EQ(link[6], "    Resource List file       :-     LIST.RES");
        EXPECT_EQ(link[7], "    Resource Allocation file :-    ALLOC.ST1");
        EXPECT_EQ(link[8], "    Patient States file      :-     RUN1.PS1");
        EXPECT_EQ(link[9], "    Natural History file     :-     DEMO.AD1");
        // The command also leaves the run's figures in the shared state: the 13-week interval, the
        // 20 iterations and 10 x 52 = 520 weeks.
        EXPECT_EQ(state.output.output_interval_weeks, 13);
        EXPECT_EQ(state.run.number_of_runs, 20);
        EXPECT_EQ(state.run.run_length_weeks(), 520);
    }
}

TEST_F(CostingDriverTest, NoPatientStateOutput) {
    console.key(ui::kSpace);
    run();
    // The one read is the key that dismisses the message, so the picker took none. The assertion
    // stops the test here because the next line needs read 0 to exist.
    ASSERT_EQ(console.reads(), 1u);
    const ui::Screen& s = console.seen_at_read(0);
    const std::pair<int, std::string> rows[] = {
        {18, "  ***   No Patient State output files found!   ***  "},
        {20, "Please select Option Run from the Main Menu"},
        {21, "and save the output to create a file of this type "},
        {23, " Press any key to continue "}};
    for (const auto& [row, text] : rows) {
        EXPECT_NE(s.row_text(row).find(text), std::string::npos) << s.row_text(row);
    }
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
    EXPECT_FALSE(files.exists("TEMP.HIS"));
}

TEST_F(CostingDriverTest, EachMissingFileEndsTheCommandWithItsMessage) {
    struct Case {
        const char* lost;  // the file taken away
        // The covariance and link files are looked for after the first picker, and a missing
        // resource list shows when the second one opens, so these three cases pass one picker. The
        // allocation is missed at the third, after two.
        int pickers;       // the pickers passed before the message
        // Zero means that the column is not checked: the message is then searched for anywhere in
        // its row, and its colour is left out.
        int col;
        int row;
        std::string message;
    };
    const Case cases[] = {
        {"RUN1.COV", 1, 13, 22, " *** Covariance File not found : press any key to continue *** "},
        {"RUN1.LN1", 1, 13, 22, " *** Link File not found : press any key to continue *** "},
        {"LIST.RES", 1, 0, 18, "  ***   No Resource List files found!   ***  "},
        {"ALLOC.ST1", 2, 0, 18, "  ***   No Resource Allocation files found!   ***  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost);
        // Writing the full set again restores the file the previous case removed, so one file is
        // missing at a time.
        write_output();
        write_resources();
        std::filesystem::remove(folder / c.lost);
        // A working file left by the case before would hide whether this run wrote one.
        files.remove("TEMP.HIS");
        speaker.tones.clear();
        for (int i = 0; i < c.pickers; ++i) {
            console.key(ui::kReturn);
        }
        console.key(ui::kSpace);
        run();
        EXPECT_EQ(console.keys_left(), 0u);
        // The last read waits for the key that dismisses the message, so its screen is the one
        // showing the message.
        const ui::Screen& last = console.seen_at_read(console.reads() - 1);
        if (c.col > 0) {
            EXPECT_EQ(last.text(c.col, c.row, static_cast<int>(c.message.size())), c.message);
            EXPECT_EQ(last.cell(c.col, c.row).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
        } else {
            EXPECT_NE(last.row_text(c.row).find(c.message), std::string::npos)
                << last.row_text(c.row);
        }
        EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
        // "TEMP.HIS" is written once the covariances are known to be there.
        EXPECT_EQ(files.exists("TEMP.HIS"), std::string(c.lost) != "RUN1.COV");
        // At this stage the working file holds the patient series alone; no cost series has been
        // added.
        if (files.exists("TEMP.HIS")) {
            EXPECT_EQ(formats::read_output_series(folder / "TEMP.HIS"), patients);
        }
    }
}

TEST_F(CostingDriverTest, EscInAPickerEndsTheCommand) {
    write_output();
    write_resources();
    // The count is of pickers answered before Esc, so the passes leave from the first, the second
    // and the third picker in turn.
    for (int pickers = 0; pickers < 3; ++pickers) {
        for (int i = 0; i < pickers; ++i) {
            console.key(ui::kReturn);
        }
        console.key(ui::kEsc);
        run();
        EXPECT_EQ(console.keys_left(), 0u);
        EXPECT_TRUE(console.calculating.empty());
    }
    // The files written by earlier steps stay as they are.
    EXPECT_EQ(formats::read_output_series(folder / "TEMP.HIS"), patients);
}

TEST_F(CostingDriverTest, ALinkFileWithoutItsFiguresIsAFileError) {
    write_output();
    write_resources();
    // This replaces the good link file by a single line with none of the run's figures.
    formats::save_text_lines(folder / "RUN1.LN1", std::vector<std::string>{"short"});
    // One key is enough, as the link file is read straight after the first picker.
    console.key(ui::kReturn);
    testsupport::expect_file_error([&] { costing_driver(context(), "PS1", "ST1"); }, folder / "RUN1.LN1",
                               "no run length");
}

TEST_F(CostingDriverTest, ALinkFileWithFiguresNoRunGivesIsAFileError) {
    write_output();
    write_resources();
    std::vector<std::string> lines = link_lines();
    // 41 is the first whole number of years past the limit of 40, so the check is tested right at
    // its edge.
    lines[13] = "      Duration of run    :- 41 years";  // the series cover 10
    formats::save_text_lines(folder / "RUN1.LN1", lines);
    console.key(ui::kReturn);
    testsupport::expect_file_error([&] { costing_driver(context(), "PS1", "ST1"); },
                                   folder / "RUN1.LN1", "the run length must be 0 to 40 years");
    EXPECT_TRUE(console.calculating.empty());
}

TEST_F(CostingDriverTest, AnOutputOfAnotherSizeThanItsModelsIsAFileError) {
    // The output file is left out here, since the loop writes it with a wrong number of series.
    write_resources();
    formats::save_covariance(folder / "RUN1.COV", covariances);
    formats::save_text_lines(folder / "RUN1.LN1", link_lines());
    // A WHO output under a Simple name, and one series short of a Simple output.
    for (std::size_t records : {std::size_t{7}, std::size_t{2}}) {
        formats::save_output_series(folder / "RUN1.PS1",
                                    std::vector<OutputSeriesRecord>(records, patients.front()));
        console.key(ui::kReturn);
        testsupport::expect_file_error([&] { costing_driver(context(), "PS1", "ST1"); },
                                       folder / "RUN1.PS1",
                                       fmt::format("it holds {} series; an output of its kind "
                                                   "holds 3",
                                                   records));
        // The count is checked before the working file is written, so a refused output leaves no
        // TEMP.HIS.
        EXPECT_FALSE(std::filesystem::exists(folder / "TEMP.HIS")) << records;
    }
}

TEST_F(CostingDriverTest, AFileItsEditorWouldNotHaveSavedIsRefusedNamingTheFault) {
    struct Case {
        const char* fault;
        // Changes the fixture's data in memory; the file gets the fault when the loop saves it
        // afterwards.
        std::function<void(CostingDriverTest&)> spoil;
        // The resource list is refused after the second picker and the allocation after the third,
        // so a fault shows as soon as its own file has been picked.
        int pickers;  // passed before the refusal
        // The longest line sets the window's width. The problems have 44 and 49 characters, so the
        // second window is wider and its text starts three columns further left.
        int col;      // of the window's text, which is centred
        std::string file_line;
        std::string problem;
    };
    const Case cases[] = {
        {"a unit cost of 1000", [](CostingDriverTest& t) { t.resources.entries[12].unit_cost = 1000; },
         2, 19, "LIST.RES:", "resource 12: the unit cost must be 0..999.99"},
        {"regimes of 50 and 40 percent",
         [](CostingDriverTest& t) { t.allocation.regime_percent[2] = {{50, 40, 0, 0}}; }, 3, 16,
         "ALLOC.ST1:", "state 2: the regime percentages total 90, not 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        CostingDriverTest& t = *this;
        // The spoiling changes the fixture itself, so the good tables are kept and put back once
        // the files are written. Without that, the second case would still carry the unit cost of
        // 1000 and be refused for the wrong file.
        const formats::ResourceTable good_resources = resources;
        const formats::AllocationRecord good_allocation = allocation;
        c.spoil(t);
        write_output();
        write_resources();
        resources = good_resources;
        allocation = good_allocation;
        speaker.tones.clear();
        // The console goes on counting reads from one case to the next, so the reads of this case
        // are measured from here.
        const std::size_t reads_before = console.reads();
        for (int i = 0; i < c.pickers; ++i) {
            console.key(ui::kReturn);
        }
        console.key(ui::kSpace);
        run();
        EXPECT_EQ(console.keys_left(), 0u);
        // The pickers passed and the key that closes the window make up the whole count.
        ASSERT_EQ(console.reads(), reads_before + c.pickers + 1);  // no further picker
        const ui::Screen& window = console.seen_at_read(console.reads() - 1);
        EXPECT_EQ(window.text(c.col, 11, 42), "The costing cannot start with these files:");
        EXPECT_EQ(window.text(c.col, 12, static_cast<int>(c.file_line.size())), c.file_line);
        EXPECT_EQ(window.text(c.col, 13, static_cast<int>(c.problem.size())), c.problem);
        EXPECT_EQ(window.text(c.col, 14, 25), "Press any key to continue");
        EXPECT_EQ(window.cell(c.col, 13).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
        EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
        EXPECT_TRUE(console.calculating.empty());
        EXPECT_EQ(formats::read_output_series(folder / "TEMP.HIS"), patients);  // nothing costed
    }
}

// A crafted deviation or covariance would stop the costing with a six-byte real out of
// range; it is refused as a file error naming the file, as a short file is.
TEST_F(CostingDriverTest, AValueNoRunGivesIsAFileErrorNamingItsFile) {
    write_resources();
    for (const char* file : {"RUN1.PS1", "RUN1.COV"}) {
        SCOPED_TRACE(file);
        write_output();
        // The name is turned into a string so that the characters are compared, not the addresses
        // of two literals.
        if (std::string(file) == "RUN1.PS1") {
            std::vector<OutputSeriesRecord> crafted = patients;
            // A NaN fails ordinary range comparisons in both directions, so a check written as
            // "too small or too large" would let it through.
            crafted[1].std_dev[3] = std::numeric_limits<float>::quiet_NaN();
            formats::save_output_series(folder / "RUN1.PS1", crafted);
        } else {
            formats::CovarianceRecord crafted = covariances;
            crafted.slots[2][1] = std::numeric_limits<float>::infinity();
            formats::save_covariance(folder / "RUN1.COV", crafted);
        }
        console.keys({ui::kReturn, ui::kReturn, ui::kReturn});  // the three pickers
        testsupport::expect_file_error([&] { costing_driver(context(), "PS1", "ST1"); },
                                       folder / file, "beyond");
    }
}

}  // namespace
}  // namespace shell
