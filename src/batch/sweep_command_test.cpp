// Runs `aidssim sweep` on the demo workspace and holds its files against those of
// `aidssim simulate` run alone on the same rows.

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binary_run.h"
#include "formats/allocation_record.h"
#include "formats/csv.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/resource_table.h"
#include "test_folder.h"

namespace batch {
namespace {

namespace fs = std::filesystem;

// Read in binary so that line endings and data bytes are compared exactly as saved.
std::string text_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The file with its link-file stamp blanked: the two saves may fall in different minutes.
std::string without_stamp(const std::string& text) {
    // Matches the time and date only, including the doubled spaces around them; everything else in
    // the file still has to agree. Static, so the pattern is built once.
    static const std::regex kStamp(R"(at  \d+:\d\d  on  \d+/\d+/\d{4})");
    return std::regex_replace(text, kStamp, "at  (stamp)");
}

// Every test gets its own folder, filled with the demo workspace, and runs the real binary there.
// The names in arguments and scenario files are therefore relative to that folder, and nothing
// carries over from one test to the next.
class SweepTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running without its demo files.
    void SetUp() override { ASSERT_EQ(run({"demo", "."}).exit_code, 0); }

    testsupport::BinaryResult run(const std::vector<std::string>& arguments) const {
        return testsupport::run_binary(folder_.path(), arguments);
    }

    void write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a command reads it. Binary mode keeps the \r\n or \n of the text as given.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    std::vector<std::string> files_in(const std::string& sub) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_ / sub)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator has no fixed order; sorting makes two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    /// The summary's rows without the wall time, which no two runs share.
    std::vector<formats::CsvRecord> summary_without_times(const std::string& file) const {
        std::optional<formats::CsvTable> table =
            formats::parse_csv(text_of(folder_ / file), nullptr);
        EXPECT_TRUE(table.has_value());
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is
        // recorded above and the function leaves by hand.
        if (!table) {
            return {};
        }
        auto& header = table->records.front();
        // Kept as a number and not as an iterator, because the loop erases from the header row
        // too, which would invalidate an iterator into it. The summary must have this column for
        // the erase to be valid.
        auto column = std::find(header.begin(), header.end(), "wall_seconds") - header.begin();
        for (auto& record : table->records) {
            record.erase(record.begin() + column);
        }
        return table->records;
    }

    /// Copies of demo files that their editors would not have saved: a unit cost above
    /// 999.99, a state without its regimes, a path percentage of 1000 and a patient
    /// starting before the run.
    void spoil_copies() const {
        formats::ResourceTable resources = formats::load_resource_table(folder_ / "DEMO.RES");
        // Entry 2 is the "resource 2" of the expected message. The positions spoiled below
        // reappear in the messages in the same way.
        resources.entries[2].unit_cost = 1000;
        formats::save_resource_table(folder_ / "DEAR.RES", resources);
        formats::AllocationRecord allocation =
            formats::load_allocation(folder_ / "DEMO.ST2", formats::ModelKind::who);
        // Empties every percentage of state 4, so they total 0.
        allocation.regime_percent[4] = {};
        formats::save_allocation(folder_ / "OVER.ST2", allocation, formats::ModelKind::who);
        formats::NaturalHistory history =
            formats::load_natural_history(folder_ / "DEMO.AD2", formats::ModelKind::who);
        // Patient group 2, age group 3. Just one value is out of range, so the message has to find
        // that very place.
        history.data[2][3].who().path_percent[1] = 1000;
        formats::save_natural_history(folder_ / "WIDE.AD2", history);
        std::vector<formats::PatientRecord> patients = formats::read_patients(folder_ / "DEMO.PT2");
        patients.back().start_time = -4;
        formats::save_patients(folder_ / "LATE.PT2", patients);
    }

    testsupport::TestFolder folder_;
};

