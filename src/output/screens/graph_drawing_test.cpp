/*
 * Draws made-up series and checks the result by pixels and texts. series builds a record; draw
 * runs it through open_graph_screen and draw_graph and works out the same plot again, so that the
 * tests can turn intervals and values into the pixels they expect. On VGA the axis is 300 rows
 * high with its foot at row 360, which makes each of the ten steps 30 rows.
 */
#include "output/screens/graph_drawing.h"

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace output {
namespace {

using ui::GraphicsAdapter;
using ui::GraphicsScreen;

// The record holds n only as last_update_time = n * weeks: 40 intervals of 13 weeks give 520.
// Values are written for every interval up to kMaxIntervals, counted from 1, so those after n are
// filled too.
formats::OutputSeriesRecord series(int n, int weeks, const std::function<double(int)>& mean,
                                   double sd = 0, double max = 0, double min = 0) {
    formats::OutputSeriesRecord record;
    record.last_update_time = n * weeks;
    record.interval_weeks = weeks;
    for (int i = 1; i <= formats::kMaxIntervals; ++i) {
        record.mean[i] = static_cast<float>(mean(i));
        record.std_dev[i] = static_cast<float>(sd);
        record.maximum[i] = static_cast<float>(max);
        record.minimum[i] = static_cast<float>(min);
    }
    record.title_line_1 = "No of patients with AIDS, in remission,";
    record.title_line_2 = " averaged over 13-week periods";
    record.axis_label = "Number of patients";
    return record;
}

struct Drawn {
    GraphicsScreen screen;
    GraphGeometry geometry;
    GraphPlot plot;
};

// draw_graph keeps its plot to itself, so it is computed again here; the two match only while
// interval_count agrees with the number of means that graph_values returns. The adapter must be a
// supported one, since the geometry is taken without a test for none.
Drawn draw(const formats::OutputSeriesRecord& record, GraphKind kind,
           GraphicsAdapter adapter = GraphicsAdapter::vga) {
    Drawn drawn{GraphicsScreen(adapter), {}, {}};
    drawn.geometry = *open_graph_screen(drawn.screen);
    draw_graph(drawn.screen, drawn.geometry, record, kind,
               static_cast<int>(record.interval_weeks));
    GraphValues values = graph_values(record, kind);
    drawn.plot = graph_plot(drawn.geometry, formats::interval_count(record), values.scale);
    return drawn;
}

/// The text drawn at a point, or "" when none is there.
std::string text_at(const GraphicsScreen& screen, int x, int y) {
    for (const ui::GraphicsText& text : screen.texts()) {
        if (text.x == x && text.y == y) {
            return text.text;
        }
    }
    return "";
}

int count_of(const GraphicsScreen& screen, std::uint8_t colour) {
    return static_cast<int>(std::count(screen.pixels().begin(), screen.pixels().end(), colour));
}

TEST(GraphScreenTest, AxesAndTheKeyBoxOnEveryAdapterOfTheTable) {
    struct Case {
        GraphicsAdapter adapter;
        int x_left;
        int x_right;
        int y_bottom;
        int y_top;
    };
    for (const Case& c : {Case{GraphicsAdapter::cga, 70, 625, 160, 30},
                          Case{GraphicsAdapter::ega, 70, 625, 300, 50},
                          Case{GraphicsAdapter::vga, 70, 625, 360, 60}}) {
        GraphicsScreen screen(c.adapter);
        std::optional<GraphGeometry> g = open_graph_screen(screen);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->x_left, c.x_left);
        EXPECT_EQ(g->y_bottom, c.y_bottom);
        // The loops take in both ends of each axis, and the four probes after them lie one pixel
        // beyond an end or beside the line, so an axis that is too long or shifted fails.
        for (int y = c.y_top; y <= c.y_bottom; ++y) {
            ASSERT_EQ(screen.pixel(c.x_left, y), ui::kWhite) << y;
        }
        for (int x = c.x_left; x <= c.x_right; ++x) {
            ASSERT_EQ(screen.pixel(x, c.y_bottom), ui::kWhite) << x;
        }
        EXPECT_EQ(screen.pixel(c.x_left, c.y_top - 1), ui::kBlue);
        EXPECT_EQ(screen.pixel(c.x_left - 1, c.y_bottom - 1), ui::kBlue);
        EXPECT_EQ(screen.pixel(c.x_right + 1, c.y_bottom), ui::kBlue);
        EXPECT_EQ(screen.pixel(c.x_left + 1, c.y_bottom + 1), ui::kBlue);
        // The key box: red inside its red border, the message in white.
        EXPECT_EQ(screen.pixel(2 * g->margin, g->at_y(0.94)), ui::kRed);
        EXPECT_EQ(screen.pixel(g->at_x(0.4) - 1, g->at_y(0.99) - 1), ui::kRed);
        EXPECT_EQ(screen.pixel(g->at_x(0.4) + 1, g->at_y(0.98)), ui::kBlue);
        EXPECT_EQ(text_at(screen, 3 * g->margin, g->at_y(0.96)), "Press any key to continue");
    }
    GraphicsScreen other(GraphicsAdapter::other);
    EXPECT_FALSE(open_graph_screen(other));
    // A new screen is black, so a blue pixel here would show that the clear ran before the adapter
    // was refused.
    EXPECT_EQ(count_of(other, ui::kBlack), other.width() * other.height()) << "nothing drawn";
}

// Ten steps of 5 reach exactly 50, so a maximum of 50 still fits; 50.5 does not and moves the step
// to 10, with 100 at the top.
TEST(GraphScreenTest, FiftyGivesStepFiveAndFiftyAndAHalfStepTen) {
    Drawn fifty = draw(series(40, 13, [](int) { return 20; }, 0, 50, 0), GraphKind::extremes);
    const GraphGeometry& g = fifty.geometry;
    EXPECT_EQ(fifty.plot.dy, 30);
    for (int i = 1; i <= 10; ++i) {
        // Labels are five characters wide and right-aligned: 5 gets four spaces, 10 and above get
        // three.
        EXPECT_EQ(text_at(fifty.screen, 15, g.y_bottom - 30 * i - 3),
                  (i * 5 < 10 ? "    " : "   ") + std::to_string(5 * i));
        EXPECT_EQ(fifty.screen.pixel(g.x_left - 5, g.y_top + 30 * (i - 1)), ui::kWhite) << i;
    }
    // The maximum of 50 is the top of the axis.
    EXPECT_EQ(fifty.screen.pixel(fifty.plot.x(20), g.y_top), ui::kLightGreen);

    Drawn half = draw(series(40, 13, [](int) { return 20; }, 0, 50.5, 0), GraphKind::extremes);
    EXPECT_EQ(text_at(half.screen, 15, g.y_bottom - 30 - 3), "   10");
    EXPECT_EQ(text_at(half.screen, 15, g.y_bottom - 300 - 3), "  100");
}

TEST(GraphScreenTest, APeakOf120000IsDrawnInThousandsAboveTheTopTick) {
    Drawn drawn = draw(series(40, 13, [](int i) { return i == 10 ? 120000 : 30000; }, 5000),
                       GraphKind::deviation);
    const GraphGeometry& g = drawn.geometry;
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(text_at(drawn.screen, 15, g.y_bottom - 30 * i - 3),
                  " " + std::to_string(i) + "0K");
    }
    // 120 thousand at 3 pixels a thousand is 360 above the axis: the top of the screen,
    // above the last tick at y_top.
    EXPECT_EQ(drawn.plot.y(120), 0);
    // Interval 10 starts at x(9). An offset of 3 misses the dots of a dotted line starting there,
    // as its pattern is two pixels on and two off.
    EXPECT_EQ(drawn.screen.pixel(drawn.plot.x(9) + 3, 0), ui::kWhite);
    EXPECT_EQ(drawn.screen.pixel(drawn.plot.x(9) + 3, 1), ui::kCyan);
    // Interval 20 has the lower mean of 30 thousand, so its line is at 360 - 90 = 270 and the fill
    // begins at row 271.
    EXPECT_EQ(drawn.screen.pixel(drawn.plot.x(20) - 3, drawn.plot.y(30) + 1), ui::kCyan);
}

