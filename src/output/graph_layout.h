#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "formats/output_series.h"

namespace output {

/// The rows of the graph screen that depend on the adapter.
struct AxisRows {
    int y_bottom = 0;  // the time axis
    int y_top = 0;     // the top of the vertical axis
    int text_height = 0;
};

/// Where the parts of a graph go, in pixels, for one screen size.
struct GraphGeometry {
    int max_x = 0;
    int max_y = 0;
    int margin = 0;
    int x_left = 0;  // the vertical axis
    int x_right = 0;
    int y_bottom = 0;
    int y_top = 0;
    int text_height = 0;

    /// The whole part of f x max_x and of f x max_y.
    int at_x(double f) const { return static_cast<int>(f * max_x); }
    int at_y(double f) const { return static_cast<int>(f * max_y); }
};

GraphGeometry graph_geometry(int max_x, int max_y, const AxisRows& rows);

/// Extremes: the mean with the maximum and minimum over the runs. Deviation: the mean
/// with the mean plus and minus one standard deviation.
enum class GraphKind { extremes, deviation };

/// The vertical scale: ten steps of `step`, values in thousands above 50000.
struct GraphScale {
    double step = 0.1;
    bool in_thousands = false;
};

/// The scale for the largest value to be drawn (at least 0).
GraphScale graph_scale(double top);

/// The label of the i-th tick (1..10) of the vertical axis, the value step x i.
std::string tick_label(const GraphScale& scale, int i);

/// The three lines of a graph in the unit of its axis, interval i at index i - 1.
struct GraphValues {
    std::vector<double> mean;
    std::vector<double> upper;
    std::vector<double> lower;
    GraphScale scale;
};

GraphValues graph_values(const formats::OutputSeriesRecord& record, GraphKind kind);

/// An interval whose end is labelled with the number of years it completes.
struct YearMark {
    int interval = 0;
    int year = 0;
    bool operator==(const YearMark&) const = default;
};

/// The labelled intervals of n intervals of `interval_weeks`: the end of every whole year,
/// or of every second year when the intervals span more than 20 years.
std::vector<YearMark> year_marks(int n, int interval_weeks);

/// The pixel positions of a graph of n intervals on a geometry.
struct GraphPlot {
    GraphGeometry geometry;
    int n = 0;
    int dx = 0;
    int dy = 0;
    double step = 1;

    /// The end of interval i (0 is the vertical axis).
    int x(int i) const { return geometry.x_left + i * dx; }
    /// The height of a value.
    int y(double value) const { return geometry.y_bottom - bar_height(value); }
    /// Heights beyond any screen are cut to kOffScreen either way, so that a value far off the
    /// axis (1e38 from a damaged file) is drawn off the screen as before without leaving the
    /// range of int; a value that is not a number is drawn on the time axis.
    int bar_height(double value) const {
        const double height = dy * value / step;
        if (std::isnan(height)) {
            return 0;
        }
        return static_cast<int>(std::clamp(height, -kOffScreen, kOffScreen));
    }
    static constexpr double kOffScreen = 4096;
};

GraphPlot graph_plot(const GraphGeometry& geometry, int n, const GraphScale& scale);

/// The legend texts and where they go, by kind.
struct GraphLegend {
    std::string upper;
    std::string lower;
    double text_x = 0;
    double line_from_x = 0;
    double line_to_x = 0;
};

GraphLegend graph_legend(GraphKind kind);

}  // namespace output
