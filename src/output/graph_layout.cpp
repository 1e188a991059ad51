/*
 * Works out the numbers behind a graph without drawing anything. Screen size and adapter rows give
 * the geometry; a series record gives the three lines and, from their largest value, the scale;
 * geometry and scale together give the plot that turns intervals and values into pixels. Tick
 * labels, year marks and legend texts complete it.
 */
#include "output/graph_layout.h"

#include <algorithm>

#include <fmt/format.h>

#include "formats/run_data.h"

namespace output {

GraphGeometry graph_geometry(int max_x, int max_y, const AxisRows& rows) {
    GraphGeometry g;
    g.max_x = max_x;
    g.max_y = max_y;
    // at_x reads max_x, so that has to be set first. With max_x 639 the margin is 14, x_left 70
    // and x_right 625, fractions being dropped.
    g.margin = g.at_x(0.0234375);
    g.x_left = g.at_x(0.11);
    g.x_right = max_x - g.margin;
    g.y_bottom = rows.y_bottom;
    g.y_top = rows.y_top;
    g.text_height = rows.text_height;
    return g;
}

GraphScale graph_scale(double top) {
    if (top > 50000) {
        return {10, true};
    }
    struct Bound {
        double top;
        double step;
    };
    static constexpr Bound kSteps[] = {{1, 0.1},      {10, 1},       {50, 5},      {100, 10},
                                       {500, 50},     {1000, 100},   {2000, 200},  {5000, 500},
                                       {10000, 1000}, {20000, 2000}, {50000, 5000}};
    for (const Bound& bound : kSteps) {
        // Bounds are inclusive and equal ten steps: 50 gets steps of 5, while 51 gets steps of 10
        // up to 100.
        if (top <= bound.top) {
            return {bound.step, false};
        }
    }
    // Reached only when top is not a number, as every comparison above is then false.
    return {5000, false};
}

std::string tick_label(const GraphScale& scale, int i) {
    double value = scale.step * i;
    auto whole = static_cast<long>(value + 0.5);
    // In thousands the step is 10, so tick 3 has whole 30 and reads " 30K". With a step of 2000
    // the same tick reads "   6K".
    if (scale.in_thousands) {
        return fmt::format(" {}0K", whole / 10);
    }
    if (scale.step < 1) {
        return fmt::format("{:5.1f}", value);
    }
    if (scale.step < 1000) {
        return fmt::format("{:5.0f}", value);
    }
    return fmt::format("   {}K", whole / 1000);
}

GraphValues graph_values(const formats::OutputSeriesRecord& record, GraphKind kind) {
    int n = formats::interval_count(record);
    GraphValues values;
    std::vector<double> mean(record.mean.begin(), record.mean.begin() + n);
    std::vector<double> spread_high(n);
    std::vector<double> spread_low(n);
    for (int i = 1; i <= n; ++i) {
        spread_high[i - 1] = kind == GraphKind::extremes ? record.maximum[i] : record.std_dev[i];
        spread_low[i - 1] = kind == GraphKind::extremes ? record.minimum[i] : record.std_dev[i];
    }
    // Reads the vectors by reference, so it gives raw values while the top is sought and scaled
    // ones after the division below.
    auto upper_of = [&](int i) {
        return kind == GraphKind::extremes ? spread_high[i] : mean[i] + spread_high[i];
    };
    double top = 0;
    for (int i = 0; i < n; ++i) {
        top = std::max(top, upper_of(i));
    }
    values.scale = graph_scale(top);
    // The scale must be chosen from raw values first. A mean of 60000 with deviation 5000 has top
    // 65000 and is then drawn as 60, 65 and 55.
    if (values.scale.in_thousands) {
        for (int i = 0; i < n; ++i) {
            mean[i] /= 1000;
            spread_high[i] /= 1000;
            spread_low[i] /= 1000;
        }
    }
    values.mean = mean;
    for (int i = 0; i < n; ++i) {
        values.upper.push_back(upper_of(i));
        // Only a deviation is cut at zero: mean 2 with deviation 3 gives 0, not -1.
        values.lower.push_back(kind == GraphKind::extremes ? spread_low[i]
                                                            : std::max(0.0, mean[i] - spread_low[i]));
    }
    return values;
}

std::vector<YearMark> year_marks(int n, int interval_weeks) {
    // Past 20 years only every other year is marked.
    bool long_span = n * interval_weeks > 20 * formats::kWeeksPerYear;
    std::vector<YearMark> marks;
    int years = 0;
    for (int i = 1; i <= n; ++i) {
        int t = i * interval_weeks;
        if (t - formats::kWeeksPerYear * years >= formats::kWeeksPerYear) {
            ++years;
            // A year that ends inside an interval is counted but gets no mark.
            if (t == formats::kWeeksPerYear * years && (!long_span || years % 2 == 0)) {
                marks.push_back({i, years});
            }
        }
    }
    return marks;
}

GraphPlot graph_plot(const GraphGeometry& geometry, int n, const GraphScale& scale) {
    GraphPlot plot;
    plot.geometry = geometry;
    plot.n = n;
    // Whole pixels only: a width of 555 with 40 intervals gives 13 each and leaves 35 unused at
    // the right. No intervals gives 0 instead of a division by zero.
    plot.dx = n > 0 ? (geometry.x_right - geometry.x_left) / n : 0;
    plot.dy = (geometry.y_bottom - geometry.y_top) / 10;
    plot.step = scale.step;
    return plot;
}

GraphLegend graph_legend(GraphKind kind) {
    if (kind == GraphKind::extremes) {
        return {"Maximum", "Minimum", 0.6, 0.74, 0.85};
    }
    return {"Mean plus one standard deviation", "Mean minus one standard deviation", 0.42, 0.85,
            0.9};
}

}  // namespace output
