// Runs the real aidssim binary on a saved output made through the record codecs.

#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "batch/command_support.h"
#include "batch/cost_job.h"
#include "binary_run.h"
#include "costing/cost_series.h"
#include "costing_inputs.h"
#include "formats/allocation_record.h"
#include "formats/covariance.h"
#include "formats/file_io.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "test_folder.h"
#include "formats/text_lines.h"

namespace batch {
namespace {

using formats::ModelKind;
using formats::OutputSeriesRecord;
using testsupport::run_binary;

std::vector<std::string> link_lines() {
    return testsupport::simulation_link_lines();
}

// Fixture for the cost tests. GoogleTest builds a new one for each test, so a test starts from
// fresh input files in its own folder. The folder is declared before the inputs and is filled in
// the constructor body, when both members already exist.
class CostCommandTest : public ::testing::Test {
  protected:
    CostCommandTest() {
        // The tests count on this save to leave RUN1.PS2 with its covariance and link files,
        // LIST.RES and ALLOC.ST2 in the folder.
        inputs.save(folder / "");
        // An allocation of another model, there for the cases in which a WHO output must refuse
        // it.
        formats::save_allocation(folder / "ALLOC.ST1", formats::AllocationRecord{},
                                 ModelKind::simple);
    }

    // A valid command line. The refusal cases replace arguments by position, so the order matters:
    // 1 is the output, 2 the resource list, 3 the allocation and 5 the name to save under.
    std::vector<std::string> cost(const std::string& save) const {
        return {"cost", "RUN1.PS2", "LIST.RES", "ALLOC.ST2", "--save", save};
    }

