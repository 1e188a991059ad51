#include "output/screens/input_information.h"

#include <cstring>

#include <gtest/gtest.h>

#include "output/cost_summary.h"
#include "output/screens/output_screen_parts.h"
#include "output_test_support.h"
#include "output/simulation_summary.h"

namespace output {
namespace {

using patients::ArrivalRule;

int centred_col(const std::string& text) {
    return 1 + (ui::kColumns - static_cast<int>(text.size())) / 2;
}

/// The inside of the frame on a row, for rows that must stay empty.
std::string inside(const ui::Screen& screen, int row) {
    return screen.text(3, row, 76);
}

const std::string kBlankInside(76, ' ');

class InputInformationTest : public OutputScreenTest {
  protected:
    void set_rates() {
        for (int year = 1; year <= patients::kRateYears; ++year) {
            run.arrivals.yearly_arrival_rate[year] = year + 0.25L;
        }
    }
    /// Writes the link texts of the run on show, as a save under RUN1 would.
    void write_link_texts() {
        output_saved = true;
        output.base_name = "RUN1";
        write_output_summary(context, "RUN1.LN2");
        output.simulation_link_text = files.path("RUN1.LN2");
        output.resource_list_file_name = "LIST.RES";
        output.allocation_file_name = "ALLOCATE.ST2";
        output.patient_state_output_name = "RUN1.PS2";
        output_is_costing = true;
        output.base_name = "C1";
        write_output_summary(context, "C1.LA2");
        output.cost_link_text = files.path("C1.LA2");
        output_is_costing = false;
    }
};

TEST_F(InputInformationTest, RunInformationOfEachRuleAndFamily) {
    struct Case {
        ArrivalRule rule;
        formats::DistributionFamily family;
        std::size_t generated;
        const char* row12;
        const char* row15;
    };
    const Case cases[] = {
        {ArrivalRule::constant, formats::DistributionFamily::gamma, 0,
         "Gamma distribution for transition times",
         "New patients: fixed inter-arrival rate of 10 weeks."},
        {ArrivalRule::poisson, formats::DistributionFamily::weibull, 300,
         "Weibull distribution for transition times",
         "New patients: variable inter-arrival rate of 12 weeks."},
        {ArrivalRule::none, static_cast<formats::DistributionFamily>(2), 0, "", ""},
    };
    run.arrivals.mean_interval_weeks = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row15);
        run.arrivals.arrival_rule = c.rule;
        run.distribution_family = c.family;
        files.remove("TEMP.PAT");
        if (c.generated > 0) {
            write_file("TEMP.PAT", formats::Bytes(12 * c.generated, 1));
        }
        ui::ScriptedConsole script(screen, {' '});
        OutputContext here = context_on(script);
        show_run_information(here);
        ASSERT_EQ(script.reads(), 1u);
        const ui::Screen& shown = script.seen_at_read(0);

        EXPECT_TRUE(shows(shown, centred_col("INPUT DATA FILES"), 4, "INPUT DATA FILES"));
        EXPECT_TRUE(shows(shown, 10, 6, "Natural History file     :- LONDON.AD2"));
        EXPECT_TRUE(shows(shown, 10, 7, "Run Data file            :- FIVE.RDT"));
        EXPECT_TRUE(shows(shown, 10, 8, "Patient Profile file     :- COHORT.PT2"));
        EXPECT_EQ(shown.text(10, 12, 69), std::string(c.row12).append(69 - strlen(c.row12), ' '));
        EXPECT_TRUE(shows(shown, 10, 13, "Number of iterations :- 5"));
        EXPECT_EQ(shown.text(10, 15, 69), std::string(c.row15).append(69 - strlen(c.row15), ' '));
        EXPECT_EQ(shown.text(6, 21, 34),
                  "Total number of new patients = " + std::to_string(c.generated) +
                      std::string(c.generated ? 0 : 2, ' '));
        const std::string press = "Press any key to continue";
        EXPECT_EQ(shown.text(centred_col(press), 23, 25), press);
        EXPECT_EQ(shown.cell(10, 6).colour, (ui::TextColour{ui::kRed, ui::kLightGray}));
        EXPECT_EQ(shown.cell(2, 1).ch, 201);
        EXPECT_EQ(shown.cell(79, 25).ch, 188);
    }
}

TEST_F(InputInformationTest, FiveYearTimeDependentRunShowsItsArrivalRates) {
    run.arrivals.arrival_rule = ArrivalRule::time_dependent_poisson;
    set_rates();
    console.keys({' ', ' '});
    show_run_information(context);
    ASSERT_EQ(console.reads(), 2u);

    const ui::Screen& first = console.seen_at_read(0);
    EXPECT_TRUE(
        shows(first, 10, 15, "New patients with time-dependent variable inter-arrival rate."));
    EXPECT_TRUE(shows(first, 10, 19, "Press any key to see arrival rates."));

    const ui::Screen& rates = console.seen_at_read(1);
    const std::string heading = "AVERAGE ANNUAL ARRIVAL RATES";
    EXPECT_EQ(rates.text(centred_col(heading), 3, 28), heading);
    for (int year = 1; year <= 5; ++year) {
        int col = 9 * year - 3;
        EXPECT_EQ(rates.text(col, 5, 6), "Year " + std::to_string(year)) << year;
        EXPECT_EQ(rates.text(col - 3, 6, 8), "    " + std::to_string(year) + ".25") << year;
    }
    EXPECT_EQ(rates.text(51, 5, 28), std::string(28, ' '));  // no year 6
    for (int row = 8; row <= 18; ++row) {
        EXPECT_EQ(inside(rates, row), kBlankInside) << row;
    }
    EXPECT_TRUE(shows(rates, 6, 21, "Total number of new patients = 0"));
    EXPECT_TRUE(
        shows(rates, centred_col("Press any key to continue"), 23, "Press any key to continue"));
}

