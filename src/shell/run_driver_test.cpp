/*
 * Plays the whole command from scripted keys and checks the screens, sounds, state and work files
 * it leaves. The tests write small input files into the fixture's folder, queue the keys in the
 * order in which the screens will ask for them, and then run the driver; an empty queue at the end
 * shows that the expected questions were asked. RunConsole hides the queued keys from the polling
 * during the runs, so that they are still there for the output menu. The main test also makes the
 * same simulation directly with the engine and compares the results.
 */
#include "shell/run_driver.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/covariance.h"
#include "formats/file_error.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"
#include "shell_test_support.h"
#include "patients/arrival_generation.h"
#include "shell/file_message.h"
#include "sim/example_data.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace shell {
namespace {

using formats::ModelKind;

constexpr ui::Tone kBeepHigh = ui::kWarningBeep[0];
constexpr ui::Tone kBeepLow = ui::kWarningBeep[1];

/// A scripted console whose keys stay out of the run loop's sight until a condition on the
/// screen shown holds: the keys meant for the screens after a simulation are not taken
/// by the key polling of its runs.
class RunConsole : public ui::ScriptedConsole {
  public:
    using ScriptedConsole::ScriptedConsole;

    /// Keys count as waiting only once a screen satisfying `when` has been shown.
    void keys_waiting_when(std::function<bool(const ui::Screen&)> when) { when_ = std::move(when); }

    // The condition is asked about every screen shown, even after it has held once, so a test can
    // also use it just to record screens by returning false. Once it has held, armed_ stays set.
    void show(const ui::Screen& screen) override {
        ScriptedConsole::show(screen);
        if (when_ && when_(screen)) {
            armed_ = true;
        }
    }
    // Only the look ahead is held back. read_key is not overridden, so a prompt that reads
    // directly gets its next key whether armed_ is set or not.
    bool key_waiting() override { return armed_ && ScriptedConsole::key_waiting(); }

  private:
    // Empty until a test sets it; show tests it first, since calling an empty std::function
    // throws. Without a condition no key ever counts as waiting.
    std::function<bool(const ui::Screen&)> when_;
    bool armed_ = false;
};

// The members below are the contents of the input files: a test changes them first and then calls
// the write functions. The folder keeps its files for the whole test, so a later scenario in one
// test overwrites or adds to those of an earlier one.
struct RunDriverTest : ::testing::Test, BasicShellFixture<RunConsole> {

    formats::NaturalHistory history{sim::example::natural_history(ModelKind::simple), {}, {}};
    // Two years with data collected every 4 weeks, which is 26 collection intervals.
    formats::RunDataRecord run_data{2, 4};
    std::vector<formats::PatientRecord> known{{1, 1, 1, 0.0L}, {2, 3, 2, 10.0L}, {4, 2, 1, 30.0L}};

    RunDriverTest() {
        state.shell.selected_model = ModelKind::simple;
        history.patient_group_names = {{"Gay men", "Drug users", "Blood", "Others"}};
        history.age_group_names = {{"Young", "Middle", "Old"}};
        formats::copy_group_names_into_blocks(history);
    }

    // The extensions fit the masks that run_driver gets from run, and one file of each kind means
    // that Return in a picker takes the right one.
    void write_natural_history() { formats::save_natural_history(folder / "HIST.AD1", history); }
    void write_run_data() { formats::save_run_data(folder / "TWO.RDT", run_data); }
    void write_patients() { formats::save_patients(folder / "PEOPLE.PT1", known); }
    void write_all_inputs() {
        write_natural_history();
        write_run_data();
        write_patients();
    }
    // Planted before a run that is to be abandoned, so that their absence afterwards shows that
    // the clean-up ran.
    void write_temporary_files() {
        formats::save_patients(folder / "TEMP.PAT", {{1, 1, 1, 0.0L}});
        formats::save_covariance(folder / "TEMP.COV", formats::CovarianceRecord{});
    }
    bool exists(const std::string& name) const { return files.exists(name); }