    testsupport::TestFolder folder;
    const testsupport::CostingInputs inputs = testsupport::who_costing_inputs();
    // These are references into inputs, not copies, so inputs has to stay declared above them.
    const std::vector<OutputSeriesRecord>& patients = inputs.patients;
    const formats::CovarianceRecord& covariances = inputs.covariances;
    const formats::ResourceTable& resources = inputs.resources;
    const formats::AllocationRecord& allocation = inputs.allocation;
};

TEST_F(CostCommandTest, SavesThePatientSeriesAndTheCostSeries) {
    testsupport::BinaryResult result = run_binary(folder / "", cost("C1"));
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");

    const std::vector<OutputSeriesRecord> saved = formats::read_output_series(folder / "C1.CR2");
    // Seven patient series and then 44 + 6 cost series make 57. This is an ASSERT because the
    // iterator arithmetic below needs at least seven records.
    ASSERT_EQ(saved.size(), 57u);
    EXPECT_EQ(std::vector<OutputSeriesRecord>(saved.begin(), saved.begin() + 7), patients);
    // The expected costs come from the same costing function, fed with the records in memory. The
    // comparison therefore checks that the command reads, passes on and saves its data unchanged,
    // not that the cost arithmetic is right.
    const std::vector<OutputSeriesRecord> expected =
        costing::cost_series({.model = ModelKind::who,
                              .patient_series = patients,
                              .covariances = covariances,
                              .resources = resources,
                              .allocation = allocation,
                              .run_length_weeks = 260});
    EXPECT_EQ(std::vector<OutputSeriesRecord>(saved.begin() + 7, saved.end()), expected);
    // The last cost series ends at the run length in weeks, which the command has to work out from
    // the years in the link file.
    EXPECT_EQ(saved[56].last_update_time, 260);

    const std::vector<std::string> link = formats::read_text_lines(folder / "C1.LA2");
    // Nine lines belong to the cost summary; the simulation's link lines follow, less six. The sum
    // is unsigned and is taken from left to right, so 20 link lines would give 29 and then 23,
    // with no step below zero.
    ASSERT_EQ(link.size(), 9u + link_lines().size() - 6);
    EXPECT_EQ(link[0], "                   SUMMARY OF COST DATA COLLECTION");
    // The time of creation follows these 40 characters and differs between runs, so the comparison
    // stops before it. The count fits a base name of two characters.
    EXPECT_EQ(link[3].substr(0, 40), "    Output filename :-  C1.CR2  created ");
    EXPECT_EQ(link[6], "    Resource List file       :-     LIST.RES");
    EXPECT_EQ(link[7], "    Resource Allocation file :-    ALLOC.ST2");
    EXPECT_EQ(link[8], "    Patient States file      :-     RUN1.PS2");
    EXPECT_EQ(link[9], "    Natural History file     :-     CITY.AD2");
    EXPECT_EQ(link.back(), "      Total number of new patients = 0");

    // Names are found in any case, as in the program's pickers, and named as on disk.
    result = run_binary(folder / "", {"cost", "run1.ps2", "list.res", "alloc.st2", "--save", "C2"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // The series files can be compared byte for byte because they hold neither the output's name
    // nor the time; the link files hold both.
    EXPECT_EQ(formats::read_whole_file(folder / "C2.CR2"),
              formats::read_whole_file(folder / "C1.CR2"));
    EXPECT_EQ(formats::read_text_lines(folder / "C2.LA2")[8],
              "    Patient States file      :-     RUN1.PS2");
    EXPECT_FALSE(std::filesystem::exists(folder / "TEMP.HIS"));

    // A new family is named in upper case, and its link file says so.
    result = run_binary(folder / "", cost("c3"));
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "C3.CR2"));
    EXPECT_TRUE(std::filesystem::exists(folder / "C3.LA2"));
    // This needs a file system that tells upper from lower case; on another one, c3.CR2 would find
    // C3.CR2 and the check would fail.
    EXPECT_FALSE(std::filesystem::exists(folder / "c3.CR2"));
    EXPECT_EQ(formats::read_text_lines(folder / "C3.LA2")[3].substr(0, 40),
              "    Output filename :-  C3.CR2  created ");
}

// The job finds companion files by the output's base name, so each faulty output is saved under a
// name of its own. The files its check depends on are put beside it, so that the refusal comes
// from the intended fault and not from an earlier check.
TEST_F(CostCommandTest, RefusesWhatTheCostingRefusesWithOneLine) {
    formats::save_output_series(folder / "NOCOV.PS2", patients);
    formats::save_text_lines(folder / "NOCOV.LN2", link_lines());
    // The covariance file is looked for before the link file, so it has to be present for the
    // missing link file to be the one reported.
    formats::save_output_series(folder / "NOLINK.PS2", patients);
    formats::save_covariance(folder / "NOLINK.COV", covariances);
    formats::save_output_series(folder / "BADLINK.PS2", patients);
    formats::save_covariance(folder / "BADLINK.COV", covariances);
    formats::save_text_lines(folder / "BADLINK.LN2", std::vector<std::string>{"short"});
    // Dropping the last record leaves 6 series where the WHO model has 7.
    formats::save_output_series(folder / "SHORT.PS2", std::vector<OutputSeriesRecord>(
                                                          patients.begin(), patients.end() - 1));
    formats::save_covariance(folder / "SHORT.COV", covariances);
    formats::save_text_lines(folder / "SHORT.LN2", link_lines());
    // A CDC output under a WHO output's name.
    formats::save_output_series(folder / "CDC.PS2",
                                std::vector<OutputSeriesRecord>(13, patients.front()));
    formats::save_covariance(folder / "CDC.COV", covariances);
    formats::save_text_lines(folder / "CDC.LN2", link_lines());
    std::vector<std::string> endless = link_lines();
    // Only the duration line changes, so the run figures can still be read and it is their range
    // that is refused, before the years are turned into weeks.
    endless[13] = "      Duration of run    :- 32767 years";
    formats::save_output_series(folder / "ENDLESS.PS2", patients);
    formats::save_covariance(folder / "ENDLESS.COV", covariances);
    formats::save_text_lines(folder / "ENDLESS.LN2", endless);
    std::vector<OutputSeriesRecord> odd = patients;
    // In C++, converting a value outside the range of int is undefined, so the interval has to be
    // refused before it becomes a whole number of weeks.
    odd[0].interval_weeks = 1.7e38L;  // no int holds it
    formats::save_output_series(folder / "ODD.PS2", odd);
    formats::save_covariance(folder / "ODD.COV", covariances);
    formats::save_text_lines(folder / "ODD.LN2", link_lines());
    // Files their editors would not have saved.
    formats::ResourceTable dear = resources;
    // Just above the highest accepted cost, 999.99. The message names the entry by its array
    // index, 14.
    dear.entries[14].unit_cost = 1000;
    formats::save_resource_table(folder / "DEAR.RES", dear);
    formats::AllocationRecord over = allocation;
    // The percentages of a state must total 100; here 100 + 50 gives 150, reported for state 3,
    // the array index.
    over.regime_percent[3] = {{100, 50, 0, 0}};
    formats::save_allocation(folder / "OVER.ST2", over, ModelKind::who);
    // A deviation no run gives, which the costing's six-byte reals cannot hold.
    std::vector<OutputSeriesRecord> crafted = patients;
    // The message counts series from one, so record 2 is reported as series 3, while the interval
    // number is the array index itself.
    crafted[2].std_dev[1] = std::numeric_limits<float>::infinity();
    formats::save_output_series(folder / "NAN.PS2", crafted);
    formats::save_covariance(folder / "NAN.COV", covariances);
    formats::save_text_lines(folder / "NAN.LN2", link_lines());
    formats::save_output_series(folder / "BADCOV.PS2", patients);
    formats::CovarianceRecord crafted_covariances = covariances;
    // A NaN compares false with every number, so a plain range comparison may not notice it. The
    // refusal has to name the covariance file and interval 1.
    crafted_covariances.slots[1][1] = std::numeric_limits<float>::quiet_NaN();
    formats::save_covariance(folder / "BADCOV.COV", crafted_covariances);
    formats::save_text_lines(folder / "BADCOV.LN2", link_lines());

    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string message_part;
    };
    // Changes one argument of an otherwise valid command, so a refusal can be put down to that
    // argument.
    auto replaced = [&](std::size_t position, const std::string& value) {
        std::vector<std::string> arguments = cost("OUT");
        arguments[position] = value;
        return arguments;
    };
    // Exit code 2 stands for options refused before any input is read, such as a wrong extension;
    // 1 stands for files or a disk that will not do. The last three cases spell out the whole
    // command line because they leave arguments out, which a replacement cannot do.
    const Case cases[] = {
        {replaced(1, "NOCOV.PS2"), 1, "there is no covariance file NOCOV.COV beside it"},
        {replaced(1, "NOLINK.PS2"), 1, "there is no link file NOLINK.LN2 beside it"},
        {replaced(1, "BADLINK.PS2"), 1, "gives no run length and number of runs"},
        {replaced(1, "SHORT.PS2"), 1, "SHORT.PS2 holds 6 series; an output of its kind holds 7"},
        {replaced(1, "ODD.PS2"), 1, "Cannot read ODD.PS2: its data collection interval is 1.7"},
        {replaced(1, "ENDLESS.PS2"), 1,
         "ENDLESS.LN2: a run of 32767 years by 4-week intervals: the run length must be 0 to 40 "
         "years"},
        {replaced(1, "CDC.PS2"), 1, "CDC.PS2 holds 13 series; an output of its kind holds 7"},
        {replaced(1, "NOWHERE.PS2"), 1, "Cannot open NOWHERE.PS2: the file does not exist"},
        {replaced(1, "NAN.PS2"), 1, "series 3 holds a standard deviation of inf in interval 1"},
        {replaced(1, "BADCOV.PS2"), 1, "BADCOV.COV: interval 1 holds a covariance of nan"},
        {replaced(1, "RUN1.AD2"), 2, "a patient-state output ends in .PS1, .PS2 or .PS3"},
        {replaced(3, "ALLOC.ST1"), 2,
         "the WHO model takes a resource allocation file ending in .ST2"},
        {replaced(2, "LIST.TXT"), 2, "a resource list ends in .RES"},
        {replaced(2, "DEAR.RES"), 1, "DEAR.RES: resource 14: the unit cost must be 0..999.99"},
        {replaced(3, "OVER.ST2"), 1,
         "OVER.ST2: state 3: the regime percentages total 150, not 100"},
        {replaced(5, "NINECHARS"), 2, "--save NINECHARS"},
        {replaced(5, "NOFOLDER/C"), 2, "there is no folder NOFOLDER"},
        // A file system with no free space at all.
        {replaced(5, "/proc/C1"), 1, "there is not enough space in /proc for the cost output"},
        {{"cost", "RUN1.PS2", "LIST.RES", "ALLOC.ST2"}, 2, "--save is required"},
        {{"cost", "RUN1.PS2", "LIST.RES", "--save", "OUT"}, 2, "give the patient-state output"},
        {{"cost", "RUN1.PS2", "LIST.RES", "ALLOC.ST2", "--save"}, 2, "--save needs a value"},
    };
    for (const Case& c : cases) {
        const testsupport::BinaryResult result = run_binary(folder / "", c.arguments);
        // Without a newline, find gives npos and the whole text is taken. The equality below then
        // fails, as it does for empty output or a second line, so it proves exactly one finished
        // line.
        const std::string line = result.err.substr(0, result.err.find('\n'));
        EXPECT_EQ(result.exit_code, c.exit_code) << line;
        EXPECT_EQ(result.err, line + "\n") << "one line only";
        // A search backwards from position 0 can match only at the start, which makes this a test
        // of the prefix.
        EXPECT_EQ(line.rfind("aidssim cost: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.message_part), std::string::npos)
            << line << "\n  should say: " << c.message_part;
        // A refusal must leave no output behind. The cases share one folder, so a file written by
        // one case would also show up in those after it.
        EXPECT_FALSE(std::filesystem::exists(folder / "OUT.CR2")) << line;
        EXPECT_FALSE(std::filesystem::exists(folder / "OUT.LA2")) << line;
    }
}

// The job as another command runs it: several costings at once, in threads, each saving
// what the command saves.
TEST_F(CostCommandTest, JobsInThreadsSaveWhatTheCommandSaves) {
    // The command's own output is the reference that the threads' files are compared with.
    ASSERT_EQ(run_binary(folder / "", cost("C1")).exit_code, 0);
    const std::string names[] = {"T1", "T2", "T3", "T4"};
    std::vector<std::thread> threads;
    for (const std::string& name : names) {
        // The name is copied into the thread's function; the folder is reached by reference, which
        // holds because the threads are joined before the test ends. The inputs must be valid
        // here, since an exception that leaves a thread's function ends the whole program.
        threads.emplace_back([&, name] {
            // The threads share one current directory, so the paths are given in full, unlike
            // those of the command, which is started in the folder.
            const CostJobOptions options{
                .files = {(folder / "RUN1.PS2").string(), (folder / "LIST.RES").string(),
                          (folder / "ALLOC.ST2").string()},
                .save = (folder / name).string()};
            cost_and_save(read_cost_inputs(options));
        });
    }
    // The files are complete only after the joins, and a thread object destroyed without being
    // joined would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::vector<std::string> command_link = formats::read_text_lines(folder / "C1.LA2");
    for (const std::string& name : names) {
        EXPECT_EQ(formats::read_whole_file(folder / (name + ".CR2")),
                  formats::read_whole_file(folder / "C1.CR2"))
            << name;
        std::vector<std::string> link = formats::read_text_lines(folder / (name + ".LA2"));
        // The loop below indexes both files by the same line number, so a difference in length has
        // to stop the test here.
        ASSERT_EQ(link.size(), command_link.size()) << name;
        for (std::size_t i = 0; i < link.size(); ++i) {
            if (i != 3) {  // the line naming the file and its time
                EXPECT_EQ(link[i], command_link[i]) << name << " line " << i;
            }
        }
        EXPECT_EQ(link[3].substr(0, 40), "    Output filename :-  " + name + ".CR2  created ");
    }

    // The job refuses as the command does, by a CommandError with the command's exit code.
    const CostJobOptions wrong_model{
        .files = {(folder / "RUN1.PS2").string(), (folder / "LIST.RES").string(),
                  (folder / "ALLOC.ST1").string()},
        .save = (folder / "W").string()};
    try {
        // The extension is checked before any file is looked up, so the contents of ALLOC.ST1 play
        // no part. Nothing is saved under W, because only the reading half of the job is called.
        read_cost_inputs(wrong_model);
        ADD_FAILURE() << "an allocation of another model was taken";
    } catch (const CommandError& error) {
        EXPECT_EQ(error.exit_code, kExitBadOptions);
        EXPECT_NE(error.message.find("ending in .ST2"), std::string::npos) << error.message;
    }
}

}  // namespace
}  // namespace batch
