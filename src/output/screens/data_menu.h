#pragma once

#include "output/screens/output_context.h"
#include "output/table_headings.h"

namespace output {

/// The text viewer: the data menu of the output on show (patient numbers, and for a cost
/// output the costs and hours), its sub-menus and their tables, until the user quits it.
/// The tables read the context's output file; a FileError reaches the caller.
void show_data_menu(OutputContext& context);

/// The record at the heading's position of the output on show, with the heading's labels.
formats::OutputSeriesRecord labelled_series(const OutputContext& context,
                                            const SeriesHeading& heading);

}  // namespace output
