/*
 * Turns a series record into a graph in pixels. open_graph_screen has to come first: it paints the
 * background, axes and key box and returns the geometry that draw_graph works from. draw_graph
 * combines geometry and scale into a plot, with which the helpers convert intervals and values to
 * pixels. The line and text helpers draw with the current colour and line style, so draw_graph
 * sets these before each group of calls. graph_picture runs both steps on a screen of its own.
 */
#include "output/screens/graph_drawing.h"

#include <string>
#include <vector>

namespace output {

namespace {

using ui::GraphicsScreen;
using ui::LineStyle;

/// A series as steps: level across each interval, upright where it changes.
void draw_steps(GraphicsScreen& screen, const GraphPlot& plot, const std::vector<double>& values) {
    // Interval i runs from x(i - 1) to x(i) and its value is at index i - 1, so `values` needs at
    // least plot.n entries. The first interval has no upright, as nothing comes before it.
    for (int i = 1; i <= plot.n; ++i) {
        int y = plot.y(values[static_cast<std::size_t>(i - 1)]);
        screen.line(plot.x(i - 1), y, plot.x(i), y);
        if (i >= 2) {
            screen.line(plot.x(i - 1), plot.y(values[static_cast<std::size_t>(i - 2)]),
                        plot.x(i - 1), y);
        }
    }
}

void draw_vertical_axis_ticks(GraphicsScreen& screen, const GraphPlot& plot,
                              const GraphScale& scale) {
    const GraphGeometry& g = plot.geometry;
    for (int i = 1; i <= 10; ++i) {
        // Marks go from the top down and labels from the bottom up; they meet because the axis is
        // ten steps of dy high. On VGA, with dy 30, the mark for i = 1 is at row 60 and the label
        // for i = 10 is at 360 - 300 - 3 = 57.
        int y = g.y_top + (i - 1) * plot.dy;
        screen.line(g.x_left - 5, y, g.x_left, y);
        screen.text(15, g.y_bottom - i * plot.dy - 3, tick_label(scale, i));
    }
}

void draw_time_axis_ticks(GraphicsScreen& screen, const GraphPlot& plot, int interval_weeks) {
    const GraphGeometry& g = plot.geometry;
    for (int i = 1; i <= plot.n; ++i) {
        screen.line(plot.x(i), g.y_bottom, plot.x(i), g.y_bottom + 5);
    }
    for (const YearMark& mark : year_marks(plot.n, interval_weeks)) {
        int x = plot.x(mark.interval);
        screen.text(x - 2, g.y_bottom + g.text_height, std::to_string(mark.year));
        screen.line(x, g.y_bottom, x, g.y_bottom + 10);
    }
}

/// Fills under the mean line in cyan, interval by interval. The fill is kept between the
/// vertical axis and the end of the last interval: the step line does not close the area
/// on the right, and an open area would let the colour run over the whole screen. A seed
/// already cyan lies in an area an earlier interval has filled.
void fill_under_mean(GraphicsScreen& screen, const GraphPlot& plot, const std::vector<double>& mean) {
    const GraphGeometry& g = plot.geometry;
    ui::PixelRect area{g.x_left + 1, 0, plot.x(plot.n), g.y_bottom - 1};
    for (int i = 1; i <= plot.n; ++i) {
        int x = plot.x(i) - 1;
        // A bar of one pixel or less leaves no room between the axis and the mean line for a seed.
        // With means 2, 0, 2 the uprights go down to the axis and split the area, so the third
        // interval needs a seed of its own.
        if (plot.bar_height(mean[static_cast<std::size_t>(i - 1)]) > 1 &&
            screen.pixel(x, g.y_bottom - 1) != ui::kCyan) {
            screen.flood_fill(x, g.y_bottom - 1, ui::kCyan, ui::kWhite, area);
        }
    }
}

// The sample line takes the current pen, so call this while the colour and style of the series it
// names are still set.
void draw_legend(GraphicsScreen& screen, const GraphGeometry& g, const std::string& text,
                 const GraphLegend& legend, double text_row, double line_row) {
    screen.text(g.at_x(legend.text_x), g.at_y(text_row), text);
    screen.line(g.at_x(legend.line_from_x), g.at_y(line_row), g.at_x(legend.line_to_x),
                g.at_y(line_row));
}

}  // namespace

std::optional<AxisRows> axis_rows(ui::GraphicsAdapter adapter) {
    // The three numbers are bottom row, top row and text height. Bottom minus top is 130, 250 or
    // 300, which ten ticks divide into whole pixels.
    switch (adapter) {
        case ui::GraphicsAdapter::cga:
            return AxisRows{160, 30, 8};
        case ui::GraphicsAdapter::ega:
            return AxisRows{300, 50, 10};
        case ui::GraphicsAdapter::vga:
            return AxisRows{360, 60, 15};
        case ui::GraphicsAdapter::other:
            break;
    }
    return std::nullopt;
}

std::optional<GraphGeometry> open_graph_screen(GraphicsScreen& screen) {
    std::optional<AxisRows> rows = axis_rows(screen.adapter());
    if (!rows) {
        return std::nullopt;
    }
    GraphGeometry g = graph_geometry(screen.max_x(), screen.max_y(), *rows);
    screen.set_background(ui::kBlue);
    screen.set_colour(ui::kWhite);
    screen.set_line_style(LineStyle::solid);
    screen.clear();
    screen.line(g.x_left, g.y_bottom, g.x_right, g.y_bottom);
    screen.line(g.x_left, g.y_top, g.x_left, g.y_bottom);

    screen.set_colour(ui::kRed);
    screen.rectangle(2 * g.margin, g.at_y(0.94), g.at_x(0.4), g.at_y(0.99));
    // The fill starts one pixel inside the red border and stops at it. The message has to follow,
    // or the fill would cover it.
    screen.flood_fill(2 * g.margin + 1, g.at_y(0.94) + 1, ui::kRed, ui::kRed);
    screen.set_colour(ui::kWhite);
    screen.text(3 * g.margin, g.at_y(0.96), "Press any key to continue");
    return g;
}

void draw_graph(GraphicsScreen& screen, const GraphGeometry& geometry,
                const formats::OutputSeriesRecord& record, GraphKind kind, int interval_weeks) {
    GraphValues values = graph_values(record, kind);
    GraphPlot plot = graph_plot(geometry, static_cast<int>(values.mean.size()), values.scale);
    GraphLegend legend = graph_legend(kind);

    screen.set_colour(ui::kWhite);
    screen.set_line_style(LineStyle::solid);
    draw_vertical_axis_ticks(screen, plot, values.scale);
    draw_time_axis_ticks(screen, plot, interval_weeks);
    draw_steps(screen, plot, values.mean);
    // White bounds the fill, so the mean line must be complete by now. The coloured lines come
    // later, because the fill would paint over them.
    fill_under_mean(screen, plot, values.mean);

    screen.set_colour(ui::kLightGreen);
    screen.set_line_style(LineStyle::dotted);
    draw_steps(screen, plot, values.upper);
    draw_legend(screen, geometry, legend.upper, legend, 0.92, 0.93);

    // Drawn last of the three, this line wins where values coincide: a series of zeros leaves the
    // axis light red.
    screen.set_colour(ui::kLightRed);
    screen.set_line_style(LineStyle::solid);
    draw_steps(screen, plot, values.lower);
    draw_legend(screen, geometry, legend.lower, legend, 0.96, 0.97);

    screen.set_colour(ui::kWhite);
    screen.text(geometry.at_x(0.01), geometry.at_y(0.05), record.title_line_1);
    screen.text(geometry.at_x(0.2), geometry.at_y(0.09), record.title_line_2);
    screen.text(15, geometry.max_y / 4, record.axis_label, ui::TextDirection::vertical);
    screen.text(geometry.at_x(0.6), geometry.at_y(0.82), "Time in years");
}

std::optional<GraphicsScreen> graph_picture(ui::GraphicsAdapter adapter,
                                            const formats::OutputSeriesRecord& record,
                                            GraphKind kind, int interval_weeks) {
    GraphicsScreen picture(adapter);
    std::optional<GraphGeometry> geometry = open_graph_screen(picture);
    if (!geometry) {
        return std::nullopt;
    }
    draw_graph(picture, *geometry, record, kind, interval_weeks);
    return picture;
}

}  // namespace output
