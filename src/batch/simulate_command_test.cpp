// Runs the real aidssim binary in a scratch folder on small input files made through the
// record codecs.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "formats/covariance.h"
#include "formats/file_io.h"
#include "formats/natural_history_file.h"
#include "formats/output_series.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"
#include "formats/text_lines.h"
#include "patients/arrival_generation.h"
#include "sim/simulation.h"
#include "binary_run.h"
#include "test_folder.h"

namespace batch {
namespace {

namespace fs = std::filesystem;
using formats::Bytes;
using formats::PatientRecord;

// Builds a natural history in which all twelve group and age cells are filled. Indexes run from 1,
// so slot 0 of each array keeps its default. Nothing here is random, so the SavesTheSeries test
// can call it again and get the same input the binary read from CITY.AD1.
formats::NaturalHistory simple_history() {
    formats::NaturalHistory history;
    for (int g = 1; g <= 4; ++g) {
        for (int a = 1; a <= 3; ++a) {
            formats::NaturalHistoryRecord& record = history.data[g][a];
            // The model data has to be set to the simple kind first, because simple() then hands
            // out a reference into it that the next steps fill in.
            record.model_data = formats::empty_model_data(formats::ModelKind::simple);
            formats::SimpleModelData& data = record.simple();
            // HIV+ to AIDS: some years, a little faster in the older groups; AIDS to death:
            // about a year.
            formats::set_transition_params(data, 1,
                                           {.gamma_r = 2,
                                            .gamma_lamda = 0.04L,
                                            .weibull_alpha = 60.0L - 10 * a,
                                            .weibull_beta = 1.5L});
            formats::set_transition_params(
                data, 2,
                {.gamma_r = 1, .gamma_lamda = 0.08L, .weibull_alpha = 12, .weibull_beta = 1});
            // The durations are the same in every cell, while weibull_alpha falls with age: 60 -
            // 10 * a gives 50, 40 and 30. They are plain input values, not worked out from the
            // parameters above.
            data.durations[1] = {.mean_months = 50, .time_months = 60, .percent_by_time = 50};
            data.durations[2] = {.mean_months = 12, .time_months = 12, .percent_by_time = 60};
        }
    }
    for (int g = 1; g <= 4; ++g) {
        history.patient_group_names[g] = "Group " + std::to_string(g);
    }
    for (int a = 1; a <= 3; ++a) {
        history.age_group_names[a] = "Age " + std::to_string(a);
    }
    return history;
}

// Four patients spread over all four groups, three in state 1 and one already in state 2. Two
// start at week 0, so the first interval has someone in it. Messages count patients from 1, so
// element 1 here is reported as patient number 2. A new vector is returned on each call, so a test
// may spoil its own copy.
std::vector<PatientRecord> known_patients() {
    return {
        {.patient_group = 1, .age_group = 1, .initial_state = 1, .start_time = 0},
        {.patient_group = 2, .age_group = 3, .initial_state = 2, .start_time = 10},
        {.patient_group = 4, .age_group = 2, .initial_state = 1, .start_time = 30},
        {.patient_group = 3, .age_group = 1, .initial_state = 1, .start_time = 0},
    };
}

// Each list has to add up to 100 or the command refuses it: 8 * 10 + 4 * 5 = 100 and 70 + 30 =
// 100. The SavesTheSeries test spells out the same mean interval and percentages in an
// ArrivalSetUp, so a change here has to be made there too.
const std::vector<std::string> kArrivalOptions = {"--arrivals",   "poisson:8",
                                                  "--categories", "10,10,10,10,10,10,10,10,5,5,5,5",
                                                  "--states",     "70,30"};

using Result = testsupport::BinaryResult;

// Gives each test a scratch folder holding one good set of inputs, plus helpers to build a command
// line, run the binary there and look at what it left. GoogleTest makes a new fixture object for
// each test, so no output passes from one test to another; within a test, files from earlier runs
// stay and are often the point.
class SimulateCommandTest : public ::testing::Test {
  protected:
    // Writes the three inputs that simulate() names. Saving again replaces them, which one test
    // uses to undo its own damage by calling SetUp between cases. A run of 5 years at 4 weeks
    // gives 5 * 52 / 4 = 65 intervals, the number several tests expect.
    void SetUp() override {
        formats::save_natural_history(folder_ / "CITY.AD1", simple_history());
        formats::save_run_data(folder_ / "FIVE.RDT",
                               {.run_length_years = 5, .collection_interval_weeks = 4});
        formats::save_patients(folder_ / "COHORT.PT1", known_patients());
    }
    // The binary works inside the scratch folder, so file names in the arguments are relative to
    // it. A failing command is not an error here: the caller checks the exit code and the captured
    // output.
    Result run(const std::vector<std::string>& arguments) const {
        return testsupport::run_binary(folder_, arguments);
    }

