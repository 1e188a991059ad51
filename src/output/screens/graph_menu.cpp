/*
 * Shows the graphs chosen from a series menu, one picture at a time, each until a key is read.
 * run_viewer_menus is given a `show` function, which finds the labels and series of the chosen
 * table and passes them to show_series_graphs. When the adapter has no graphs, show_series_graphs
 * returns false, and `show` turns that into an exception to leave the menus.
 */
#include "output/screens/graph_menu.h"

#include "output/graph_headings.h"
#include "output/screens/data_menu.h"
#include "output/screens/graph_drawing.h"
#include "ui/graphics_screen.h"

namespace output {

namespace {

/// Ends the graph viewer once the adapter has been refused: every graph would be.
struct GraphicsRefused {};

void show_refusal(OutputContext& context) {
    ui::Screen& screen = context.screen;
    screen.clear();
    screen.write(10, 10, "This monitor will not support the graphics");
    screen.write(10, 12, "The displays supported are:- CGA, EGA, VGA, AT&T");
    screen.write(2, 22, "Press a key to continue");
    ui::show_and_read_key(context.console, screen);
}

}  // namespace

bool show_series_graphs(OutputContext& context, const formats::OutputSeriesRecord& record,
                        bool with_extremes) {
    for (GraphKind kind : {GraphKind::extremes, GraphKind::deviation}) {
        if (kind == GraphKind::extremes && !with_extremes) {
            continue;
        }
        // The adapter is asked for again for each graph, and the period length comes from the
        // context's output, not from the record.
        std::optional<ui::GraphicsScreen> picture = graph_picture(
            ui::reported_adapter(), record, kind, context.output.output_interval_weeks);
        if (!picture) {
            // Returning at the first refusal keeps the message from appearing once per graph.
            show_refusal(context);
            return false;
        }
        context.console.show_picture(*picture);
        context.console.read_key();
    }
    return true;
}

void show_graph_menu(OutputContext& context) {
    SeriesViewer graphs{.title = "Please select the graphs you wish to see.",
                        .patients_item = "Patient numbers graphs",
                        .state_costs_item = "Resource cost graphs (for each state)",
                        .resource_costs_item = "Total cost graphs (for each resource)",
                        .show = [](OutputContext& c, const SeriesHeading& table) {
                            // The graph heading, not the table's, supplies the labels and the
                            // position that decides on extremes.
                            SeriesHeading heading = graph_heading(
                                c.selected_model, table, c.output.output_interval_weeks);
                            if (!show_series_graphs(
                                    c, labelled_series(c, heading),
                                    drawn_with_extremes(c.selected_model, heading.position))) {
                                // Unwinds run_viewer_menus from whichever menu is open;
                                // show_graph_menu catches it.
                                throw GraphicsRefused{};
                            }
                        }};
    try {
        run_viewer_menus(context, graphs);
    } catch (const GraphicsRefused&) {
        // back to the menu that opened the viewer
    }
}

}  // namespace output
