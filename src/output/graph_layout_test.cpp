/*
 * Pins down the arithmetic behind the output graphs: the tick step and labels of an axis, the
 * marks for years, the lines a series yields and the pixels they land on. Each test calls the
 * layout functions with literal numbers, and the geometry tests hand the result of graph_geometry
 * on to graph_plot, which needs it first. Series records come from one helper that gives every
 * interval the same values, so a test may look at any index.
 */
#include "output/graph_layout.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace output {
namespace {

// Each bound belongs to the smaller step, so that ten ticks reach it exactly: 50 gets step 5, and
// 50.5 moves on to step 10. Above 50000 the step counts thousands, so 10 there means 10000, and
// 120000 lies past the tenth tick at 100K.
TEST(GraphScaleTest, StepFollowsTheLargestValue) {
    struct Case {
        double top;
        double step;
        bool in_thousands;
    };
    for (const Case& c : {Case{0, 0.1, false}, Case{1, 0.1, false}, Case{1.01, 1, false},
                          Case{10, 1, false}, Case{50, 5, false}, Case{50.5, 10, false},
                          Case{100, 10, false}, Case{500, 50, false}, Case{1000, 100, false},
                          Case{2000, 200, false}, Case{5000, 500, false},
                          Case{10000, 1000, false}, Case{20000, 2000, false},
                          Case{50000, 5000, false}, Case{50000.5, 10, true},
                          Case{120000, 10, true}}) {
        GraphScale scale = graph_scale(c.top);
        EXPECT_EQ(scale.step, c.step) << c.top;
        EXPECT_EQ(scale.in_thousands, c.in_thousands) << c.top;
    }
}

TEST(GraphScaleTest, TickLabelsByStep) {
    struct Case {
        GraphScale scale;
        std::vector<std::string> labels;  // ticks 1, 2 and 10
    };
    // The K follows from the step, not from the labelled value: the second tick at step 500 reads
    // 1000, while the first at step 1000 reads 1K. Labels with a K have a fixed run of blanks in
    // front and grow with their digits; the others fill five columns.
    for (const Case& c : {Case{{0.1, false}, {"  0.1", "  0.2", "  1.0"}},
                          Case{{5, false}, {"    5", "   10", "   50"}},
                          Case{{500, false}, {"  500", " 1000", " 5000"}},
                          Case{{1000, false}, {"   1K", "   2K", "   10K"}},
                          Case{{5000, false}, {"   5K", "   10K", "   50K"}},
                          Case{{10, true}, {" 10K", " 20K", " 100K"}}}) {
        EXPECT_EQ(tick_label(c.scale, 1), c.labels[0]);
        EXPECT_EQ(tick_label(c.scale, 2), c.labels[1]);
        EXPECT_EQ(tick_label(c.scale, 10), c.labels[2]);
    }
    // In binary, 3 * 0.1 and 7 * 0.1 come out slightly above 0.3 and 0.7, so the label has to be
    // rounded to one decimal.
    EXPECT_EQ(tick_label({0.1, false}, 3), "  0.3");
    EXPECT_EQ(tick_label({0.1, false}, 7), "  0.7");
}

TEST(GraphLayoutTest, YearsAreLabelledEveryYearOrEverySecondYearPastTwentyYears) {
    // A year is 52 / 13 = 4 intervals, so 40 intervals hold ten years, marked at intervals 4, 8
    // and so on to 40.
    std::vector<YearMark> ten_by_13 = year_marks(40, 13);
    ASSERT_EQ(ten_by_13.size(), 10u);
    for (int year = 1; year <= 10; ++year) {
        EXPECT_EQ(ten_by_13[static_cast<std::size_t>(year - 1)], (YearMark{4 * year, year}));
    }
    // Here 60 intervals of 26 weeks make 30 years, so only even years are marked: mark k stands at
    // interval 4k and carries year 2k.
    std::vector<YearMark> thirty_by_26 = year_marks(60, 26);
    ASSERT_EQ(thirty_by_26.size(), 15u);
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(thirty_by_26[static_cast<std::size_t>(k - 1)], (YearMark{4 * k, 2 * k}));
    }
    // Twenty years exactly is not a long span; 4-week periods end a year at every 13th.
    EXPECT_EQ(year_marks(40, 26).size(), 20u);
    EXPECT_EQ(year_marks(26, 4), (std::vector<YearMark>{{13, 1}, {26, 2}}));
    EXPECT_TRUE(year_marks(0, 13).empty());
}