    // Takes the first list by value, so the caller's list stays as it was. The extra arguments go
    // at the end, and a repeated option there wins: simulate() gives --family weibull, and adding
    // --family gamma makes a gamma run, as the link file of RUN2 shows.
    static std::vector<std::string> with(std::vector<std::string> arguments,
                                         const std::vector<std::string>& more) {
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // The order matters to the refusal test, which swaps arguments by position: 1 to 3 are the
    // input files, 5 the number of runs, 7 the family and 9 the save name. It also drops the last
    // two to leave out --save, so that pair has to stay at the end.
    std::vector<std::string> simulate(const std::string& save) const {
        return {"simulate", "CITY.AD1", "FIVE.RDT", "COHORT.PT1", "--runs",
                "3",        "--family", "weibull",  "--save",     save};
    }

    Bytes bytes_of(const std::string& name) const {
        return formats::read_whole_file(folder_ / name);
    }

    // A file that cannot be opened gives an empty string rather than an error, so a missing file
    // shows up as a failed text comparison in the caller.
    std::string text_of(const std::string& name) const {
        std::ifstream file(folder_ / name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Lists files, folders and names starting with a dot, but does not go into subfolders. The
    // directory order is unspecified, hence the sort. It goes by character code, so upper case
    // comes before lower case and dup.cov follows FIVE.RDT.
    std::vector<std::string> file_names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The folder object has to be declared before the reference to its path, because members are
    // initialised in the order of their declaration.
    testsupport::TestFolder scratch_;
    const fs::path& folder_ = scratch_.path();
};

// Two runs differing only in the save name must agree byte for byte, so neither the series nor the
// covariances may hold a name or a time. The link file is left out of the comparison since it
// records both.
TEST_F(SimulateCommandTest, SameInputsGiveByteIdenticalOutputs) {
    Result first = run(with(simulate("FIRST"), kArrivalOptions));
    ASSERT_EQ(first.exit_code, 0) << first.err;
    Result second = run(with(simulate("SECOND"), kArrivalOptions));
    ASSERT_EQ(second.exit_code, 0) << second.err;
    // Redirected, a successful run shows no progress, only its report.
    EXPECT_EQ(first.err + second.err, "");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.out.rfind("Wrote FIRST.PS1\n", 0), 0u) << first.out;

    EXPECT_EQ(bytes_of("FIRST.PS1"), bytes_of("SECOND.PS1"));
    EXPECT_EQ(bytes_of("FIRST.COV"), bytes_of("SECOND.COV"));
    // The 3 is for the series of HIV+, AIDS and deaths, not for the three runs; it would stay 3
    // with another --runs value.
    EXPECT_EQ(bytes_of("FIRST.PS1").size(), 3 * formats::kOutputSeriesRecordSize);
    EXPECT_EQ(bytes_of("FIRST.COV").size(), formats::kCovarianceRecordSize);
}

// Seed 7 is the offset start-up seeds with; any other seed gives other runs, the same on
// every repeat.
TEST_F(SimulateCommandTest, TheSeedChoosesTheStreamsAndSevenIsStartUps) {
    // An empty seed stands for a command without --seed. EIGHT and EIGHTTOO share a seed to show
    // that it repeats, and 999 is the highest seed accepted. The files of all five runs stay in
    // the folder under their own names and are compared afterwards.
    for (const auto& [save, seed] : std::vector<std::pair<std::string, std::string>>{
             {"PLAIN", ""}, {"SEVEN", "7"}, {"EIGHT", "8"}, {"EIGHTTOO", "8"}, {"LAST", "999"}}) {
        std::vector<std::string> arguments = with(simulate(save), kArrivalOptions);
        if (!seed.empty()) {
            arguments = with(arguments, {"--seed", seed});
        }
        Result result = run(arguments);
        ASSERT_EQ(result.exit_code, 0) << result.err;
    }
    for (const char* extension : {".PS1", ".COV"}) {
        SCOPED_TRACE(extension);
        auto file = [&](const std::string& save) { return bytes_of(save + extension); };
        EXPECT_EQ(file("SEVEN"), file("PLAIN"));
        EXPECT_EQ(file("EIGHT"), file("EIGHTTOO"));
        EXPECT_NE(file("EIGHT"), file("PLAIN"));
        EXPECT_NE(file("LAST"), file("EIGHT"));
    }
}

// The saved files hold what the engine gives for the first simulation after start-up:
// new patients drawn from freshly seeded streams, then the runs over the known patients
// followed by the generated ones.
// `script` gives the command a terminal of its own and copies what it shows to its output.
TEST_F(SimulateCommandTest, ShowsItsProgressOnATerminal) {
    // Two layers of quoting are needed. The folder and the binary are quoted for the shell that
    // script starts, and the whole command is quoted again for the shell that starts script. The
    // arguments from simulate() hold no spaces or special characters and go in as they are.
    std::string command = "cd " + testsupport::shell_quoted(folder_.string()) + " && " + testsupport::shell_quoted(AIDSSIM_BINARY);
    for (const auto& argument : simulate("SHOWN")) {
        command += " " + argument;
    }
    // With -e, script returns the exit code of the command, so the check for 0 below also covers
    // aidssim itself. -q keeps script's own messages out of the screen text, and its recording
    // goes to /dev/null because the redirected output is what gets read.
    std::string shell = "script -qec " + testsupport::shell_quoted(command) + " /dev/null >" +
                        testsupport::shell_quoted((folder_ / ".screen").string()) + " </dev/null";
    ASSERT_EQ(std::system(shell.c_str()), 0);
    std::string screen = text_of(".screen");
    fs::remove(folder_ / ".screen");
    // Only fixed pieces are looked for, because speed and time left vary from run to run. The
    // count at 0 is looked for without a comma, while those at 1 and 2 must have more text
    // following them.
    for (const char* shown : {"0 of 3 runs done", "1 of 3 runs done, ", "2 of 3 runs done, ",
                              " patient-runs per second, about ", " s left"}) {
        EXPECT_NE(screen.find(shown), std::string::npos) << shown << " not in: " << screen;
    }
    EXPECT_TRUE(fs::exists(folder_ / "SHOWN.PS1"));
}

// Repeats the command's work in this process through the library and expects the same numbers in
// the files. Every setting below has to match the command line and the files written by SetUp, or
// the two sides simulate different things.
TEST_F(SimulateCommandTest, SavesTheSeriesAndCovariancesOfTheFirstSimulation) {
    Result result = run(with(simulate("RUN1"), kArrivalOptions));
    ASSERT_EQ(result.exit_code, 0) << result.err;

    formats::NaturalHistory history = simple_history();
    formats::RunDataRecord run_data{.run_length_years = 5, .collection_interval_weeks = 4};
    patients::ArrivalSetUp arrivals;
    arrivals.arrival_rule = patients::ArrivalRule::poisson;
    arrivals.mean_interval_weeks = 8;
    for (int k = 1; k <= 12; ++k) {
        arrivals.category_percent[k] = k <= 8 ? 10 : 5;
    }
    arrivals.state_percent[1] = 70;
    arrivals.state_percent[2] = 30;
    // One set of streams serves both the drawing of new patients and the runs. Drawing moves the
    // streams on, so doing the two in another order, or giving the simulation fresh streams, would
    // give other results than the binary's.
    sim::RandomStreams streams;
    std::vector<PatientRecord> generated =
        patients::generate_new_patients(arrivals, formats::ModelKind::simple, 5, streams);
    // With no generated patients the comparison would say nothing about arrivals, so the test
    // stops here.
    ASSERT_FALSE(generated.empty());
    std::vector<PatientRecord> known = known_patients();
    // The natural history is passed by address, so history has to stay alive for as long as the
    // simulation uses it.
    sim::Simulation simulation({.model = formats::ModelKind::simple,
                                .natural_history = &history.data,
                                .run_data = run_data,
                                .family = formats::DistributionFamily::weibull,
                                .number_of_runs = 3},
                               streams);
    ASSERT_TRUE(sim::run_simulation(simulation, {.known = known, .generated = generated}));

    std::vector<formats::OutputSeriesRecord> saved =
        formats::read_output_series(folder_ / "RUN1.PS1");
    ASSERT_EQ(saved.size(), 3u);
    // Both sides are compared in their encoded form, that is, in the bytes the file holds. Values
    // that differ only beyond what the format can store count as equal.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(formats::encode_output_series(saved[i]),
                  formats::encode_output_series(simulation.series()[i]))
            << "series " << i + 1;
    }
    EXPECT_EQ(formats::load_covariance(folder_ / "RUN1.COV"), simulation.covariances());
    EXPECT_GT(saved[0].mean[1], 0.0f);  // the cohort is not empty