const char* const kScenarios =
    "name,natural_history,run_data,patients,runs,family,arrivals,categories,states,seed,"
    "resources,allocation\r\n"
    "WHO10,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,4,weibull,,,,,DEMO.RES,DEMO.ST2\r\n"
    "SIMPLE5,DEMO.AD1,FIVEYRS.RDT,DEMO.PT1,3,gamma,poisson:4,"
    "\"10,10,10,10,10,10,10,10,5,5,5,5\",\"60,40\",8,,\r\n"
    "CDC10,demo.ad3,TENYEARS.RDT,DEMO.PT3,2,weibull,,,,,demo.res,DEMO.ST3\r\n";

TEST_F(SweepTest, EachScenarioSavesWhatSimulateSavesAlone) {
    write("scen.csv", kScenarios);
    // Three jobs let all the scenarios run side by side. The separate output folder keeps these
    // files apart from those of the lone runs, which save under the same names in the test folder
    // itself.
    auto sweep = run({"sweep", "scen.csv", "--jobs", "3", "--out", "out"});
    ASSERT_EQ(sweep.exit_code, 0) << sweep.err;
    EXPECT_NE(sweep.out.find("3 of 3 scenarios done"), std::string::npos) << sweep.out;

    // The three tables here share one index, in the order of the scenario rows. The options must
    // repeat those of kScenarios exactly, or the files differ for that reason alone.
    const std::vector<std::vector<std::string>> alone = {
        {"simulate", "DEMO.AD2", "TENYEARS.RDT", "DEMO.PT2", "--runs", "4", "--family", "weibull",
         "--save", "WHO10"},
        {"simulate", "DEMO.AD1", "FIVEYRS.RDT", "DEMO.PT1", "--runs", "3", "--family", "gamma",
         "--arrivals", "poisson:4", "--categories", "10,10,10,10,10,10,10,10,5,5,5,5", "--states",
         "60,40", "--seed", "8", "--save", "SIMPLE5"},
        {"simulate", "DEMO.AD3", "TENYEARS.RDT", "DEMO.PT3", "--runs", "2", "--family", "weibull",
         "--save", "CDC10"},
    };
    // The empty entry stands for SIMPLE5, which is not costed, and is skipped below.
    const std::vector<std::vector<std::string>> costed_alone = {
        {"cost", "WHO10.PS2", "DEMO.RES", "DEMO.ST2", "--save", "WHO10"},
        {},
        {"cost", "CDC10.PS3", "DEMO.RES", "DEMO.ST3", "--save", "CDC10"},
    };
    // A simulation saves three files; the costing adds the .CRn and .LAn.
    const std::vector<std::vector<std::string>> files = {
        {"WHO10.PS2", "WHO10.LN2", "WHO10.COV", "WHO10.CR2", "WHO10.LA2"},
        {"SIMPLE5.PS1", "SIMPLE5.LN1", "SIMPLE5.COV"},
        {"CDC10.PS3", "CDC10.LN3", "CDC10.COV", "CDC10.CR3", "CDC10.LA3"}};
    for (std::size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(alone[i].back());
        // The simulation goes first because the cost command reads the .PSn it saves.
        auto simulate = run(alone[i]);
        ASSERT_EQ(simulate.exit_code, 0) << simulate.err;
        if (!costed_alone[i].empty()) {
            auto cost = run(costed_alone[i]);
            ASSERT_EQ(cost.exit_code, 0) << cost.err;
        }
        for (const std::string& file : files[i]) {
            EXPECT_EQ(without_stamp(text_of(folder_ / "out" / file)),
                      without_stamp(text_of(folder_ / file)))
                << file;
        }
    }

    std::vector<formats::CsvRecord> summary = summary_without_times("out/scen.summary.csv");
    // The header and three scenarios, so row 1 is the first scenario, WHO10.
    ASSERT_EQ(summary.size(), 4u);
    const formats::CsvRecord& header = summary[0];
    // An unknown column gives "?", so the checks for an empty cell fail if the column itself is
    // missing.
    auto cell = [&](std::size_t row, const std::string& column) {
        auto it = std::find(header.begin(), header.end(), column);
        return it == header.end() ? std::string("?") : summary[row][it - header.begin()];
    };
    EXPECT_EQ(cell(1, "name"), "WHO10");
    EXPECT_EQ(cell(1, "status"), "ok");
    EXPECT_EQ(cell(2, "seed"), "8");
    EXPECT_EQ(cell(2, "PGL_last"), "");  // a Simple scenario has no PGL
    EXPECT_NE(cell(1, "PGL_last"), "");
    EXPECT_NE(cell(3, "IV_C1_D_terminal_peak_interval"), "");
    EXPECT_NE(cell(3, "deaths_end"), "0");
    EXPECT_NE(cell(1, "all_resources_cost_average"), "");
    EXPECT_EQ(cell(2, "all_resources_cost_average"), "");  // SIMPLE5 is not costed
}