// Builds a record that holds n intervals, expressed through its last update time: 8 intervals of
// 13 weeks give week 104. The arrays are filled from index 1 to their end, past n as well, so only
// the size of a result shows whether the surplus was left out.
formats::OutputSeriesRecord series(int n, int weeks, double mean, double sd, double max,
                                   double min) {
    formats::OutputSeriesRecord record;
    record.last_update_time = n * weeks;
    record.interval_weeks = weeks;
    for (int i = 1; i <= formats::kMaxIntervals; ++i) {
        record.mean[i] = static_cast<float>(mean);
        record.std_dev[i] = static_cast<float>(sd);
        record.maximum[i] = static_cast<float>(max);
        record.minimum[i] = static_cast<float>(min);
    }
    return record;
}

TEST(GraphLayoutTest, ValuesOfEachKindOverTheIntervalsHeld) {
    GraphValues deviation = graph_values(series(8, 13, 2, 3, 9, 1), GraphKind::deviation);
    ASSERT_EQ(deviation.mean.size(), 8u);
    // Record interval 8 is element 7 here, since the result counts from 0 and the record from 1.
    // The upper line is 2 + 3 = 5.
    EXPECT_EQ(deviation.upper[7], 5);
    EXPECT_EQ(deviation.lower[7], 0) << "mean minus one deviation below 0 is drawn at 0";
    EXPECT_EQ(deviation.scale.step, 1);

    GraphValues extremes = graph_values(series(8, 13, 2, 3, 9, 1), GraphKind::extremes);
    EXPECT_EQ(extremes.upper[0], 9);
    EXPECT_EQ(extremes.lower[0], 1);
    EXPECT_EQ(extremes.scale.step, 1);

    // The scale is chosen from the upper line; above 50000 every value is in thousands.
    GraphValues thousands = graph_values(series(8, 13, 100000, 20000, 120000, 80000),
                                         GraphKind::extremes);
    EXPECT_TRUE(thousands.scale.in_thousands);
    EXPECT_EQ(thousands.mean[0], 100);
    EXPECT_EQ(thousands.upper[0], 120);
    EXPECT_EQ(thousands.lower[0], 80);
    // The mean of 45000 alone would stay in plain units; the upper line at 45000 + 6000 = 51000 is
    // what moves the scale to thousands. The zero maximum and minimum must have no influence on
    // this kind.
    GraphValues deviation_thousands =
        graph_values(series(8, 13, 45000, 6000, 0, 0), GraphKind::deviation);
    EXPECT_TRUE(deviation_thousands.scale.in_thousands);
    EXPECT_EQ(deviation_thousands.upper[0], 51);
    EXPECT_EQ(deviation_thousands.lower[0], 39);
}

TEST(GraphLayoutTest, GeometryOfTheScreenSize) {
    GraphGeometry vga = graph_geometry(639, 479, {360, 60, 15});
    EXPECT_EQ(vga.margin, 14);
    EXPECT_EQ(vga.x_left, 70);
    EXPECT_EQ(vga.x_right, 625);
    EXPECT_EQ(vga.at_y(0.94), 450);
    GraphPlot plot = graph_plot(vga, 40, {5, false});
    // Spacings are whole pixels with the fraction dropped: (625 - 70) / 40 = 13.875 gives 13, and
    // (360 - 60) / 10 gives 30. Interval 40 therefore lands at 70 + 40 * 13 = 590, short of the
    // right edge. The value 2.9 is 2.9 / 5 * 30 = 17.4 pixels high, drawn as 17.
    EXPECT_EQ(plot.dx, 13);
    EXPECT_EQ(plot.dy, 30);
    EXPECT_EQ(plot.x(40), 590);
    EXPECT_EQ(plot.y(50), 60);
    EXPECT_EQ(plot.y(2.9), 360 - 17);
}

// A damaged output's values, far beyond the axis or not numbers at all, are drawn off the
// screen or on the time axis; converted as they are they would leave the range of int.
TEST(GraphLayoutTest, HeightsFarOffTheAxisStayBeyondTheScreen) {
    const GraphPlot plot = graph_plot(graph_geometry(639, 479, {360, 60, 15}), 40, {10, true});
    const std::pair<double, int> cases[] = {
        {1e39, 4096},
        {std::numeric_limits<double>::infinity(), 4096},
        {-3.4e38, -4096},
        {-std::numeric_limits<double>::infinity(), -4096},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1300, 3900},  // off the top, and still drawn where it always was
        {100, 300},
    };
    // One step of 10 is 30 pixels, so 1300 gives 3900, still inside the limit of 4096 and
    // therefore unchanged. The limit has to exceed the screen height, or a cut-off bar would end
    // in view.
    for (const auto& [value, height] : cases) {
        EXPECT_EQ(plot.bar_height(value), height) << value;
        EXPECT_EQ(plot.y(value), 360 - height) << value;
    }
    EXPECT_GT(plot.y(-1e39), 479);  // below the bottom edge
    EXPECT_LT(plot.y(1e39), 0);     // above the top edge
}

}  // namespace
}  // namespace output