    std::vector<std::string> link = formats::read_text_lines(folder_ / "RUN1.LN1");
    ASSERT_EQ(link.size(), 19u);
    EXPECT_EQ(link[3].substr(0, 46), "    Output filename :-  RUN1.PS1  created at  ");
    EXPECT_EQ(link[6], "    Natural History file     :-     CITY.AD1");
    EXPECT_EQ(link[7], "    Run Data file            :-     FIVE.RDT");
    EXPECT_EQ(link[8], "    Patient Profile file     :-   COHORT.PT1");
    EXPECT_EQ(link[13], "      Duration of run    :- 5 years");
    EXPECT_EQ(link[14], "      Reporting interval :- 4 week(s)");
    EXPECT_EQ(link[15], "      Weibull distribution for transition times");
    EXPECT_EQ(link[16], "      Number of iterations :- 3");
    EXPECT_EQ(link[17], "      New patients: variable inter-arrival rate, average  8 weeks.");
    EXPECT_EQ(link[18], "      Total number of new patients = " + std::to_string(generated.size()));
}

TEST_F(SimulateCommandTest, ReportsTheFilesWrittenAndEveryStateOfTheLastInterval) {
    Result result = run(with(simulate("REPORT"), kArrivalOptions));
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::vector<formats::OutputSeriesRecord> saved =
        formats::read_output_series(folder_ / "REPORT.PS1");
    ASSERT_EQ(saved.size(), 3u);
    ASSERT_EQ(formats::interval_count(saved[0]), 65);  // 5 years of 4-week intervals
    // The first three lines name the files as series, link, covariances, which is not the order in
    // which they are put in place: the rename test shows link, covariances, series. The last
    // interval starts at week 64 * 4 = 256 and ends at week 65 * 4 = 260.
    std::string expected =
        "Wrote REPORT.PS1\nWrote REPORT.LN1\nWrote REPORT.COV\n"
        "\n"
        "Last interval (65: weeks 256 to 260), over 3 runs:\n"
        "                                      Mean   Std dev\n";
    const char* states[] = {"State HIV+", "State AIDS", "Deaths"};
    // The expected figures come from the saved file, so the report has to agree with it to two
    // decimals. Each row is 2 + 30 + 10 + 10 = 52 characters wide, the width of the heading above.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        expected += fmt::format("  {:<30}{:>10.2f}{:>10.2f}\n", states[i], saved[i].mean[65],
                                saved[i].std_dev[65]);
    }
    EXPECT_EQ(result.out, expected);
    EXPECT_GT(saved[2].mean[65], 0.0f);  // deaths by the end of five years
}