TEST(GraphScreenTest, AllZerosHaveTheSmallestStepAFlatMeanOnTheAxisAndNoFill) {
    Drawn drawn = draw(series(40, 13, [](int) { return 0; }), GraphKind::extremes);
    const GraphGeometry& g = drawn.geometry;
    // With nothing above zero the step is still 0.1, so the axis runs to 1.0 and its labels stay
    // distinct.
    EXPECT_EQ(text_at(drawn.screen, 15, g.y_bottom - 30 - 3), "  0.1");
    EXPECT_EQ(text_at(drawn.screen, 15, g.y_bottom - 300 - 3), "  1.0");
    EXPECT_EQ(count_of(drawn.screen, ui::kCyan), 0);
    // Every line lies on the axis, the minimum (light red) drawn last; nothing above it.
    for (int x = g.x_left + 1; x <= drawn.plot.x(40); ++x) {
        ASSERT_EQ(drawn.screen.pixel(x, g.y_bottom), ui::kLightRed) << x;
        for (int y = g.y_top; y < g.y_bottom; ++y) {
            ASSERT_EQ(drawn.screen.pixel(x, y), ui::kBlue) << x << "," << y;
        }
    }
}

TEST(GraphScreenTest, TheAreaUnderTheMeanIsFilledAndTheFillStaysThere) {
    // Means 1..8 in steps; step 1 gives 30 pixels a patient.
    Drawn drawn = draw(series(8, 13, [](int i) { return i; }, 0.5), GraphKind::deviation);
    const GraphPlot& plot = drawn.plot;
    const GraphGeometry& g = drawn.geometry;
    for (int i = 1; i <= 8; ++i) {
        int x = plot.x(i) - 2;
        EXPECT_EQ(drawn.screen.pixel(x, plot.y(i)), ui::kWhite) << i;
        EXPECT_EQ(drawn.screen.pixel(x, plot.y(i) + 1), ui::kCyan) << i;
        EXPECT_EQ(drawn.screen.pixel(x, g.y_bottom - 1), ui::kCyan) << i;
        EXPECT_EQ(drawn.screen.pixel(x, plot.y(i) - 2), ui::kBlue) << i;
    }
    // The last interval ends before x_right; the area past it stays blue.
    ASSERT_LT(plot.x(8), g.x_right);
    // This is the first column past the fill's right limit, where a leak would show.
    EXPECT_EQ(drawn.screen.pixel(plot.x(8) + 1, g.y_bottom - 1), ui::kBlue);
    EXPECT_EQ(drawn.screen.pixel(g.x_left - 1, g.y_bottom - 1), ui::kBlue);
}

