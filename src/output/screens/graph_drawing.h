#pragma once

#include <optional>

#include "formats/output_series.h"
#include "output/graph_layout.h"
#include "ui/graphics_screen.h"

namespace output {

/// The rows of the graph screen on an adapter; none for an adapter the graphs do not
/// support.
std::optional<AxisRows> axis_rows(ui::GraphicsAdapter adapter);

/// Clears the screen to blue and draws what every graph has: the two axes and the red
/// box with "Press any key to continue". None, and nothing drawn, for an adapter the
/// graphs do not support.
std::optional<GraphGeometry> open_graph_screen(ui::GraphicsScreen& screen);

/// Draws a graph of `record` (its labels filled in) of `interval_weeks`-week periods on a
/// screen that open_graph_screen has prepared.
void draw_graph(ui::GraphicsScreen& screen, const GraphGeometry& geometry,
                const formats::OutputSeriesRecord& record, GraphKind kind, int interval_weeks);

/// The graph screen of one graph as the viewer shows it, at the adapter's resolution; none
/// for an adapter the graphs do not support.
std::optional<ui::GraphicsScreen> graph_picture(ui::GraphicsAdapter adapter,
                                                const formats::OutputSeriesRecord& record,
                                                GraphKind kind, int interval_weeks);

}  // namespace output