// Each case puts a valid row ahead of the bad one. If rows were checked only as their turn came,
// the valid one would already have run and the output folder would exist.
TEST_F(SweepTest, RefusesABadRowBeforeAnythingRuns) {
    const std::string header =
        "name,natural_history,run_data,patients,runs,family,resources,allocation\n";
    const std::string good = "GOOD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,,\n";
    struct Case {
        std::string row;
        std::string said;
        std::string detail = {};  // said further on in the line
    };
    // Each row differs from a valid one in the cell or pair of cells its message names. Where the
    // message goes on to name a file's path, only the fixed parts before and after it are
    // compared, through said and detail.
    const Case cases[] = {
        {"BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,lognormal,,\n",
         "row 1 (line 3), column family = lognormal: the family is weibull or gamma"},
        {"BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,0,weibull,,\n",
         "row 1 (line 3), column runs = 0: the number of runs is a whole number in 1..200"},
        {"BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,0x2,weibull,,\n",
         "row 1 (line 3), column runs = 0x2: the number of runs is a whole number in 1..200"},
        {"BAD,NOSUCH.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,,\n",
         "row 1 (line 3), column natural_history = NOSUCH.AD2: there is no such file"},
        {"../BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,,\n", "row 1 (line 3), column name"},
        {"GOOD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,,\n",
         "row 1 (line 3), column name = GOOD: row 0 has that name already"},
        {"BAD,DEMO.AD2,DEMO.RES,DEMO.PT2,2,weibull,,\n", "row 1 (line 3), column run_data"},
        {"BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,DEMO.RES,DEMO.ST1\n",
         "row 1 (line 3), column allocation = DEMO.ST1: the model of this scenario takes an "
         "allocation ending in .ST2"},
        {"BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,,DEMO.ST2\n",
         "row 1 (line 3), column resources: a costed scenario names both"},
        {"BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,DEMO.PT2,DEMO.ST2\n",
         "row 1 (line 3), column resources = DEMO.PT2: a resource list ends in .RES"},
        {"BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,DEAR.RES,DEMO.ST2\n",
         "row 1 (line 3), column resources = DEAR.RES: resource 2: the unit cost must be "
         "0..999.99"},
        {"BAD,DEMO.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,DEMO.RES,OVER.ST2\n",
         "row 1 (line 3), column allocation = OVER.ST2: state 4: the regime percentages total "
         "0, not 100"},
        {"BAD,WIDE.AD2,TENYEARS.RDT,DEMO.PT2,2,weibull,,\n",
         "row 1 (line 3), column natural_history = WIDE.AD2: ",
         "WIDE.AD2: patient group 2, age group 3: paths from HIV+: every percentage must be "
         "0..100"},
        {"BAD,DEMO.AD2,TENYEARS.RDT,LATE.PT2,2,weibull,,\n",
         "row 1 (line 3), column patients = LATE.PT2: ",
         ": start time -4 is not 0 to 9999 weeks"},
    };
    // The last cases name DEAR.RES, OVER.ST2, WIDE.AD2 and LATE.PT2, which exist only after this
    // call.
    spoil_copies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        write("bad.csv", header + good + c.row);
        auto sweep = run({"sweep", "bad.csv", "--out", "out"});
        EXPECT_EQ(sweep.exit_code, 2);
        EXPECT_NE(sweep.err.find("aidssim sweep: " + c.said), std::string::npos) << sweep.err;
        // A case without a detail searches for the empty string, which is found in any text, so
        // the check then passes.
        EXPECT_NE(sweep.err.find(c.detail), std::string::npos) << sweep.err;
        // The folder is created only once the whole plan has been accepted, so its absence shows
        // that nothing ran.
        EXPECT_FALSE(fs::exists(folder_ / "out"));
    }
    // A rate is a decimal: strtold would read 0x1p3 as 8.
    write("hex.csv",
          "name,natural_history,run_data,patients,runs,family,arrivals,categories,states\n"
          "H,DEMO.AD1,FIVEYRS.RDT,DEMO.PT1,1,gamma,\"yearly:1,0x1p3,3,4,5\","
          "\"100,0,0,0,0,0,0,0,0,0,0,0\",\"100,0\"\n");
    // The other four rates are plain decimals, so the message has to single out the second.
    auto hex = run({"sweep", "hex.csv", "--out", "out"});
    EXPECT_EQ(hex.exit_code, 2);
    EXPECT_NE(hex.err.find("column arrivals = yearly:1,0x1p3,3,4,5: the rate of year 2 (0x1p3) "
                           "is not a number"),
              std::string::npos)
        << hex.err;
    EXPECT_FALSE(fs::exists(folder_ / "out"));
}