TEST(GraphScreenTest, MeanTwoWithDeviationThreeDrawsTheLowerLineAtZero) {
    Drawn drawn = draw(series(40, 13, [](int) { return 2; }, 3), GraphKind::deviation);
    const GraphPlot& plot = drawn.plot;
    const GraphGeometry& g = drawn.geometry;
    // The lower value is 2 - 3 = -1 and is drawn at 0, on the axis; the upper is 5, at 360 - 5 *
    // 30 = 210.
    EXPECT_EQ(plot.step, 1);
    for (int x = g.x_left + 1; x <= plot.x(40); ++x) {
        ASSERT_EQ(drawn.screen.pixel(x, g.y_bottom), ui::kLightRed) << x;
    }
    // The upper line at 5, dotted: two pixels on, two off, from the start of each step.
    int y_upper = plot.y(5);
    EXPECT_EQ(y_upper, 210);
    // Each interval is a line call of its own, so the dots start afresh at x(3) whatever the width
    // of the intervals before it.
    int x0 = plot.x(3);
    EXPECT_EQ(drawn.screen.pixel(x0, y_upper), ui::kLightGreen);
    EXPECT_EQ(drawn.screen.pixel(x0 + 1, y_upper), ui::kLightGreen);
    EXPECT_EQ(drawn.screen.pixel(x0 + 2, y_upper), ui::kBlue);
    EXPECT_EQ(drawn.screen.pixel(x0 + 3, y_upper), ui::kBlue);
    EXPECT_EQ(drawn.screen.pixel(x0 + 4, y_upper), ui::kLightGreen);
}

