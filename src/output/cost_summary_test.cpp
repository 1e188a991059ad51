/*
 * Checks the cost link text line by line and then its way to disk. A WHO costing built on a
 * generated run summary is the common input, and a fixed stamp makes the expected text
 * predictable. The last two tests save into a test folder with clocks of their own, one that
 * returns the stamp and one that throws.
 */
#include "output/cost_summary.h"

#include <gtest/gtest.h>

#include "test_folder.h"
#include "formats/text_lines.h"
#include "output/simulation_summary.h"

namespace output {
namespace {

using Lines = std::vector<std::string>;

// Values that show the format: the minute is padded (14:09), the date is not, and the day comes
// before the month (1/3/1990).
const SummaryTime kStamp{.year = 1990, .month = 3, .day = 1, .hour = 14, .minute = 9};

// Taken from the real summary writer instead of typed in, so the tests follow its line count when
// that changes.
Lines run_link_lines() {
    SimulationSummary run;
    run.selected_model = formats::ModelKind::who;
    run.output_saved = true;
    run.base_name = "RUN1";
    run.natural_history_file_name = "LONDON.AD2";
    run.run_data_file_name = "TEN.RDT";
    run.patient_profile_file_name = "COHORT.PT2";
    run.run_data = {.run_length_years = 3, .collection_interval_weeks = 4};
    run.number_of_runs = 5;
    run.arrivals.arrival_rule = patients::ArrivalRule::time_dependent_poisson;
    run.new_patients = 300;
    return simulation_summary_lines(run, SummaryTime{1989, 12, 31, 23, 59});
}

CostSummary who_costing() {
    CostSummary summary;
    summary.selected_model = formats::ModelKind::who;
    summary.output_saved = true;
    summary.base_name = "C1";
    summary.resource_list_file_name = "LIST.RES";
    summary.allocation_file_name = "ALLOCATE.ST2";
    summary.patient_state_output_name = "RUN1.PS2";
    summary.simulation_link_lines = run_link_lines();
    return summary;
}

TEST(CostSummary, HeadingAndFileNamesLineByLine) {
    const Lines expected = {
        "                   SUMMARY OF COST DATA COLLECTION",
        "",
        "",
        "    Output filename :-  C1.CR2  created at  14:09  on  1/3/1990",
        "",
        "",
        "    Resource List file       :-     LIST.RES",
        "    Resource Allocation file :- ALLOCATE.ST2",
        "    Patient States file      :-     RUN1.PS2",
    };
    Lines lines = cost_summary_lines(who_costing(), kStamp);
    ASSERT_GE(lines.size(), expected.size());
    // Nine lines are the cost summary's own part; what follows belongs to the repeated run summary
    // and is tested separately.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9), expected);
}

TEST(CostSummary, UnsavedOutputLine) {
    CostSummary summary = who_costing();
    summary.output_saved = false;
    // Index 3 is the output line, after the heading and two blank lines.
    EXPECT_EQ(cost_summary_lines(summary, kStamp)[3],
              "    Output from data collection created at  14:09  on  1/3/1990");
}

TEST(CostSummary, RepeatsTheRunSummaryFromItsNaturalHistoryLine) {
    Lines run = run_link_lines();
    Lines lines = cost_summary_lines(who_costing(), kStamp);
    // Nine own lines plus the run summary without its first six. The next checks pin both ends of
    // the repeated part, so a start that is off by one fails here.
    ASSERT_EQ(lines.size(), 9 + run.size() - 6);
    EXPECT_EQ(lines[9], "    Natural History file     :-   LONDON.AD2");
    EXPECT_EQ(Lines(lines.begin() + 9, lines.end()), Lines(run.begin() + 6, run.end()));
    EXPECT_EQ(lines.back(), "      Total number of new patients = 300");
}

TEST(CostSummary, WrittenAsCrLfLinesStampedByTheCreatedFile) {
    testsupport::TestFolder folder;
    std::filesystem::path file = folder / "C1.LA2";
    bool stamped_open_file = false;
    formats::save_file(cost_summary_file(file, who_costing(), [&](std::FILE* created) {
        // A position of 0 in an open file means that the clock is asked before any text is
        // written, which it must be, since the text contains the time.
        stamped_open_file = created != nullptr && std::ftell(created) == 0;
        return kStamp;
    }));
    EXPECT_TRUE(stamped_open_file);
    EXPECT_EQ(formats::read_whole_file(file),
              formats::encode_text_lines(cost_summary_lines(who_costing(), kStamp)));
}

TEST(CostSummary, AFailingClockLeavesNoFileAndNamesIt) {
    testsupport::TestFolder folder;
    std::filesystem::path file = folder / "C1.LA2";
    testsupport::expect_file_error(
        [&] {
            // The clock fails when the file is being created. The save has to report that file
            // together with the clock's reason, and must not leave an unfinished file behind.
            formats::save_file(cost_summary_file(file, who_costing(), [](std::FILE*) -> SummaryTime {
                throw formats::FileError("", "read the date of", "no clock");
            }));
        },
        file, "no clock");
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace output