// The folder name holds raw ESC and BEL bytes, which a terminal would obey as a request to set its
// window title. The folder is really created under that name; only the printed path is escaped.
TEST_F(SweepTest, AnOutputFolderNamedWithEscapesIsShownEscaped) {
    write("one.csv",
          "name,natural_history,run_data,patients,runs,family\nS1,DEMO.AD1,FIVEYRS.RDT,DEMO.PT1,1,"
          "gamma\n");
    auto sweep = run({"sweep", "one.csv", "--out", "o\x1b]2;X\x07"});
    ASSERT_EQ(sweep.exit_code, 0) << sweep.err;
    // The doubled backslashes make this the visible text \x1B and \x07, not the bytes themselves.
    EXPECT_NE(sweep.out.find("summary in o\\x1B]2;X\\x07/one.summary.csv"), std::string::npos)
        << sweep.out;
    EXPECT_EQ(sweep.out.find('\x1b'), std::string::npos);
    // Merging prints its path from a separate branch of run_sweep, so both its streams are checked
    // as well.
    auto merged = run({"sweep", "--merge", "o\x1b]2;X\x07"});
    EXPECT_EQ(merged.out.find('\x1b'), std::string::npos) << merged.out << merged.err;
    EXPECT_EQ(merged.err.find('\x1b'), std::string::npos);
}

// One scenario fails while saving, after all rows were accepted. The others must still finish, and
// the exit code is 1, not the 2 of a refused row.
TEST_F(SweepTest, AScenarioThatCannotSaveFailsAloneAndTheExitSaysSo) {
    write("scen.csv", kScenarios);
    fs::create_directories(folder_ / "out" / "WHO10.PS2");  // the save cannot replace it
    auto sweep = run({"sweep", "scen.csv", "--out", "out"});
    EXPECT_EQ(sweep.exit_code, 1);
    EXPECT_NE(sweep.err.find("aidssim sweep: scenario WHO10 (row 0): "), std::string::npos)
        << sweep.err;
    EXPECT_NE(sweep.out.find("2 of 3 scenarios done"), std::string::npos) << sweep.out;
    EXPECT_TRUE(fs::exists(folder_ / "out" / "SIMPLE5.PS1"));
    // The .CR3 comes from the costing, so CDC10 went through both of its steps.
    EXPECT_TRUE(fs::exists(folder_ / "out" / "CDC10.CR3"));
    // The failed save must not leave its other files behind.
    EXPECT_FALSE(fs::exists(folder_ / "out" / "WHO10.LN2"));
    std::vector<formats::CsvRecord> summary = summary_without_times("out/scen.summary.csv");
    ASSERT_EQ(summary.size(), 4u);
    auto status = std::find(summary[0].begin(), summary[0].end(), "status") - summary[0].begin();
    // WHO10 keeps its row in the summary, with the reason in the status cell.
    EXPECT_TRUE(summary[1][status].starts_with("failed: ")) << summary[1][status];
    EXPECT_EQ(summary[2][status], "ok");
}