    /// The three pickers (one file each) and Yes to the files.
    void pick_files_and_go_on() { console.keys({ui::kReturn, ui::kReturn, ui::kReturn, 'Y'}); }
    /// Constant arrivals every 13 weeks, all in category 5 and state 2.
    void constant_arrivals() {
        console.key('D').type("13").key(ui::kF10);
        // Four steps to the right lead from category 1 to category 5, and the Down below from
        // state 1 to state 2; each then gets 100 percent.
        console.keys({ui::kCtrlRight, ui::kCtrlRight, ui::kCtrlRight, ui::kCtrlRight})
            .type("100")
            .key(ui::kF10);
        console.key(ui::kDown).type("100").key(ui::kF10);
    }
    // The answers come in the order in which ask_run_choices puts its questions. The number needs
    // Return to end it, the other two are single keys.
    void runs_display_family(const std::string& runs, int display, int family) {
        console.type(runs).key(ui::kReturn).key(display).key(family);
    }
    /// The end-of-run screen, then "Quit to Main Menu" and Yes to leave unsaved.
    void leave_output_unsaved() { console.keys({ui::kSpace, 'Q', 'Y'}); }

    void run() {
        run_scripted([&] { run_driver(context(), "AD1", "PT1"); });
    }
};

TEST_F(RunDriverTest, MainPathRunsEveryRunAndHandsTheOutputOver) {
    write_all_inputs();
    pick_files_and_go_on();
    constant_arrivals();
    runs_display_family("3", 'N', 'x');
    console.keys({'5', 'G'});  // ignored until G
    leave_output_unsaved();
    std::vector<std::string> run_texts;
    ui::Screen started;  // the screen as the runs begin
    // The condition returns false every time and serves as a recorder: it notes the run line of
    // each screen shown, and no key is held ready for the polling.
    console.keys_waiting_when([&](const ui::Screen& s) {
        run_texts.push_back(s.text(30, 16, 20));
        // The second half keeps the first such screen; without it each later screen would replace
        // it.
        if (s.text(36, 24, 15) == "Please wait...." && started.text(36, 24, 6) != "Please") {
            started = s;
        }
        return false;
    });
    run();

    {
        SCOPED_TRACE("the pickers and the input files screen");
        // The pickers' requests, on the driver's red on light gray inside its double frame.
        for (const std::string request :
             {"Please select Natural History File", "Please select Run Data File",
              "Please select Patient Profile File"}) {
            const ui::Screen* s = console.first_seen_with(23, 20, request);
            ASSERT_NE(s, nullptr) << request;
            EXPECT_EQ(s->cell(23, 20).colour, (ui::TextColour{ui::kRed, ui::kLightGray}));
            EXPECT_EQ(s->cell(2, 1).ch, 0xC9);  // double-line corner
            EXPECT_EQ(s->cell(79, 25).ch, 0xBC);
        }
        const ui::Screen* files_screen = console.first_seen_with(10, 14, "Do you wish to continue");
        ASSERT_NE(files_screen, nullptr);
        EXPECT_NE(files_screen->row_text(4).find("INPUT DATA FILES"), std::string::npos);
        EXPECT_EQ(files_screen->text(10, 6, 38), "Natural History file     :- HIST.AD1  ");
        EXPECT_EQ(files_screen->text(10, 7, 35), "Run Data file            :- TWO.RDT");
        EXPECT_EQ(files_screen->text(10, 8, 38), "Patient Profile file     :- PEOPLE.PT1");
        EXPECT_EQ(files_screen->text(10, 12, 32), "This file contains 3 patient(s).");
    }

    {
        SCOPED_TRACE("the run choices");
        const ui::Screen* choices =
            console.first_seen_with(10, 22, "Weibull or Gamma transition times ? (W/G) :-  ");
        ASSERT_NE(choices, nullptr);
        EXPECT_EQ(choices->text(10, 12, 36), "New patients: constant arrival rate ");
        EXPECT_EQ(choices->text(10, 18, 51), "How many runs do you wish to make with this data?  ");
        EXPECT_EQ(choices->text(10, 20, 62),
                  "Do you wish to run the simulation with visual display?  (Y/N) ");
        // 'x' and '5' are not echoed; G writes "Gamma".
        EXPECT_EQ(choices->text(56, 22, 7), "       ");
        EXPECT_EQ(started.text(56, 22, 7), "Gamma  ") << started.dump();
        EXPECT_EQ(started.text(36, 24, 15), "Please wait....");
    }

    {
        SCOPED_TRACE("the run numbers and the end of the simulation");
        const std::vector<std::string> runs = {"  Run number 1 of 3 ", "  Run number 2 of 3 ",
                                               "  Run number 3 of 3 "};
        // One run can be shown on several screens, so neighbouring repeats are dropped: 1, 1, 2,
        // 3, 3 becomes 1, 2, 3. A number that came back later would stay in and fail the
        // comparison.
        std::vector<std::string> shown_runs;
        for (const std::string& text : run_texts) {
            if (text.find("Run number") != std::string::npos &&
                (shown_runs.empty() || shown_runs.back() != text)) {
                shown_runs.push_back(text);
            }
        }
        EXPECT_EQ(shown_runs, runs);
        EXPECT_NE(console.first_seen_with(5, 10, "Simulation over after  2 years."), nullptr);
        EXPECT_EQ(console.keys_left(), 0u);
    }

    // The same simulation made directly: the arrivals from stream 5 first, then the runs.
    SCOPED_TRACE("the output and the state handed over");
    // The comparison needs streams that start in the same state as those of the fixture, and one
    // object for both steps, just as the driver passes c.state.streams to both.
    sim::RandomStreams streams;
    const std::vector<formats::PatientRecord> generated =
        patients::generate_new_patients(state.run.arrivals, ModelKind::simple, 2, streams);
    // Pins the count, so that the comparison below cannot succeed merely because no new patients
    // were made.
    ASSERT_EQ(generated.size(), 7u);
    sim::Simulation reference(
        {ModelKind::simple, &history.data, run_data, formats::DistributionFamily::gamma, 3},
        streams);
    ASSERT_TRUE(sim::run_simulation(reference, {known, generated}));
    EXPECT_EQ(formats::load_covariance(folder / "TEMP.COV"), reference.covariances());
    // Three is not the number of runs here: the next test makes two runs and gets three as well.
    ASSERT_EQ(state.output.series.size(), 3u);
    EXPECT_EQ(state.output.series[0], reference.series()[0]);
    EXPECT_EQ(state.output.series[2], reference.series()[2]);

    EXPECT_EQ(formats::read_patients(folder / "TEMP.PAT"), generated);
    EXPECT_FALSE(exists("TEMP.HIS"));
    EXPECT_FALSE(state.run.simulation_abandoned);
    EXPECT_EQ(state.run.number_of_runs, 3);
    EXPECT_EQ(state.run.current_run, 3);
    EXPECT_FALSE(state.run.visual_display);
    EXPECT_EQ(state.run.distribution_family, formats::DistributionFamily::gamma);
    EXPECT_EQ(state.run.natural_history, history);
    EXPECT_EQ(state.run.run_data, run_data);
}

TEST_F(RunDriverTest, AnEmptyProfileWithoutNewPatientsStillRunsToAllZeroResults) {
    known.clear();
    write_all_inputs();
    pick_files_and_go_on();
    // No new patients are asked for, so no "TEMP.PAT" is made and generated_patients returns an
    // empty list next to the empty profile.
    console.key('N');
    runs_display_family("2", 'N', 'W');
    leave_output_unsaved();
    run();
    EXPECT_NE(console.first_seen_with(10, 12, "This file contains 0 patient(s)."), nullptr);
    EXPECT_NE(console.first_seen_with(5, 10, "Simulation over after  2 years."), nullptr);
    EXPECT_EQ(console.keys_left(), 0u);
    ASSERT_EQ(state.output.series.size(), 3u);
    for (const formats::OutputSeriesRecord& series : state.output.series) {
        // The intervals are counted from 1, and the check goes on to the largest possible number,
        // past those that this run length uses.
        for (int k = 1; k <= formats::kMaxIntervals; ++k) {
            EXPECT_EQ(series.mean[static_cast<std::size_t>(k)], 0.0f);
        }
    }
    EXPECT_FALSE(exists("TEMP.PAT"));
    EXPECT_TRUE(exists("TEMP.COV"));
}

TEST_F(RunDriverTest, EachMissingKindOfFileHasItsMessage) {
    // keys holds one Return for each picker that still finds a file, and kind names the first file
    // type that is missing.
    struct Case {
        std::function<void(RunDriverTest&)> inputs;
        std::vector<int> keys;
        std::string kind;
    };
    const Case cases[] = {
        {[](RunDriverTest&) {}, {}, "Natural History"},
        {[](RunDriverTest& t) { t.write_natural_history(); }, {ui::kReturn}, "Run Data"},
        {[](RunDriverTest& t) {
             t.write_natural_history();
             t.write_run_data();
         },
         {ui::kReturn, ui::kReturn},
         "Patient Profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Files stay from case to case: the first case has none, the second adds the natural
        // history and the third writes the run data as well. The work files are gone after each
        // case and must be planted again.
        c.inputs(*this);
        write_temporary_files();
        speaker.tones.clear();
        for (int key : c.keys) {
            console.key(key);
        }
        console.key('k');
        run();
        // Reads are counted over all cases, so the last one is the key that closed the message,
        // and its screen shows the message itself.
        const ui::Screen& message = console.seen_at_read(console.reads() - 1);
        const std::string headline = "  ***   No " + c.kind + " files found!   ***  ";
        // Columns count from 1 and the text is centred in 80: the headline for "Run Data" has 40
        // characters, so it starts in column 1 + (80 - 40) / 2 = 21.
        const int col = 1 + (80 - static_cast<int>(headline.size())) / 2;
        EXPECT_EQ(message.text(col, 18, static_cast<int>(headline.size())), headline)
            << message.dump();
        EXPECT_EQ(message.cell(col, 18).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
        const std::pair<int, std::string> lines[] = {
            {20, "Please select Change Data Files (Option 2) from Main Menu"},
            {21, "to create a new file of this type "},
            {23, " Press any key to continue "}};
        for (const auto& [row, line] : lines) {
            const int start = 1 + (80 - static_cast<int>(line.size())) / 2;
            EXPECT_EQ(message.text(start, row, static_cast<int>(line.size())), line);
            EXPECT_EQ(message.cell(start, row).colour,
                      row == 23 ? (ui::TextColour{ui::kYellow, ui::kRed})
                                : (ui::TextColour{ui::kBlack, ui::kLightGray}));
        }
        EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
        EXPECT_EQ(console.keys_left(), 0u);
        EXPECT_TRUE(state.run.simulation_abandoned);
        EXPECT_FALSE(exists("TEMP.PAT"));
        EXPECT_FALSE(exists("TEMP.COV"));
    }
}

TEST_F(RunDriverTest, EscInAPickerGoesBackQuietlyAndOpensNothingMore) {
    write_natural_history();
    write_run_data();
    // A profile file that cannot be read: Esc before it is reached must not open it.
    folder.write("PEOPLE.PT1", formats::Bytes(5, 0));
    for (int escaped_picker = 1; escaped_picker <= 3; ++escaped_picker) {
        SCOPED_TRACE(escaped_picker);
        write_temporary_files();
        for (int k = 1; k < escaped_picker; ++k) {
            console.key(ui::kReturn);
        }
        console.key(ui::kEsc);
        EXPECT_NO_THROW(run());
        EXPECT_EQ(console.keys_left(), 0u);
        // Going back is not a fault, so there is no beep, unlike when files are missing.
        EXPECT_TRUE(speaker.tones.empty());
        EXPECT_TRUE(state.run.simulation_abandoned);
        EXPECT_FALSE(exists("TEMP.PAT"));
        EXPECT_FALSE(exists("TEMP.COV"));
    }
}

TEST_F(RunDriverTest, AShortInputFileIsAFileErrorAndLeavesNoTemporaryFiles) {
    folder.write("HIST.AD1", formats::Bytes(100, 0));
    write_temporary_files();
    console.key(ui::kReturn);
    // The exception has to come out of run_driver with its type unchanged, while the checks after
    // it show that the clean-up was done on the way.
    EXPECT_THROW(run_driver(context(), "AD1", "PT1"), formats::FileError);
    EXPECT_TRUE(state.run.simulation_abandoned);
    EXPECT_FALSE(exists("TEMP.PAT"));
    EXPECT_FALSE(exists("TEMP.COV"));
}

TEST_F(RunDriverTest, NoToTheFilesLeavesNoOutputAndNoTemporaryFiles) {
    write_all_inputs();
    write_temporary_files();
    console.keys({ui::kReturn, ui::kReturn, ui::kReturn, 'N'});
    run();
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_TRUE(state.run.simulation_abandoned);
    EXPECT_FALSE(exists("TEMP.PAT"));
    EXPECT_FALSE(exists("TEMP.COV"));
    EXPECT_FALSE(exists("TEMP.HIS"));
    EXPECT_TRUE(state.output.series.empty());
}

TEST_F(RunDriverTest, F10InRunThreeOfFiveAbandonsTheSimulation) {
    write_all_inputs();
    pick_files_and_go_on();
    constant_arrivals();
    runs_display_family("5", 'N', 'W');
    // Queued last, after the answers, and kept out of sight until the line for run 3 is on the
    // screen. Each run begins with a look at the keyboard, so the key is found at the first step
    // of run 3.
    console.key(ui::kF10);
    console.keys_waiting_when(
        [](const ui::Screen& s) { return s.text(30, 16, 20) == "  Run number 3 of 5 "; });
    run();
    EXPECT_EQ(console.keys_left(), 0u);
    EXPECT_EQ(state.run.current_run, 3);  // runs 4 and 5 never began
    EXPECT_TRUE(state.run.simulation_abandoned);
    EXPECT_EQ(console.first_seen_with(5, 10, "Simulation over"), nullptr);
    EXPECT_FALSE(exists("TEMP.PAT"));
    EXPECT_FALSE(exists("TEMP.COV"));
    EXPECT_FALSE(exists("TEMP.HIS"));
    EXPECT_TRUE(state.output.series.empty());
}

TEST_F(RunDriverTest, DataTheEngineRefusesIsReportedAndNothingRuns) {
    // Empties the model data before the files are saved. The check on choosing the file lets this
    // through, so the refusal comes from find_setup_problems once all questions are answered.
    for (auto& group : history.data) {
        for (formats::NaturalHistoryRecord& record : group) {
            record.model_data = formats::empty_model_data(ModelKind::simple);
        }
    }
    write_all_inputs();
    pick_files_and_go_on();
    console.key('N');
    runs_display_family("2", 'N', 'W');
    console.key('k');
    run();
    EXPECT_EQ(console.keys_left(), 0u);
    const ui::Screen& window = console.seen_at_read(console.reads() - 1);
    EXPECT_NE(window.dump().find("The simulation cannot start with these files:"),
              std::string::npos)
        << window.dump();
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
    EXPECT_TRUE(state.run.simulation_abandoned);
    EXPECT_FALSE(exists("TEMP.COV"));
    EXPECT_TRUE(state.output.series.empty());
}

TEST_F(RunDriverTest, RunDataTheBatchRefusesIsRefusedAsSoonAsItIsChosen) {
    struct Case {
        formats::RunDataRecord run_data;
        const char* reason;
    };
    // Forty years of weekly collection is over 2000 intervals, far past 100; 7 is not among the
    // permitted lengths; and 0 counts as not given.
    const Case cases[] = {
        {{40, 1}, "TWO.RDT: the run has more than 100 data collection intervals"},
        {{2, 7}, "TWO.RDT: the data collection interval must be 1, 2, 4, 13 or 26 weeks"},
        {{2, 0}, "TWO.RDT: no data collection interval is given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        run_data = c.run_data;
        write_all_inputs();
        console.keys({ui::kReturn, ui::kReturn, 'k'});  // the pickers, then the message
        speaker.tones.clear();
        // The count runs on from case to case, so only the difference tells how many keys this
        // case read.
        const std::size_t reads_before = console.reads();
        run();
        EXPECT_EQ(console.keys_left(), 0u);
        ASSERT_EQ(console.reads(), reads_before + 3);  // no patient picker, no question
        const ui::Screen& window = console.seen_at_read(console.reads() - 1);
        EXPECT_NE(window.dump().find("The simulation cannot start with these files:"),
                  std::string::npos)
            << window.dump();
        EXPECT_NE(window.dump().find(c.reason), std::string::npos) << window.dump();
        EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
        EXPECT_TRUE(state.run.simulation_abandoned);
        EXPECT_FALSE(exists("TEMP.COV"));
        EXPECT_FALSE(exists("TEMP.HIS"));
        EXPECT_TRUE(state.output.series.empty());
    }
}

TEST_F(RunDriverTest, FilesTheEditorsWouldNotHaveSavedAreRefusedNamingTheFault) {
    // A WHO file whose HIV+ paths take 1000 percent in one category: refused as soon as it
    // is chosen, the long line broken at a blank inside the centred window.
    state.shell.selected_model = ModelKind::who;
    formats::NaturalHistory who{sim::example::natural_history(ModelKind::who), {}, {}};
    // The indexes match the numbers in the message, group 3 and age group 2, and the 1000 is
    // outside 0..100.
    who.data[3][2].who().path_percent[1] = 1000;
    formats::save_natural_history(folder / "WIDE.AD2", who);
    console.keys({ui::kReturn, 'k'});
    run_scripted([&] { run_driver(context(), "AD2", "PT2"); });
    EXPECT_EQ(console.keys_left(), 0u);
    ASSERT_EQ(console.reads(), 2u);  // no run data picker
    const ui::Screen& paths = console.seen_at_read(1);
    // The broken line takes 72 columns, which centres the text from column 1 + (80 - 72) / 2 = 5.
    // Heading, name, two line parts and the key prompt fill rows 11 to 15.
    EXPECT_EQ(paths.text(5, 11, 45), "The simulation cannot start with these files:");
    EXPECT_EQ(paths.text(5, 12, 9), "WIDE.AD2:");
    EXPECT_EQ(paths.text(5, 13, 72),
              "patient group 3, age group 2: paths from HIV+: every percentage must be ");
    EXPECT_EQ(paths.text(5, 14, 9), "  0..100 ");
    EXPECT_EQ(paths.text(5, 15, 25), "Press any key to continue");
    EXPECT_EQ(paths.cell(3, 10).ch, 0xC9);  // the frame's corner
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
    EXPECT_TRUE(state.run.simulation_abandoned);

    // A patient who starts before the run, the second of the profile.
    state.shell.selected_model = ModelKind::simple;
    // Index 1 is the second patient, which the message calls number 2. "WIDE.AD2" is still in the
    // folder but does not fit the mask "*.AD1".
    known[1].start_time = -1;
    write_all_inputs();
    console.keys({ui::kReturn, ui::kReturn, ui::kReturn, 'k'});
    speaker.tones.clear();
    run();
    EXPECT_EQ(console.keys_left(), 0u);
    const ui::Screen& start = console.seen_at_read(console.reads() - 1);
    // Here the longest line has 66 characters, so the text starts further right, in column 1 + (80
    // - 66) / 2 = 8.
    EXPECT_EQ(start.text(8, 12, 45), "The simulation cannot start with these files:");
    const std::string line = "PEOPLE.PT1: patient number 2: start time -1 is not 0 to 9999 weeks";
    EXPECT_EQ(start.text(8, 13, static_cast<int>(line.size())), line);
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
    EXPECT_FALSE(exists("TEMP.COV"));
    EXPECT_TRUE(state.output.series.empty());
}

TEST_F(RunDriverTest, VisualDisplayShowsEveryPatientAndPausesAtEachStep) {
    write_all_inputs();
    pick_files_and_go_on();
    console.key('N');
    runs_display_family("1", 'Y', 'W');
    leave_output_unsaved();
    ui::Screen last_run_screen;
    // Each display screen replaces the one before, so what is left is the last one shown during
    // the run.
    console.keys_waiting_when([&](const ui::Screen& s) {
        if (s.row_text(1).find("***  AIDS SIMULATION  ***") != std::string::npos) {
            last_run_screen = s;
        }
        return false;
    });
    run();
    EXPECT_EQ(console.keys_left(), 0u);
    ASSERT_FALSE(console.waits().empty());
    for (int ms : console.waits()) {
        EXPECT_EQ(ms, 300);
    }
    // The display replaced the "Run number" line; the last patient's frame was shown.
    EXPECT_EQ(last_run_screen.text(10, 20, 12), " Run number ") << last_run_screen.dump();
    EXPECT_EQ(last_run_screen.text(30, 11, 1), "3");
    EXPECT_TRUE(state.run.visual_display);
}

TEST_F(RunDriverTest, OfferedAnswersComeFromThePreviousRun) {
    write_all_inputs();
    // Values as an earlier run would leave them. The two Returns below accept them, and the
    // lower-case g shows that ask_family takes either case.
    state.run.number_of_runs = 7;
    state.run.visual_display = true;
    pick_files_and_go_on();
    console.key('N').key(ui::kReturn).key(ui::kReturn).key('g');
    leave_output_unsaved();
    console.keys_waiting_when([](const ui::Screen&) { return false; });
    run();
    EXPECT_EQ(state.run.number_of_runs, 7);
    EXPECT_TRUE(state.run.visual_display);
    const ui::Screen* choices = console.first_seen_with(10, 22, "Weibull");
    ASSERT_NE(choices, nullptr);
    // The offered answers stand right after their questions, which are 51 and 62 characters long
    // from column 10: 10 + 51 = 61 and 10 + 62 = 72.
    EXPECT_EQ(choices->text(61, 18, 3), "7  ");
    EXPECT_EQ(choices->text(72, 20, 1), "Y");
}

}  // namespace
}  // namespace shell