TEST(GraphScreenTest, LegendsAndTextsOfEachKind) {
    auto record = series(40, 13, [](int) { return 2; }, 1, 4, 1);
    Drawn extremes = draw(record, GraphKind::extremes);
    const GraphGeometry& g = extremes.geometry;
    EXPECT_EQ(text_at(extremes.screen, g.at_x(0.6), g.at_y(0.92)), "Maximum");
    EXPECT_EQ(text_at(extremes.screen, g.at_x(0.6), g.at_y(0.96)), "Minimum");
    // The sample lines are checked from end to end, 0.74 to 0.85 of the width; the remainder by 4
    // follows the dots from the start of the line.
    for (int x = g.at_x(0.74); x <= g.at_x(0.85); ++x) {
        EXPECT_EQ(extremes.screen.pixel(x, g.at_y(0.93)),
                  (x - g.at_x(0.74)) % 4 < 2 ? ui::kLightGreen : ui::kBlue)
            << x;
        EXPECT_EQ(extremes.screen.pixel(x, g.at_y(0.97)), ui::kLightRed) << x;
    }
    EXPECT_EQ(text_at(extremes.screen, g.at_x(0.01), g.at_y(0.05)),
              "No of patients with AIDS, in remission,");
    EXPECT_EQ(text_at(extremes.screen, g.at_x(0.2), g.at_y(0.09)), " averaged over 13-week periods");
    EXPECT_EQ(text_at(extremes.screen, g.at_x(0.6), g.at_y(0.82)), "Time in years");
    // draw_graph writes the axis caption just before "Time in years", which makes it the last text
    // but one. Changing the order of the texts there shifts this index.
    const ui::GraphicsText& caption = extremes.screen.texts().at(extremes.screen.texts().size() - 2);
    EXPECT_EQ(caption.text, "Number of patients");
    EXPECT_EQ(caption.x, 15);
    // The last row on VGA is 479, and 479 / 4 is 119 in whole numbers.
    EXPECT_EQ(caption.y, 119);
    EXPECT_EQ(caption.direction, ui::TextDirection::vertical);

    Drawn deviation = draw(record, GraphKind::deviation, GraphicsAdapter::ega);
    const GraphGeometry& e = deviation.geometry;
    EXPECT_EQ(text_at(deviation.screen, e.at_x(0.42), e.at_y(0.92)),
              "Mean plus one standard deviation");
    EXPECT_EQ(text_at(deviation.screen, e.at_x(0.42), e.at_y(0.96)),
              "Mean minus one standard deviation");
    // The sample lines of this kind run from 0.85 to 0.9 instead, and a dotted line begins with a
    // lit pixel.
    EXPECT_EQ(deviation.screen.pixel(e.at_x(0.85), e.at_y(0.93)), ui::kLightGreen);
    EXPECT_EQ(deviation.screen.pixel(e.at_x(0.9), e.at_y(0.97)), ui::kLightRed);
    EXPECT_EQ(deviation.screen.pixel(e.at_x(0.9) + 1, e.at_y(0.97)), ui::kBlue);
}

TEST(GraphScreenTest, YearLabelsAndLongTicks) {
    Drawn ten = draw(series(40, 13, [](int) { return 1; }), GraphKind::deviation);
    const GraphGeometry& g = ten.geometry;
    for (int i = 1; i <= 40; ++i) {
        int x = ten.plot.x(i);
        // Thirteen weeks are a quarter of a year, so every fourth interval ends one: interval 12
        // is labelled 3. The others must have no text, and their ticks must stop short of 10
        // pixels.
        bool year_end = i % 4 == 0;
        EXPECT_EQ(text_at(ten.screen, x - 2, g.y_bottom + 15), year_end ? std::to_string(i / 4) : "")
            << i;
        EXPECT_EQ(ten.screen.pixel(x, g.y_bottom + 5), ui::kWhite) << i;
        EXPECT_EQ(ten.screen.pixel(x, g.y_bottom + 10), year_end ? ui::kWhite : ui::kBlue) << i;
    }

    // Sixty half-year intervals make thirty years, and labels come every second year: interval 8
    // ends year 4 and is labelled, while interval 6, the end of year 3, is not.
    Drawn thirty = draw(series(60, 26, [](int) { return 1; }), GraphKind::deviation,
                        GraphicsAdapter::cga);
    const GraphGeometry& c = thirty.geometry;
    for (int i = 1; i <= 60; ++i) {
        int x = thirty.plot.x(i);
        bool even_year_end = i % 4 == 0;
        EXPECT_EQ(text_at(thirty.screen, x - 2, c.y_bottom + 8),
                  even_year_end ? std::to_string(i / 2) : "")
            << i;
        if (x < c.at_x(0.6)) {  // on CGA "Time in years" runs across the ticks
            EXPECT_EQ(thirty.screen.pixel(x, c.y_bottom + 10),
                      even_year_end ? ui::kWhite : ui::kBlue)
                << i;
        }
    }
}

}  // namespace
}  // namespace output