// Progress is shown only if standard error is a terminal, which it is not when a test captures it,
// so this test has to supply one.
TEST_F(SweepTest, ShowsScenariosDoneOnATerminalUnlessQuiet) {
    write("scen.csv", kScenarios);
    auto on_terminal = [&](const std::string& arguments) {
        std::string command =
            "cd '" + folder_.path().string() + "' && '" + AIDSSIM_BINARY + "' " + arguments;
        // script runs the command on a pseudo-terminal: -q drops its own messages, -e passes on
        // the exit code of the command, which the check below relies on, and -c gives the command.
        // What the terminal showed goes to .screen. The folder path sits inside both kinds of
        // quotes, so it must contain neither.
        std::string shell = "script -qec \"" + command + "\" /dev/null >'" +
                            (folder_ / ".screen").string() + "' </dev/null";
        EXPECT_EQ(std::system(shell.c_str()), 0) << arguments;
        std::string screen = text_of(folder_ / ".screen");
        fs::remove(folder_ / ".screen");
        return screen;
    };
    std::string shown = on_terminal("sweep scen.csv --out out --jobs 2");
    // Only the first and last counts are looked for. The first is shown before any worker starts,
    // and the \r puts each one at the start of the same line.
    for (const char* line : {"\r0 of 3 scenarios done", "\r3 of 3 scenarios done"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << shown;
    }
    // The line is blanked before the report, which stands alone.
    EXPECT_NE(shown.find(" \r3 of 3 scenarios done; summary in"), std::string::npos) << shown;

    for (const char* quiet : {"sweep scen.csv --out out --quiet",
                              "simulate DEMO.AD1 FIVEYRS.RDT DEMO.PT1 --runs 3 --family gamma "
                              "--save Q --quiet"}) {
        std::string screen = on_terminal(quiet);
        // The comma matters: the closing report of the sweep says "done;", which is allowed under
        // --quiet.
        EXPECT_EQ(screen.find(" done,"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("\r0 of "), std::string::npos) << screen;
    }
}

TEST_F(SweepTest, MergedShardsEqualTheWholeSweep) {
    write("scen.csv", kScenarios);
    ASSERT_EQ(run({"sweep", "scen.csv", "--out", "whole", "--jobs", "2"}).exit_code, 0);
    // The higher shard runs first, so the merge cannot rely on the order in which the shards were
    // made.
    for (const char* shard : {"1/2", "0/2"}) {
        auto part = run({"sweep", "scen.csv", "--out", "parts", "--shard", shard});
        ASSERT_EQ(part.exit_code, 0) << part.err;
    }
    // The shards together save every scenario's files; each writes its own summary.
    std::vector<std::string> expected = files_in("whole");
    std::erase(expected, "scen.summary.csv");
    // The folder has 5 files each for WHO10 and CDC10 and 3 for SIMPLE5; with the two shard
    // summaries that makes 15. Appending keeps the list sorted, since lower case letters sort
    // after the capitals of the other names.
    expected.insert(expected.end(), {"scen.shard-0-of-2.csv", "scen.shard-1-of-2.csv"});
    EXPECT_EQ(expected.size(), 15u);
    EXPECT_EQ(files_in("parts"), expected);
    auto merge = run({"sweep", "--merge", "parts"});
    ASSERT_EQ(merge.exit_code, 0) << merge.err;
    // Equal records in equal order: the merge has to bring rows 0 and 2 of one shard and row 1 of
    // the other back into the order of the scenario file.
    EXPECT_EQ(summary_without_times("parts/scen.summary.csv"),
              summary_without_times("whole/scen.summary.csv"));

    // The name of the shard that stays still says "of-2", so the merge can tell that one is gone.
    // The summary merged earlier is still in the folder and must not make up for it.
    fs::remove(folder_ / "parts" / "scen.shard-1-of-2.csv");
    auto missing = run({"sweep", "--merge", "parts"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find("shard 1 of 2 of scen is missing"), std::string::npos)
        << missing.err;
}

}  // namespace
}  // namespace batch
