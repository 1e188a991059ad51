/*
 * Pins down the page layout that series_table_pages gives for both media. Each test builds a
 * record with series(), renders it, and compares whole lines of text or, through intervals(), the
 * numbers printed on the TIME lines. Between them the cases cover the page break, the number
 * format that follows the largest mean, the wide rows of six, and the blank lines that differ
 * between screen and paper. Expected paper lines are often taken from the screen page, which
 * checks that both media share that text.
 */
#include "output/series_table.h"

#include <string>

#include <gtest/gtest.h>

namespace output {
namespace {

using formats::OutputSeriesRecord;

/// A series of `n` intervals of 4 weeks whose mean of interval k is `mean(k)`.
template <typename Mean>
OutputSeriesRecord series(int n, Mean mean, float sd = 0.25f) {
    OutputSeriesRecord record;
    record.interval_weeks = 4;
    // The count of intervals shown follows from this time divided by the interval length: 4 * 91 =
    // 364 weeks over 4 gives 91 intervals, and 0 gives none.
    record.last_update_time = 4 * n;
    // Slots beyond `n` are filled as well, so a table that ran past the last update would print
    // plausible numbers and fail the line comparisons. Intervals count from 1, so slot 0 is left
    // alone.
    for (int k = 1; k <= formats::kMaxIntervals; ++k) {
        record.mean[static_cast<std::size_t>(k)] = mean(k);
        record.std_dev[static_cast<std::size_t>(k)] = sd;
    }
    record.title_line_1 = "first heading";
    record.title_line_2 = "second heading";
    return record;
}

std::vector<std::string> texts(const TablePage& page) {
    std::vector<std::string> out;
    for (const TableLine& line : page) {
        out.push_back(line.text);
    }
    return out;
}

/// The interval numbers of the "TIME" lines of a page, in order.
std::vector<int> intervals(const TablePage& page) {
    std::vector<int> out;
    for (const TableLine& line : page) {
        if (line.kind == TableLineKind::time) {
            // Starts behind the four letters of "TIME". stoi skips leading blanks and counts them
            // in `used`: for "TIME    91  " it consumes 6 characters, which moves `at` from 4 to
            // 10.
            std::size_t at = 4;
            while (at < line.text.size()) {
                std::size_t used = 0;
                out.push_back(std::stoi(line.text.substr(at), &used));
                at += used;
                // Behind the last number only blanks remain, so this gives npos and ends the loop;
                // stoi would throw on a string of blanks.
                at = line.text.find_first_not_of(' ', at);
            }
        }
    }
    return out;
}

std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int k = first; k <= last; ++k) {
        out.push_back(k);
    }
    return out;
}

// A full page holds 7 rows of 9, so 63 intervals; the other 28 make three full rows and one single
// interval.
TEST(SeriesTable, SevenYearsOfFourWeeksPageAfterSixtyThreeIntervals) {
    OutputSeriesRecord record = series(91, [](int k) { return static_cast<float>(k); });
    for (TableMedium medium : {TableMedium::screen, TableMedium::printer}) {
        std::vector<TablePage> pages = series_table_pages(record, medium);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(intervals(pages[0]), range(1, 63));
        EXPECT_EQ(intervals(pages[1]), range(64, 91));
    }
    std::vector<TablePage> screen = series_table_pages(record, TableMedium::screen);
    ASSERT_EQ(screen[0].size(), 24u);  // three heading lines and 7 row groups fill rows 1..24
    ASSERT_EQ(screen[1].size(), 15u);  // 3 full row groups, then interval 91 alone
    // Index 12 is 3 heading lines plus 3 row groups of 3 lines, the start of the fourth group.
    EXPECT_EQ(screen[1][12].text, "TIME    91  ");
    EXPECT_EQ(screen[1][13].text, "MEAN   91.00  ");
    EXPECT_EQ(screen[1][14].text, "SD      0.25  ");
}

