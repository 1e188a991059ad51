#pragma once

#include "formats/output_series.h"
#include "output/screens/output_context.h"

namespace output {

/// The graph viewer: the graph menu of the output on show and the same sub-menus as the
/// data menu, which draw graphs in place of tables, until the user quits it or the
/// graphics adapter is refused.
void show_graph_menu(OutputContext& context);

/// Shows the graphs of one series with its labels filled in, each until a key: the
/// extremes graph and then the deviation graph, or only the deviation graph. On an adapter
/// the graphs do not support it shows why and waits for a key instead, and returns false.
bool show_series_graphs(OutputContext& context, const formats::OutputSeriesRecord& record,
                        bool with_extremes);

}  // namespace output