TEST_F(InputInformationTest, ArrivalRatesStopAtYearForty) {
    run.run_data.run_length_years = 45;
    set_rates();
    show_arrival_rates(context);
    EXPECT_TRUE(shows(screen, 69, 17, "Year 40"));
    EXPECT_TRUE(shows(screen, 66, 18, "   40.25"));
    EXPECT_EQ(screen.text(3, 20, 76), kBlankInside);
}

TEST_F(InputInformationTest, LinkTextOfATimeDependentRunTakesTwoScreens) {
    run.arrivals.arrival_rule = ArrivalRule::time_dependent_poisson;
    set_rates();
    write_link_texts();
    output_saved = true;
    console.keys({' ', ' '});
    show_link_text(context);
    ASSERT_EQ(console.reads(), 2u);

    const ui::Screen& first = console.seen_at_read(0);
    EXPECT_TRUE(shows(first, 3, 3, "                         SUMMARY OF SIMULATION RUN"));
    EXPECT_TRUE(shows(first, 3, 9, "    Natural History file     :-   LONDON.AD2"));
    EXPECT_TRUE(
        shows(first, 3, 20, "      New patients with time-dependent variable inter-arrival rate."));
    EXPECT_EQ(inside(first, 21), kBlankInside);
    EXPECT_TRUE(
        shows(first, centred_col("Press any key to continue"), 24, "Press any key to continue"));

    const ui::Screen& second = console.seen_at_read(1);
    EXPECT_TRUE(
        shows(second, 3, 2, "      Average number of new patients per year of simulated time"));
    EXPECT_EQ(inside(second, 5), kBlankInside);
    EXPECT_TRUE(shows(second, 3, 6, "   Year 1   Year 2"));
    EXPECT_TRUE(shows(second, 3, 7, "     1.25     2.25"));
    EXPECT_EQ(inside(second, 9), kBlankInside);  // the blocks past the run length
    EXPECT_TRUE(shows(second, 3, 22, "      Total number of new patients = 0"));
    EXPECT_TRUE(
        shows(second, centred_col("Press any key to continue"), 24, "Press any key to continue"));
}

TEST_F(InputInformationTest, LinkTextOnOneScreenOrTwo) {
    write_link_texts();
    // A run without the rate table fits on one screen.
    console.key(' ');
    show_link_text(context);
    EXPECT_EQ(console.reads(), 1u);
    EXPECT_EQ(console.seen_at_read(0).text(3, 21, 38), "      Total number of new patients = 0");

    // Its cost link text has 22 lines: the last two go to a second screen.
    output_is_costing = true;
    console.keys({' ', ' '});
    show_link_text(context);
    ASSERT_EQ(console.reads(), 3u);
    const ui::Screen& first = console.seen_at_read(1);
    EXPECT_TRUE(shows(first, 3, 3, "                   SUMMARY OF COST DATA COLLECTION"));
    EXPECT_TRUE(shows(first, 3, 12, "    Natural History file     :-   LONDON.AD2"));
    EXPECT_TRUE(shows(first, 3, 22, "      Number of iterations :- 5   "));
    const ui::Screen& second = console.seen_at_read(2);
    EXPECT_TRUE(shows(second, 3, 2, "      New patients: fixed inter-arrival rate of 10 weeks."));
    EXPECT_TRUE(shows(second, 3, 5, "      Total number of new patients = 0"));
    EXPECT_EQ(inside(second, 3), kBlankInside);
}

TEST_F(InputInformationTest, CostingInformationAroundTheRunLines) {
    run.arrivals.arrival_rule = ArrivalRule::time_dependent_poisson;
    set_rates();
    write_link_texts();
    output_is_costing = true;
    output_saved = false;
    console.keys({' ', ' '});
    show_costing_information(context);
    ASSERT_EQ(console.reads(), 2u);

    const ui::Screen& first = console.seen_at_read(0);
    EXPECT_TRUE(shows(first, centred_col("INPUT DATA FILES"), 2, "INPUT DATA FILES"));
    EXPECT_TRUE(shows(first, 3, 5, "    Natural History file     :-   LONDON.AD2"));
    EXPECT_TRUE(shows(first, 3, 6, "    Run Data file            :-     FIVE.RDT"));
    EXPECT_TRUE(shows(first, 3, 7, "    Patient Profile file     :-   COHORT.PT2"));
    EXPECT_TRUE(shows(first, 7, 8, "Resource List file       :- LIST.RES"));
    EXPECT_TRUE(shows(first, 7, 9, "Resource Allocation file :- ALLOCATE.ST2"));
    EXPECT_TRUE(shows(first, 7, 10, "Patient State file       :- RUN1.PS2"));
    EXPECT_TRUE(shows(first, 3, 14, "      Duration of run    :- 5 "));
    EXPECT_TRUE(shows(first, 3, 17, "      Number of iterations :- 5  "));
    EXPECT_TRUE(
        shows(first, 3, 18, "      New patients with time-dependent variable inter-arrival rate."));
    EXPECT_EQ(inside(first, 19), kBlankInside);
    EXPECT_TRUE(
        shows(first, centred_col("Press any key to continue"), 24, "Press any key to continue"));

    const ui::Screen& second = console.seen_at_read(1);
    EXPECT_TRUE(
        shows(second, 3, 2, "      Average number of new patients per year of simulated time"));
    EXPECT_TRUE(shows(second, 3, 22, "      Total number of new patients = 0"));
}

}  // namespace
}  // namespace output
