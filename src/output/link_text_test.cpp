/*
 * Checks that link texts can be read back, mostly by having the real summary writers produce them,
 * so that a change in the layout of either summary shows up here. Damaged texts are made by
 * cutting or replacing lines of such a summary, or by repeating one line. The plausibility check
 * of the run figures is tested apart, with its exact messages.
 */
#include "output/link_text.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "output/cost_summary.h"
#include "output/simulation_summary.h"

namespace output {
namespace {

using Lines = std::vector<std::string>;
using patients::ArrivalRule;

// A fixed time keeps the texts independent of the clock.
const SummaryTime kStamp{.year = 1990, .month = 7, .day = 3, .hour = 9, .minute = 5};

// Only the resource list name varies; the other names are fillers that give the writer a complete
// summary.
Lines cost_link_naming(const std::string& resource_list) {
    CostSummary summary;
    summary.selected_model = formats::ModelKind::simple;
    summary.resource_list_file_name = resource_list;
    summary.allocation_file_name = "ALLOC.ST1";
    summary.patient_state_output_name = "RUN1.PS1";
    return cost_summary_lines(summary, kStamp);
}

TEST(LinkText, ResourceListNameFromLineSevenOfACostLinkText) {
    struct Case {
        const char* written;
        const char* read;
    };
    const Case cases[] = {
        {"LIST.RES", "LIST.RES"},                       // right-aligned behind 4 blanks
        {"ABCDEFGH.RES", "ABCDEFGH.RES"},               // fills the 12 columns
        {"L", "L.RES"},                                 // no extension
        {"london.res", "london.RES"},                   // the extension is always ".RES"
        {"data/LONGLISTNAME.RES", "LONGLISTNAME.RES"},  // written in full, directory dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resource_list_file_of(cost_link_naming(c.written)), c.read) << c.written;
    }
}

TEST(LinkText, NoResourceListNameInAShortOrEmptyLine) {
    EXPECT_EQ(resource_list_file_of(cost_link_naming("")), std::nullopt);
    // Each line here would yield LIST.RES, so it is the count of six that makes the result empty.
    EXPECT_EQ(resource_list_file_of(Lines(6, "    Resource List file       :- LIST.RES")),
              std::nullopt);
    // The line is exactly the 32 characters of the label, the longest that still holds no name.
    EXPECT_EQ(resource_list_file_of(Lines(7, "    Resource List file       :- ")), std::nullopt);
}

SimulationSummary run_of(int years, int runs, ArrivalRule rule) {
    SimulationSummary summary;
    summary.selected_model = formats::ModelKind::cdc;
    summary.natural_history_file_name = "A-B.AD3";  // a "-" before line 13 is not read
    summary.run_data_file_name = "R.RDT";
    summary.patient_profile_file_name = "P.PT3";
    summary.run_data = {.run_length_years = static_cast<std::int16_t>(years),
                        .collection_interval_weeks = 4};
    summary.number_of_runs = runs;
    summary.arrivals.arrival_rule = rule;
    return summary;
}

TEST(LinkText, RunLengthAndRunsReadBackFromEverySummaryShape) {
    struct Case {
        int years;
        int runs;
        ArrivalRule rule;
    };
    // The 45 years are more than a run may have, yet must be read back: the reader does not judge
    // ranges. The arrival rule varies because the figures have to be found whichever rule the
    // summary describes.
    const Case cases[] = {
        {10, 25, ArrivalRule::constant},
        {1, 1, ArrivalRule::none},
        {45, 200, ArrivalRule::time_dependent_poisson},
        {3, 7, ArrivalRule::poisson},
    };
    for (const Case& c : cases) {
        Lines lines = simulation_summary_lines(run_of(c.years, c.runs, c.rule), kStamp);
        EXPECT_EQ(read_run_figures(lines), (RunFigures{c.years, c.runs})) << c.years;
    }
}

TEST(LinkText, RunFiguresOfATextWithoutMarkersOrNumbers) {
    Lines lines = simulation_summary_lines(run_of(10, 25, ArrivalRule::none), kStamp);
    Lines cut(lines.begin(), lines.begin() + 16);  // ends before the number of runs
    EXPECT_EQ(read_run_figures(cut), std::nullopt);
    Lines no_number = lines;
    no_number[13] = "      Duration of run    :- years";
    EXPECT_EQ(read_run_figures(no_number), std::nullopt);
    EXPECT_EQ(read_run_figures(Lines(12, "Run length :- 5")), std::nullopt);
}

TEST(LinkText, RunFiguresARunCouldNotHaveGivenAreNamed) {
    struct Case {
        RunFigures figures;
        int interval_weeks;
        std::optional<std::string> problem;
    };
    // The interval limit depends on both numbers: 10 years are 520 weeks, which make 40 intervals
    // of 13 weeks but 130 of 4 weeks, over the limit of 100. The length 32767 is the largest the
    // reader lets through. The counts 0 and 201 lie just outside the range of runs.
    const Case cases[] = {
        {{10, 20}, 13, std::nullopt},
        {{40, 200}, 26, std::nullopt},
        {{0, 1}, 4, std::nullopt},  // the run data editor takes a run of no years
        {{-3, 20}, 13, "a run of -3 years by 13-week intervals: the run length must be 0 to 40 years"},
        {{32767, 20}, 13,
         "a run of 32767 years by 13-week intervals: the run length must be 0 to 40 years"},
        {{10, 20}, 4,
         "a run of 10 years by 4-week intervals: the run has more than 100 data collection "
         "intervals"},
        {{10, 0}, 13, "0 runs: the number of runs is 1 to 200"},
        {{10, 201}, 13, "201 runs: the number of runs is 1 to 200"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run_figures_problem(c.figures, c.interval_weeks), c.problem)
            << c.figures.run_length_years << " years, " << c.figures.number_of_runs << " runs";
    }
}

}  // namespace
}  // namespace output
