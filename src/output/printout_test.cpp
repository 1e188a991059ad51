/*
 * Checks printed lines and headings against outputs built on the spot. The fixture writes an
 * output whose means give away the position of each record, so a table taken from the wrong record
 * shows a wrong mean. The printout is then cut back into tables of a fixed height, and the tests
 * compare headings, first means and order for the three models, with and without costs. Resource
 * names have to be set in the fixture before the output is written, because the request holds its
 * own copy of the table. The last test asks for headings alone and needs no files.
 */
#include "output/printout.h"

#include <gtest/gtest.h>

#include "formats/cost_output.h"
#include "formats/output_series.h"
#include "test_folder.h"
#include "formats/text_lines.h"

namespace output {
namespace {

using formats::ModelKind;
using Lines = std::vector<std::string>;

/// A table as printed: its two headings and its first mean, which names the record.
struct PrintedTable {
    // Kept with its blanks, since the leading and trailing spaces of a heading are part of what is
    // compared.
    std::string title_line_1;
    std::string title_line_2;
    // The first 12 columns of the MEAN row: the label of 4 and one value 8 wide.
    std::string first_mean;
    bool operator==(const PrintedTable&) const = default;
};

// GoogleTest uses this operator to show both tables when a comparison fails; without it the
// message would give the object's bytes.
std::ostream& operator<<(std::ostream& out, const PrintedTable& table) {
    return out << "{\"" << table.title_line_1 << "\", \"" << table.title_line_2 << "\", "
               << table.first_mean << "}";
}

class PrintoutTest : public ::testing::Test {
  protected:
    /// An output whose record at position p has the mean p + 0.25 in each of its 4
    /// intervals of 13 weeks, and a link text of two lines, the second too long for paper.
    PrintRequest write_output(ModelKind model, bool costing) {
        // The count depends on the model and the kind of output. For the simple model 3 records do
        // for the patient states, while the cost test reads up to position 48 and so needs at
        // least 49.
        const std::size_t count = costing ? formats::cost_output_record_count(model)
                                          : static_cast<std::size_t>(formats::series_count(model));
        std::vector<formats::OutputSeriesRecord> records(count);
        for (std::size_t p = 0; p < count; ++p) {
            records[p].interval_weeks = 13;
            // 52 weeks at 13 weeks an interval give the 4 columns that the TIME row is checked
            // for.
            records[p].last_update_time = 52;
            // Quarters are exact in binary, so the mean prints as .25 without rounding and the
            // part before the point is the position.
            records[p].mean = formats::IntervalValues::filled(static_cast<float>(p) + 0.25f);
        }
        formats::save_output_series(folder / "OUT.HIS", records);
        formats::save_text_lines(folder / "LINK.TXT", kLink);
        return {.model = model,
                .costing = costing,
                .resources = resources,
                .output_file = folder / "OUT.HIS",
                .link_text = folder / "LINK.TXT"};
    }

    /// The link text on paper, then the tables of one row group each, checked for their
    /// blank lines and read back.
    std::vector<PrintedTable> printed(const PrintRequest& request) {
        Lines lines = printout_lines(request);
        EXPECT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], kLink[0]);
        // The line has 92 characters, 32 of label and 60 of x, so the last 12 must be cut.
        EXPECT_EQ(lines[1], kLink[1].substr(0, 80));
        std::vector<PrintedTable> tables;
        constexpr std::size_t kTableLines = 9;  // a blank, 2 headings, 2 blanks, 3 rows, a blank
        // A remainder means that some table is not 9 lines high, and the fixed offsets below would
        // then read the wrong lines.
        EXPECT_EQ((lines.size() - 2) % kTableLines, 0u);
        // Starts after the two link lines. The bound keeps the last offset, at + 8, inside the
        // list even when part of a table is left over.
        for (std::size_t at = 2; at + kTableLines <= lines.size(); at += kTableLines) {
            EXPECT_EQ(lines[at], "");
            // Joined lines equal the empty string only if all three are empty, so one check covers
            // them.
            EXPECT_EQ(lines[at + 3] + lines[at + 4] + lines[at + 8], "");
            EXPECT_EQ(lines[at + 5], "TIME     1       2       3       4  ");
            tables.push_back({lines[at + 1], lines[at + 2], lines[at + 6].substr(0, 12)});
        }
        return tables;
    }

