#pragma once

#include <cstddef>
#include <vector>

#include "formats/model_kind.h"
#include "formats/resource_table.h"
#include "output/table_headings.h"

namespace output {

/// The labels of the graph of a series, from the heading its table has: patient series get
/// the caption "Number of patients" (and four states other titles), cost series say "per
/// week", hours series get the caption "Number of hours".
SeriesHeading graph_heading(formats::ModelKind model, const SeriesHeading& table,
                            int interval_weeks);

/// Patient series and state cost series are drawn with their extremes first.
bool drawn_with_extremes(formats::ModelKind model, std::size_t position);

/// The table heading of every series of an output in file order, as its menus give them;
/// a cost output's resources named from `resources`.
std::vector<SeriesHeading> output_headings(formats::ModelKind model, bool costing,
                                           const formats::ResourceTable& resources,
                                           int interval_weeks);

}  // namespace output