// The largest mean sets the decimals of the whole table: 998.5 still prints with two, 999 turns
// means and deviations into whole numbers (0.25 becomes 0), and 999999 is the last value that
// keeps the narrow cells.
TEST(SeriesTable, NarrowRowsAndTheirDecimals) {
    struct Case {
        float peak;
        const char* mean;
        const char* sd;
    };
    const Case cases[] = {
        {998.5f, "MEAN    1.00    2.00  998.50", "SD      0.25    0.25    0.25"},
        {999.0f, "MEAN       1       2     999", "SD         0       0       0"},
        {999999.0f, "MEAN       1       2  999999", "SD         0       0       0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peak);
        OutputSeriesRecord record =
            series(3, [&](int k) { return k == 3 ? c.peak : static_cast<float>(k); });
        TablePage page = series_table_pages(record, TableMedium::screen).at(0);
        // Three intervals leave the only row part-filled, and such a row gets one more blank line
        // before it: 3 + 1 + 3 = 7.
        ASSERT_EQ(page.size(), 7u);
        // The label, a gap of 2 and three cells of 6 with 2 blanks after each make 30 characters;
        // 28 leaves off the final blanks.
        EXPECT_EQ(page[5].text.substr(0, 28), c.mean);
        EXPECT_EQ(page[6].text.substr(0, 28), c.sd);
    }
}

TEST(SeriesTable, AMeanAboveAMillionGoesSixToARowWithDeviationsWholeOnPaper) {
    OutputSeriesRecord record =
        series(7, [](int k) { return k == 2 ? 1234567.0f : 1000.5f * k; }, 12.345f);
    TablePage screen = series_table_pages(record, TableMedium::screen).at(0);
    ASSERT_EQ(screen.size(), 3u + 6u);
    EXPECT_EQ(screen[3].text, "TIME        1          2          3          4          5          6  ");
    // The mean 1000.5 must print as 1001; an exact half rounded to even would give 1000.
    EXPECT_EQ(screen[4].text.substr(0, 28), "MEAN       1001    1234567  ");
    EXPECT_EQ(screen[5].text.substr(0, 28), "SD        12.35      12.35  ");
    EXPECT_EQ(screen[6].text, "TIME        7  ");

    TablePage paper = series_table_pages(record, TableMedium::printer).at(0);
    // Paper puts a blank line after each wide row and prints the deviation 12.345 as 12, where the
    // screen shows 12.35.
    EXPECT_EQ(texts(paper), (std::vector<std::string>{
                                "",
                                "first heading",
                                "second heading",
                                "",
                                "",
                                "",
                                screen[3].text,
                                screen[4].text,
                                "SD           12         12         12         12         12         "
                                "12  ",
                                "",
                                screen[6].text,
                                screen[7].text,
                                "SD           12  ",
                                "",
                            }));
}

TEST(SeriesTable, OneYearOfThirteenWeeksIsOnePageOfFourIntervals) {
    OutputSeriesRecord record = series(4, [](int k) { return 10.0f * k; });
    record.interval_weeks = 13;
    record.last_update_time = 52;
    std::vector<TablePage> screen = series_table_pages(record, TableMedium::screen);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(texts(screen[0]), (std::vector<std::string>{
                                    "  first heading",
                                    "second heading",
                                    "",
                                    "",
                                    "TIME     1       2       3       4  ",
                                    "MEAN   10.00   20.00   30.00   40.00  ",
                                    "SD      0.25    0.25    0.25    0.25  ",
                                }));
    EXPECT_EQ(screen[0][4].kind, TableLineKind::time);
    EXPECT_EQ(screen[0][0].kind, TableLineKind::heading);

    std::vector<TablePage> paper = series_table_pages(record, TableMedium::printer);
    ASSERT_EQ(paper.size(), 1u);
    EXPECT_EQ(texts(paper[0]), (std::vector<std::string>{"", "first heading", "second heading", "",
                                                         "", screen[0][4].text, screen[0][5].text,
                                                         screen[0][6].text, ""}));
}

TEST(SeriesTable, AWideRemainderAloneOnPaperHasNoLeadingBlank) {
    OutputSeriesRecord record = series(3, [](int) { return 2e6f; });
    TablePage paper = series_table_pages(record, TableMedium::printer).at(0);
    EXPECT_EQ(texts(paper).at(0), "first heading");
    // Two headings, two blank lines, the three lines of the row and the blank after it.
    EXPECT_EQ(paper.size(), 2u + 2u + 3u + 1u);
}

TEST(SeriesTable, ASeriesOfNoIntervalIsItsHeadingAlone) {
    OutputSeriesRecord record = series(0, [](int k) { return static_cast<float>(k); });
    std::vector<TablePage> screen = series_table_pages(record, TableMedium::screen);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(texts(screen[0]), (std::vector<std::string>{"  first heading", "second heading", ""}));
}

}  // namespace
}  // namespace output