    const Lines kLink = {"SUMMARY", "    Natural History file     :- " + std::string(60, 'x')};
    testsupport::TestFolder folder;
    formats::ResourceTable resources;
};

// Positions count from 0, so the three patient series of the simple model end at 2.25 and no cost
// table may follow. The larger models are checked by their table count and a few headings.
TEST_F(PrintoutTest, APatientStateOutputPrintsItsSummaryAndItsPatientTablesOnly) {
    EXPECT_EQ(printed(write_output(ModelKind::simple, false)),
              (std::vector<PrintedTable>{
                  {"     Number of HIV positive patients ",
                   "                  averaged over  13-week periods ", "MEAN    0.25"},
                  {"     Number of patients with AIDS,  ",
                   "                    averaged over  13-week periods", "MEAN    1.25"},
                  {"  Cumulative number of deaths, ", "           averaged over  13-week periods",
                   "MEAN    2.25"},
              }));

    const std::vector<PrintedTable> who = printed(write_output(ModelKind::who, false));
    // Stops the test on a wrong count, as the indexing below could otherwise run past the end.
    ASSERT_EQ(who.size(), 7u);
    EXPECT_EQ(who[4], (PrintedTable{"         Number of patients with AIDS, (in remission), ",
                                    "                    averaged over  13-week periods",
                                    "MEAN    4.25"}));
    EXPECT_EQ(who[6], (PrintedTable{" Cumulative number of deaths, averaged over  13-week periods",
                                    std::string(24, ' '), "MEAN    6.25"}));

    const std::vector<PrintedTable> cdc = printed(write_output(ModelKind::cdc, false));
    ASSERT_EQ(cdc.size(), 13u);
    EXPECT_EQ(cdc[2], (PrintedTable{"  Number of patients in CDC Group III (PGL), averaged over  "
                                    "13-week periods ",
                                    "", "MEAN    2.25"}));
    EXPECT_EQ(cdc[10], (PrintedTable{"  No. of patients in terminal Group IV D, averaged over  "
                                     "13-week periods",
                                     std::string(19, ' '), "MEAN   10.25"}));
    EXPECT_EQ(cdc[12].first_mean, "MEAN   12.25");
}

// Entry 3, marked "*", and entry 22, which is blank, must leave no table. The resources follow the
// 3 patient series, so entry e is at position e + 2: CLINIC, entry 11, gives 13.25 and AZT, entry
// 21, gives 23.25.
TEST_F(PrintoutTest, ASimpleCostOutputPrintsOnlyTheResourcesThatHaveNames) {
    resources.entries[1].name = "DOCTOR";
    resources.entries[2].name = "NURSE";
    resources.entries[3].name = "*";  // the list's mark of an entry not in use
    resources.entries[11].name = "CLINIC";
    resources.entries[21].name = "AZT";
    resources.entries[22].name = "  ";
    const std::string periods = "        (averaged over  13-week periods) ";
    const std::vector<PrintedTable> tables = printed(write_output(ModelKind::simple, true));
    // Three patient series, two state costs, four named resources, hours for the two named
    // personnel, and four totals.
    ASSERT_EQ(tables.size(), 3u + 2u + 4u + 2u + 4u);
    // The print order is not the order of the records: the state costs at 33 and 34 come before
    // the resources, which start at 3, and the total of Drugs at 47 before that of Facilities at
    // 46.
    EXPECT_EQ(std::vector<PrintedTable>(tables.begin() + 3, tables.end()),
              (std::vector<PrintedTable>{
                  {"Total Cost of all Resources for Patients in State HIV+", "  ", "MEAN   33.25"},
                  {"Total Cost of all Resources for Patients in State AIDS", "  ", "MEAN   34.25"},
                  {"      Total Cost of DOCTOR for all patients", periods, "MEAN    3.25"},
                  {"      Total Cost of NURSE for all patients", periods, "MEAN    4.25"},
                  {"      Total Cost of CLINIC for all patients", periods, "MEAN   13.25"},
                  {"      Total Cost of AZT for all patients", periods, "MEAN   23.25"},
                  {"      Total Hours worked by DOCTOR per week", periods, "MEAN   35.25"},
                  {"      Total Hours worked by NURSE per week", periods, "MEAN   36.25"},
                  {"      Total cost in \x9c of Personnel for all patients", periods, "MEAN   45.25"},
                  {"      Total cost in \x9c of Drugs for all patients", periods, "MEAN   47.25"},
                  {"      Total cost in \x9c of Facilities for all patients", periods,
                   "MEAN   46.25"},
                  {"      Total cost in \x9c of All Resources for all patients", periods,
                   "MEAN   48.25"},
              }));
}

