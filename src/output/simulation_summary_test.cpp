/*
 * Checks the link file at three levels: the composed lines, the wording of the stamp, and the
 * bytes of a file really saved. Most tests start from who_summary(), change the fields they are
 * about and compare lines by position, since the position of a line is part of the format. One
 * test feeds the lines to read_run_figures to show that writer and reader agree. The fixture tests
 * at the end use a scratch folder and cover the order of creating, stamping and writing.
 */
#include "output/simulation_summary.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/text_lines.h"
#include "output/link_text.h"
#include "test_folder.h"

namespace output {
namespace {

using patients::ArrivalRule;
using Lines = std::vector<std::string>;

// Minute 9 shows the zero padding, and a day that differs from the month shows their order.
const SummaryTime kStamp{.year = 1990, .month = 3, .day = 1, .hour = 14, .minute = 9};

// A saved run with the constant rule, the shortest form of the file with a rule sentence: 17 fixed
// lines, that sentence and the total. Tests that change fields rely on the values here, such as 10
// years and 25 runs.
SimulationSummary who_summary() {
    SimulationSummary summary;
    summary.selected_model = formats::ModelKind::who;
    summary.output_saved = true;
    summary.base_name = "RUN1";
    summary.natural_history_file_name = "LONDON.AD2";
    summary.run_data_file_name = "TENYEARS.RDT";
    summary.patient_profile_file_name = "COHORTAB.PT2";
    summary.run_data = {.run_length_years = 10, .collection_interval_weeks = 13};
    summary.distribution_family = formats::DistributionFamily::weibull;
    summary.number_of_runs = 25;
    summary.arrivals.arrival_rule = ArrivalRule::constant;
    summary.arrivals.constant_interval_weeks = 13;
    summary.new_patients = 40;
    return summary;
}

Lines tail_from(const Lines& lines, std::size_t first_line) {
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(first_line - 1), lines.end());
}

TEST(SimulationSummary, SavedOutputLineByLine) {
    const Lines expected = {
        "                         SUMMARY OF SIMULATION RUN",
        "",
        "",
        "    Output filename :-  RUN1.PS2  created at  14:09  on  1/3/1990",
        "",
        "",
        "    Natural History file     :-   LONDON.AD2",
        "    Run Data file            :- TENYEARS.RDT",
        "    Patient Profile file     :- COHORTAB.PT2",
        "",
        "",
        "",
        "",
        "      Duration of run    :- 10 years",
        "      Reporting interval :- 13 week(s)",
        "      Weibull distribution for transition times",
        "      Number of iterations :- 25",
        "      New patients: fixed inter-arrival rate of 13 weeks.",
        "      Total number of new patients = 40",
    };
    EXPECT_EQ(simulation_summary_lines(who_summary(), kStamp), expected);
}

TEST(SimulationSummary, UnsavedOutputGammaAndNamesOfOtherLengths) {
    SimulationSummary summary = who_summary();
    summary.output_saved = false;
    summary.selected_model = formats::ModelKind::cdc;
    summary.natural_history_file_name = "NH.AD3";
    summary.run_data_file_name = "R.RDT";
    // At 17 characters this name exceeds the 12 columns and must come out whole, while the two
    // shorter names are padded on the left.
    summary.patient_profile_file_name = "AVERYLONGNAME.PT3";
    summary.distribution_family = formats::DistributionFamily::gamma;
    summary.run_data = {.run_length_years = 1, .collection_interval_weeks = 1};
    summary.number_of_runs = 200;
    Lines lines = simulation_summary_lines(summary, kStamp);
    // Stops the test here if lines are missing, since the checks below index into the vector.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[3], "    Output from simulation run  at  14:09  on  1/3/1990");
    EXPECT_EQ(lines[6], "    Natural History file     :-       NH.AD3");
    EXPECT_EQ(lines[7], "    Run Data file            :-        R.RDT");
    EXPECT_EQ(lines[8], "    Patient Profile file     :- AVERYLONGNAME.PT3");
    EXPECT_EQ(lines[13], "      Duration of run    :- 1 years");
    EXPECT_EQ(lines[14], "      Reporting interval :- 1 week(s)");
    EXPECT_EQ(lines[15], "      Gamma distribution for transition times");
    EXPECT_EQ(lines[16], "      Number of iterations :- 200");
}

TEST(SimulationSummary, DistributionLineOfEachFamilyKeepsTheRunsReadable) {
    struct Case {
        formats::DistributionFamily family;
        const char* line;
    };
    const Case cases[] = {
        {formats::DistributionFamily::weibull, "      Weibull distribution for transition times"},
        {formats::DistributionFamily::gamma, "      Gamma distribution for transition times"},
        {static_cast<formats::DistributionFamily>(2), ""},  // names no family, but stays a line
    };
    for (const auto& c : cases) {
        SimulationSummary summary = who_summary();
        summary.distribution_family = c.family;
        Lines lines = simulation_summary_lines(summary, kStamp);
        ASSERT_EQ(lines.size(), 19u) << c.line;
        EXPECT_EQ(lines[15], c.line);
        EXPECT_EQ(read_run_figures(lines), (RunFigures{10, 25})) << c.line;
    }
}

TEST(SimulationSummary, NewPatientLinesOfEachSimpleRule) {
    struct Case {
        ArrivalRule rule;
        std::uintmax_t new_patients;
        Lines tail;  // from line 18
    };
    const Case cases[] = {
        {ArrivalRule::constant,
         3,
         {"      New patients: fixed inter-arrival rate of 7 weeks.",
          "      Total number of new patients = 3"}},
        {ArrivalRule::poisson,
         300,
         {"      New patients: variable inter-arrival rate, average  999 weeks.",
          "      Total number of new patients = 300"}},
        {ArrivalRule::none, 0, {"", "      Total number of new patients = 0"}},
    };
    for (const auto& c : cases) {
        SimulationSummary summary = who_summary();
        summary.arrivals.arrival_rule = c.rule;
        // Both intervals are set for every rule, to different numbers, so a sentence that took the
        // wrong field would show 999 for 7 or the reverse.
        summary.arrivals.constant_interval_weeks = 7;
        summary.arrivals.mean_interval_weeks = 999;
        summary.new_patients = c.new_patients;
        EXPECT_EQ(tail_from(simulation_summary_lines(summary, kStamp), 18), c.tail)
            << static_cast<int>(c.rule);
    }
}

// Three years fill part of block 1 only. The 14 empty lines before the total are the one that ends
// block 1, three for each of the four unused blocks, and the one that closes the table.
TEST(SimulationSummary, TimeDependentRuleWithAThreeYearRun) {
    SimulationSummary summary = who_summary();
    summary.run_data = {.run_length_years = 3, .collection_interval_weeks = 4};
    summary.arrivals.arrival_rule = ArrivalRule::time_dependent_poisson;
    summary.arrivals.yearly_arrival_rate[1] = formats::to_real6(12.5L);
    summary.arrivals.yearly_arrival_rate[2] = formats::to_real6(99.99L);
    // Neither 99.99 nor 0.01 is exact in binary, so two decimals must round back to the value
    // typed.
    summary.arrivals.yearly_arrival_rate[3] = formats::to_real6(0.01L);
    summary.arrivals.yearly_arrival_rate[4] = formats::to_real6(50.0L);  // after the run
    summary.new_patients = 112;
    const Lines expected = {
        "      New patients with time-dependent variable inter-arrival rate.",
        "      Average number of new patients per year of simulated time",
        "",
        "   Year 1   Year 2   Year 3",
        "    12.50    99.99     0.01",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "      Total number of new patients = 112",
    };
    EXPECT_EQ(tail_from(simulation_summary_lines(summary, kStamp), 18), expected);
}

// The run of 45 years is longer than the rate table, so the limit here is the table and not the
// run length.
TEST(SimulationSummary, TimeDependentRuleWritesNoYearAfterForty) {
    SimulationSummary summary = who_summary();
    summary.run_data = {.run_length_years = 45, .collection_interval_weeks = 26};
    summary.arrivals.arrival_rule = ArrivalRule::time_dependent_poisson;
    for (int year = 1; year <= 40; ++year) {
        // A quarter is exact in binary, so the expected text does not hang on rounding.
        summary.arrivals.yearly_arrival_rate[year] = formats::to_real6(year + 0.25L);
    }
    Lines table = tail_from(simulation_summary_lines(summary, kStamp), 21);
    // The 15 lines of the table, the empty line after it and the total.
    ASSERT_EQ(table.size(), 15u + 2u);
    EXPECT_EQ(table[0], "   Year 1   Year 2   Year 3   Year 4   Year 5   Year 6   Year 7   Year 8");
    EXPECT_EQ(table[1], "     1.25     2.25     3.25     4.25     5.25     6.25     7.25     8.25");
    EXPECT_EQ(table[2], "");
    // Block 5 starts at index 12, after four blocks of three lines.
    EXPECT_EQ(table[12],
              "  Year 33  Year 34  Year 35  Year 36  Year 37  Year 38  Year 39  Year 40");
    EXPECT_EQ(table[13],
              "    33.25    34.25    35.25    36.25    37.25    38.25    39.25    40.25");
    EXPECT_EQ(table[14], "");
    EXPECT_EQ(table[15], "");
}

// The hours 9 and 0 show that only the minute is padded, and 3 July that the day comes before the
// month.
TEST(SummaryTime, WritesMinutesInTwoDigitsAndTheRestInFull) {
    struct Case {
        SummaryTime time;
        const char* text;
    };
    const Case cases[] = {
        {{.year = 1990, .month = 3, .day = 1, .hour = 14, .minute = 9}, "14:09  on  1/3/1990"},
        {{.year = 1990, .month = 7, .day = 3, .hour = 9, .minute = 5}, "9:05  on  3/7/1990"},
        {{.year = 2026, .month = 12, .day = 31, .hour = 0, .minute = 59}, "0:59  on  31/12/2026"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_summary_time(c.time), c.text);
    }
}

class LinkFileTest : public ::testing::Test {
  protected:
    testsupport::TestFolder scratch_;
    // Refers to the path held by scratch_, which therefore has to be declared first: members are
    // initialised in the order of their declaration.
    const std::filesystem::path& folder_ = scratch_.path();
};

TEST_F(LinkFileTest, WritesCrLfLinesStampedByTheClockOfTheCreatedFile) {
    std::filesystem::path file = folder_ / "RUN1.LN2";
    bool file_was_open = false;
    formats::save_file(simulation_summary_file(file, who_summary(), [&](std::FILE* created) {
        // A position of 0 in an open file shows that the clock runs before anything is written.
        file_was_open = created != nullptr && std::ftell(created) == 0;
        return SummaryTime{.year = 1990, .month = 7, .day = 3, .hour = 9, .minute = 5};
    }));
    EXPECT_TRUE(file_was_open);
    // Raw bytes are read because a reader of lines would hide whether they end in CR LF.
    formats::Bytes bytes = formats::read_whole_file(file);
    std::string text(bytes.begin(), bytes.end());
    const std::string head = std::string(25, ' ') + "SUMMARY OF SIMULATION RUN\r\n\r\n\r\n";
    // The leading CR LF belongs to the line before, so the total is shown to start a line of its
    // own and to end the file.
    const std::string tail = "\r\n      Total number of new patients = 40\r\n";
    // Guards the subtraction below, which would wrap around if the text were shorter than the
    // tail.
    ASSERT_GT(text.size(), head.size() + tail.size());
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(formats::read_text_lines(file)[3],
              "    Output filename :-  RUN1.PS2  created at  9:05  on  3/7/1990");
}

TEST_F(LinkFileTest, CreatedFileTimeIsTheFilesOwnLocalTime) {
    std::filesystem::path file = folder_ / "STAMP.LNK";
    std::FILE* created = std::fopen(file.c_str(), "wb");
    ASSERT_NE(created, nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 90 and 2 mean March 1990.
    local.tm_year = 90;
    local.tm_mon = 2;
    local.tm_mday = 1;
    local.tm_hour = 14;
    local.tm_min = 9;
    // A negative value leaves it to mktime to work out whether summer time applies on that date.
    local.tm_isdst = -1;
    // The first entry is the access time, the second the modification time, which is the one
    // created_file_time reads. mktime takes local time, so the expected text does not depend on
    // the zone of the machine.
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::futimens(::fileno(created), times), 0);
    EXPECT_EQ(format_summary_time(created_file_time(created)), "14:09  on  1/3/1990");
    std::fclose(created);
}

}  // namespace
}  // namespace output