TEST_F(SimulateCommandTest, NamesMatchTheFilesOnDiskWhateverTheirCaseAndNewOnesAreUpperCase) {
    // Three bytes are enough to tell an old file from a new one: the size checks further down fail
    // if either file was left as it was. One name is in upper and one in lower case, so both kinds
    // of match with --save dup are covered.
    const Bytes old = {'o', 'l', 'd'};
    formats::save_whole_file(folder_ / "DUP.PS1", old);
    formats::save_whole_file(folder_ / "dup.cov", old);
    Result result = run({"simulate", "city.ad1", "Five.rdt", "cohort.PT1", "--runs", "3",
                         "--family", "weibull", "--save", "dup"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // One family, the existing files replaced under their own names.
    EXPECT_EQ(file_names(), (std::vector<std::string>{"CITY.AD1", "COHORT.PT1", "DUP.LN1",
                                                      "DUP.PS1", "FIVE.RDT", "dup.cov"}));
    EXPECT_EQ(bytes_of("DUP.PS1").size(), 3 * formats::kOutputSeriesRecordSize);
    EXPECT_EQ(bytes_of("dup.cov").size(), formats::kCovarianceRecordSize);
    std::vector<std::string> link = formats::read_text_lines(folder_ / "DUP.LN1");
    ASSERT_EQ(link.size(), 19u);
    EXPECT_EQ(link[3].substr(0, 45), "    Output filename :-  DUP.PS1  created at  ");
    EXPECT_EQ(link[6], "    Natural History file     :-     CITY.AD1");
    EXPECT_EQ(link[7], "    Run Data file            :-     FIVE.RDT");
    EXPECT_EQ(link[8], "    Patient Profile file     :-   COHORT.PT1");

    // No file called new exists in any case, so there is no name on disk to keep and all three
    // files get upper-case names.
    ASSERT_EQ(run(simulate("new")).exit_code, 0);
    EXPECT_TRUE(fs::exists(folder_ / "NEW.PS1"));
    EXPECT_TRUE(fs::exists(folder_ / "NEW.LN1"));
    EXPECT_TRUE(fs::exists(folder_ / "NEW.COV"));
}

TEST_F(SimulateCommandTest, LeavesTheWorkFilesOfTheFolderAlone) {
    const Bytes sentinel = {'k', 'e', 'e', 'p'};
    for (const char* name : {"TEMP.PAT", "TEMP.COV", "TEMP.LNK", "TEMP.HIS"}) {
        formats::save_whole_file(folder_ / name, sentinel);
    }
    // The yearly rule takes one rate for each of the 5 years of the run. All new patients go to
    // one category and start in state 2, so percentages of 0 are accepted as long as each list
    // adds up to 100.
    Result result = run(
        with(simulate("RUN2"), {"--family", "gamma", "--arrivals", "yearly:1.5,2,30.25,0.01,99.99",
                                "--categories", "0,0,0,0,100,0,0,0,0,0,0,0", "--states", "0,100"}));
    ASSERT_EQ(result.exit_code, 0) << result.err;
    for (const char* name : {"TEMP.PAT", "TEMP.COV", "TEMP.LNK", "TEMP.HIS"}) {
        EXPECT_EQ(bytes_of(name), sentinel) << name;
    }
    EXPECT_EQ(file_names(), (std::vector<std::string>{
                                "CITY.AD1", "COHORT.PT1", "FIVE.RDT", "RUN2.COV", "RUN2.LN1",
                                "RUN2.PS1", "TEMP.COV", "TEMP.HIS", "TEMP.LNK", "TEMP.PAT"}));
    std::vector<std::string> link = formats::read_text_lines(folder_ / "RUN2.LN1");
    // The yearly rule makes the link file longer than the 19 lines of the other runs, as it adds a
    // table of rates. Each column is 9 characters wide with two decimals, so 1.5 appears as 1.50
    // and 30.25 in full.
    ASSERT_EQ(link.size(), 37u);
    EXPECT_EQ(link[15], "      Gamma distribution for transition times");
    EXPECT_EQ(link[17], "      New patients with time-dependent variable inter-arrival rate.");
    EXPECT_EQ(link[20], "   Year 1   Year 2   Year 3   Year 4   Year 5");
    EXPECT_EQ(link[21], "     1.50     2.00    30.25     0.01    99.99");
}

TEST_F(SimulateCommandTest, ASaveFailingBetweenTheFilesLeavesTheOldOutputWhole) {
    ASSERT_EQ(run(simulate("OLD")).exit_code, 0);
    const Bytes old_series = bytes_of("OLD.PS1");
    const Bytes old_link = bytes_of("OLD.LN1");
    // A folder in the way of the covariances, the file between the other two: neither
    // the link file nor the series is replaced.
    fs::remove(folder_ / "OLD.COV");
    // The inner folder keeps OLD.COV from being empty, so it cannot be cleared away as an empty
    // folder could.
    fs::create_directories(folder_ / "OLD.COV" / "inside");
    // The gamma family makes the new results differ from the old ones. With the same family, a
    // replaced file could have the same bytes and the comparisons below would miss it.
    Result failed = run(with(simulate("OLD"), {"--family", "gamma"}));
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_NE(failed.err.find("OLD.COV: it is a folder"), std::string::npos) << failed.err;
    EXPECT_EQ(bytes_of("OLD.PS1"), old_series);
    EXPECT_EQ(bytes_of("OLD.LN1"), old_link);
    // The full listing also shows that no temporary file is left behind after the failure.
    EXPECT_EQ(file_names(), (std::vector<std::string>{"CITY.AD1", "COHORT.PT1", "FIVE.RDT",
                                                      "OLD.COV", "OLD.LN1", "OLD.PS1"}));
}

TEST_F(SimulateCommandTest, AnotherModelsOutputOfTheNameKeepsItsCovariances) {
    // The covariance file has no model digit: OLD.PS3 of another model owns OLD.COV.
    ASSERT_EQ(run(simulate("OLD")).exit_code, 0);
    // Renaming is enough to make this look like the output of another model, because the command
    // goes by the digit in the extension. OLD.COV keeps its name and now belongs to OLD.PS3.
    fs::rename(folder_ / "OLD.PS1", folder_ / "OLD.PS3");
    fs::rename(folder_ / "OLD.LN1", folder_ / "OLD.LN3");
    const Bytes covariances = bytes_of("OLD.COV");
    Result refused = run(simulate("old"));
    EXPECT_EQ(refused.exit_code, 1);
    // The message gives the save name as typed, old, but the files as they are called on disk. The
    // clash is therefore found whatever the case of the letters.
    EXPECT_EQ(refused.err,
              "aidssim simulate: --save old: OLD.PS3 already uses OLD.COV: choose another name\n");
    EXPECT_EQ(bytes_of("OLD.COV"), covariances);
    EXPECT_FALSE(fs::exists(folder_ / "OLD.PS1"));
    EXPECT_EQ(run(simulate("NEW")).exit_code, 0);
}

TEST_F(SimulateCommandTest, AWriteFailingBetweenTheFilesLeavesTheOldOutputWhole) {
    ASSERT_EQ(run(simulate("OLD")).exit_code, 0);
    const Bytes old_series = bytes_of("OLD.PS1");
    const Bytes old_covariances = bytes_of("OLD.COV");
    const Bytes old_link = bytes_of("OLD.LN1");
    ASSERT_LT(old_link.size(), old_covariances.size());
    // The limit used below is the size of the series, so this makes sure that the covariances
    // cannot fit under it. If they could, the run would succeed and the test would check nothing.
    ASSERT_LT(old_series.size(), old_covariances.size());
    // No file may grow beyond the series' size: the link file is written, then the
    // covariances fail as on a full disk, before the series.
    const testsupport::BinaryResult failed = testsupport::run_binary_with_file_limit(
        folder_ / "", with(simulate("OLD"), {"--family", "gamma"}), old_series.size());
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_NE(failed.err.find("OLD.COV"), std::string::npos) << failed.err;
    EXPECT_EQ(bytes_of("OLD.PS1"), old_series);
    EXPECT_EQ(bytes_of("OLD.COV"), old_covariances);
    EXPECT_EQ(bytes_of("OLD.LN1"), old_link);
    EXPECT_EQ(file_names(), (std::vector<std::string>{"CITY.AD1", "COHORT.PT1", "FIVE.RDT",
                                                      "OLD.COV", "OLD.LN1", "OLD.PS1"}));
}

// A rename that fails after others succeeded cannot be undone; the message says which
// files were replaced. The series file's place is made busy by a mount over it, in a mount
// namespace of the test's own; skipped where that is not allowed.
TEST_F(SimulateCommandTest, ARenameFailingAfterOthersNamesTheFilesAlreadyReplaced) {
    // Tries out a mount namespace with a command that does nothing, so a machine that does not
    // allow one skips the test instead of failing it.
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no mount namespace of our own here (unshare -m needs root)";
    }
    ASSERT_EQ(run(simulate("OLD")).exit_code, 0);
    const Bytes old_link = bytes_of("OLD.LN1");
    const Bytes old_series = bytes_of("OLD.PS1");
    std::vector<std::string> arguments = with(simulate("OLD"), {"--family", "gamma"});
    std::string program = testsupport::shell_quoted(AIDSSIM_BINARY);
    for (const std::string& argument : arguments) {
        program += " " + testsupport::shell_quoted(argument);
    }
    // The series file bound onto itself is a mount point, which no rename can replace.
    const std::string script = "mount --bind OLD.PS1 OLD.PS1 || { echo cannot mount; exit 0; }\n" +
                               program + " 2>.err; echo \"exit $?\"\n";
    // The script passes through two shells, so it is quoted as a whole on top of the quoting of
    // each argument inside it. The mount exists only in the namespace and ends with it, so the
    // checks below see the ordinary files.
    const std::string command = "cd " + testsupport::shell_quoted(folder_.string()) +
                                " && unshare -m sh -c " + testsupport::shell_quoted(script) +
                                " >.out";
    // The script ends with an echo or with exit 0, so this status is 0 even when aidssim fails.
    // The exit code of aidssim is read from the text in .out instead.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string out = text_of(".out");
    if (out.starts_with("cannot mount")) {
        GTEST_SKIP() << "cannot mount here";
    }
    EXPECT_EQ(out, "exit 1\n");
    const std::string err = text_of(".err");
    EXPECT_TRUE(err.starts_with("aidssim simulate: Cannot write OLD.PS1: ")) << err;
    EXPECT_TRUE(err.ends_with("; already replaced: OLD.LN1, OLD.COV\n")) << err;  // in order
    EXPECT_NE(bytes_of("OLD.LN1"), old_link);  // the gamma run's link file
    EXPECT_EQ(bytes_of("OLD.PS1"), old_series);
    // file_names() also lists names starting with a dot, so the test's own two files have to go
    // before the folder is compared.
    fs::remove(folder_ / ".out");
    fs::remove(folder_ / ".err");
    EXPECT_EQ(file_names(), (std::vector<std::string>{"CITY.AD1", "COHORT.PT1", "FIVE.RDT",
                                                      "OLD.COV", "OLD.LN1", "OLD.PS1"}));
}

TEST_F(SimulateCommandTest, RefusesBadInputWithOneLineAndWritesNothing) {
    formats::save_whole_file(folder_ / "SHORT.AD1", Bytes(6683, 0));
    formats::save_whole_file(folder_ / "SHORT.RDT", Bytes(3, 0));
    formats::save_whole_file(folder_ / "CITY.RES", Bytes(1110, 0));
    formats::save_run_data(folder_ / "THREE.RDT",
                           {.run_length_years = 5, .collection_interval_weeks = 3});
    // A default record has patient group 0, which is outside 1 to 4. The record can be saved, so
    // it is the command that has to refuse it on reading.
    formats::save_patients(folder_ / "BLANK.PT1", {PatientRecord{}});
    // Only one cell is spoiled, group 2 with age 3, through a Weibull beta of 0. The command
    // therefore has to check every cell and not just the first.
    formats::NaturalHistory flat = simple_history();
    formats::set_transition_params(
        flat.data[2][3].simple(), 1,
        {.gamma_r = 2, .gamma_lamda = 0.04L, .weibull_alpha = 50, .weibull_beta = 0});
    formats::save_natural_history(folder_ / "FLAT.AD1", flat);

    // Exit code 2 goes with arguments that cannot be used as given, and 1 with a named file that
    // is missing or whose contents are refused. message_part is matched anywhere in the line, so
    // the cases do not fix the full wording.
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string message_part;
    };
    const std::vector<std::string> base = simulate("OUT");
    // Changes one argument in a copy of base; the positions are those of the list in simulate().
    auto replaced = [&](std::size_t position, const std::string& value) {
        std::vector<std::string> arguments = base;
        arguments[position] = value;
        return arguments;
    };
    const std::vector<std::string> no_save(base.begin(), base.end() - 2);
    // Where a command line has more than one fault, the expected message also fixes which check
    // comes first: weekly:13 lacks --categories too, yet the unknown rule is what gets reported.
    // In the case with 50,49 the percentages add up to 99, one short.
    const Case cases[] = {
        {replaced(1, "CITY.NH1"), 2, "ends in .AD1, .AD2 or .AD3"},
        {replaced(3, "COHORT.PT2"), 2,
         "the Simple model takes a patient profile file ending in .PT1"},
        {replaced(1, "NOWHERE.AD1"), 1, "NOWHERE.AD1: the file does not exist"},
        {replaced(1, "SHORT.AD1"), 1, "shorter"},
        {replaced(2, "SHORT.RDT"), 1, "shorter"},
        {replaced(2, "COHORT.PT1"), 2, "COHORT.PT1: not a run data file"},
        {replaced(2, "CITY.RES"), 2, "CITY.RES: not a run data file"},
        {replaced(2, "THREE.RDT"), 1, "THREE.RDT"},
        {replaced(1, "FLAT.AD1"), 1, "FLAT.AD1: "},
        {replaced(3, "BLANK.PT1"), 1, "patient number 1: patient group 0 is not 1 to 4"},
        {replaced(5, "0"), 2, "--runs 0"},
        {replaced(5, "201"), 2, "--runs 201"},
        {replaced(5, "3x"), 2, "--runs 3x"},
        {replaced(7, "normal"), 2, "--family normal"},
        {replaced(9, "NINECHARS"), 2, "--save NINECHARS"},
        {replaced(9, "temp"), 2, "--save temp: TEMP is the name of the program's work files"},
        {replaced(9, "NOFOLDER/RUN"), 2, "there is no folder NOFOLDER"},
        {no_save, 2, "--save is required"},
        {with(base, {"--bogus"}), 2, "unexpected argument --bogus"},
        {with(base, {"EXTRA.PT1"}), 2, "give the natural history, run data and patient"},
        {with(base, {"--arrivals", "constant:0", "--categories", "100,0,0,0,0,0,0,0,0,0,0,0",
                     "--states", "100,0"}),
         2, "constant:0"},
        {with(base, {"--arrivals", "constant:13"}), 2, "needs --categories"},
        {with(base, {"--arrivals", "weekly:13"}), 2, "the rule is none"},
        {with(base, {"--arrivals", "constant:13", "--categories", "50,49,0,0,0,0,0,0,0,0,0,0",
                     "--states", "100,0"}),
         2, "the 12 percentages do not add up to 100 (they add up to 99)"},
        {with(base, {"--arrivals", "constant:13", "--categories", "100,0,0,0,0,0,0,0,0,0,0,0",
                     "--states", "60,30,10"}),
         2, "2 percentages are needed, 3 given"},
        {with(base, {"--arrivals", "yearly:1,2,3", "--categories", "100,0,0,0,0,0,0,0,0,0,0,0",
                     "--states", "100,0"}),
         2, "3 yearly rates given, the run of 5 years takes 5"},
        {with(base, {"--arrivals", "yearly:1,2,3,0,5", "--categories", "100,0,0,0,0,0,0,0,0,0,0,0",
                     "--states", "100,0"}),
         2, "the rate of year 4 (0)"},
        // Decimals only: strtold would read these as 8, 16 and 2.
        {with(base, {"--arrivals", "yearly:1,0x1p3,3,4,5", "--categories",
                     "100,0,0,0,0,0,0,0,0,0,0,0", "--states", "100,0"}),
         2, "the rate of year 2 (0x1p3) is not a number"},
        {with(base, {"--arrivals", "yearly:1,2,0x10,4,5", "--categories",
                     "100,0,0,0,0,0,0,0,0,0,0,0", "--states", "100,0"}),
         2, "the rate of year 3 (0x10) is not a number"},
        {with(base, {"--arrivals", "constant:0x2"}), 2, "--arrivals constant:0x2"},
        {with(base, {"--seed", "0x10"}), 2, "--seed 0x10: the seed is a whole number"},
        {with(base, {"--categories", "100,0,0,0,0,0,0,0,0,0,0,0"}), 2, "give --arrivals too"},
        {with(base, {"--seed", "0"}), 2, "--seed 0: the seed is a whole number in 1..999"},
        {with(base, {"--seed", "1000"}), 2, "--seed 1000: the seed is a whole number in 1..999"},
        {with(base, {"--seed", "7.5"}), 2, "--seed 7.5: the seed is a whole number"},
        {with(base, {"--seed", "-3"}), 2, "--seed -3: the seed is a whole number"},
    };
    // Taken once the spoiled inputs exist, so they count as part of the folder. All cases share
    // this folder, and a stray output file would make its own case and all later ones fail.
    const std::vector<std::string> inputs = file_names();
    for (const auto& c : cases) {
        Result result = run(c.arguments);
        // Without a line break, find gives npos and line becomes the whole text; adding a break
        // then makes the comparison fail. So no message, a message without its line break and a
        // message of two lines are all caught.
        std::string line = result.err.substr(0, result.err.find('\n'));
        EXPECT_EQ(result.exit_code, c.exit_code) << line;
        EXPECT_EQ(result.err, line + "\n") << "one line only";
        EXPECT_EQ(line.rfind("aidssim simulate: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.message_part), std::string::npos)
            << line << "\n  should say: " << c.message_part;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(file_names(), inputs) << line;
    }
}

TEST_F(SimulateCommandTest, RefusesFilesTheEditorsWouldNotHaveLeftNamingWhatIsWrong) {
    struct Case {
        const char* name;
        // Overwrites one of the good inputs in the given folder with a version holding a single
        // bad value.
        std::function<void(const fs::path&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"negative start time",
         [](const fs::path& folder) {
             std::vector<PatientRecord> patients = known_patients();
             patients[1].start_time = -1;
             formats::save_patients(folder / "COHORT.PT1", patients);
         },
         "COHORT.PT1: patient number 2: start time -1 is not 0 to 9999 weeks"},
        {"initial state of another model",
         [](const fs::path& folder) {
             std::vector<PatientRecord> patients = known_patients();
             patients[3].initial_state = 5;
             formats::save_patients(folder / "COHORT.PT1", patients);
         },
         "COHORT.PT1: patient number 4: initial state 5 is not 1 to 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the good inputs back, because the case before has overwritten COHORT.PT1. Without
        // this, a case that spoils another file would still meet the earlier fault.
        SetUp();
        c.spoil(folder_ / "");
        Result refused = run(simulate("OUT"));
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(folder_ / "OUT.PS1"));
    }
}

TEST_F(SimulateCommandTest, PatientRunsEndingWithErrorsFailTheJobButKeepAWholeSeries) {
    // A rate near 0 gives times no six-byte real holds: every patient of category (1, 1)
    // ends with an error, in each of the 3 runs.
    formats::NaturalHistory history = simple_history();
    // Of the known patients only the first is in category (1, 1), and the command below asks for
    // no arrivals. One patient in each of 3 runs gives the 3 patient-runs in the message. The
    // gamma family is needed, since a Weibull run does not draw its times from this value.
    history.data[1][1].simple().gamma_params[2] = 1e-38L;
    formats::save_natural_history(folder_ / "CITY.AD1", history);
    Result result = run(with(simulate("ERR"), {"--family", "gamma"}));
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("3 patient-run(s) ended with errors"), std::string::npos)
        << result.err;
    // The output is kept, and its series cover the five years: 65 intervals of 4 weeks.
    const std::vector<formats::OutputSeriesRecord> series =
        formats::read_output_series(folder_ / "ERR.PS1");
    ASSERT_EQ(series.size(), 3u);
    for (const formats::OutputSeriesRecord& s : series) {
        EXPECT_EQ(formats::interval_count(s), 65);
    }
}

TEST_F(SimulateCommandTest, NamesWithControlBytesAreShownEscaped) {
    // The bytes are ESC, ]0;, a text and BEL, which many terminals take as an order to change the
    // window title. No such file exists, so the error message has to show the name, with each
    // control byte written out as \x and two hex digits.
    const std::string hostile = "\x1b]0;owned\x07";
    Result missing = run({"simulate", hostile + ".AD1", "FIVE.RDT", "COHORT.PT1", "--runs", "1",
                          "--family", "weibull", "--save", "OUT"});
    EXPECT_NE(missing.exit_code, 0);
    EXPECT_NE(missing.err.find("\\x1B]0;owned\\x07.AD1"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(missing.err.find('\x07'), std::string::npos);
}

}  // namespace
}  // namespace batch