// WARD is entry 12, which is not one of the personnel, so it adds one cost table and no hours.
TEST_F(PrintoutTest, CostTablesOfTheOtherModels) {
    resources.entries[12].name = "WARD";
    const std::vector<PrintedTable> cdc = printed(write_output(ModelKind::cdc, true));
    ASSERT_EQ(cdc.size(), 13u + 12u + 1u + 4u);
    const char* const states[] = {"State II",
                                  "State IIA",
                                  "State III",
                                  "State IV ARC",
                                  "State IV C1 (acute)",
                                  "State IV C1 (remission)",
                                  "State IV D",
                                  "State IV C1 plus D (acute)",
                                  "State IV C1 plus D (remission)",
                                  "Terminal state IV C1",
                                  "Terminal state IV D",
                                  "Terminal state IV C1 plus D"};
    for (int s = 0; s < 12; ++s) {
        SCOPED_TRACE(states[s]);
        // State s is printed as table 13 + s but stored at 43 + s, after 13 patient series and 30
        // resources.
        EXPECT_EQ(cdc[static_cast<std::size_t>(13 + s)],
                  (PrintedTable{std::string("Total Cost in \x9c of all Resources for Patients in ") +
                                    states[s],
                                "  ", "MEAN   " + std::to_string(43 + s) + ".25"}));
    }
    EXPECT_EQ(cdc[25].title_line_1, "      Total Cost in \x9c of WARD for all patients");
    // Entry 12 after 13 patient series: 13 + 12 - 1 = 24.
    EXPECT_EQ(cdc[25].first_mean, "MEAN   24.25");

    const std::vector<PrintedTable> who = printed(write_output(ModelKind::who, true));
    ASSERT_EQ(who.size(), 7u + 6u + 1u + 4u);
    // Table 10 is the fourth state cost, stored at 7 + 30 + 3 = 40.
    EXPECT_EQ(who[10].title_line_1,
              "Total Cost of all Resources for Patients in State AIDS (acute)");
    EXPECT_EQ(who[10].first_mean, "MEAN   40.25");
    EXPECT_EQ(who[13].title_line_1, "      Total Cost of WARD for all patients");
    EXPECT_EQ(who[17].first_mean, "MEAN   56.25");
}

// A single digit gets two blanks of padding where 13 gets one. The front table is a patient series
// and the back one a total, so both wordings are covered.
TEST_F(PrintoutTest, TheIntervalOfTheHeadingsIsThreeColumnsWide) {
    const std::vector<SeriesHeading> tables =
        printed_tables(ModelKind::simple, true, resources, 4.0);
    EXPECT_EQ(tables.front().title_line_2, "                  averaged over   4-week periods ");
    EXPECT_EQ(tables.back().title_line_2, "        (averaged over   4-week periods) ");
}

}  // namespace
}  // namespace output
