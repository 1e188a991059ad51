#pragma once

#include <functional>
#include <string>

#include "output/screens/output_context.h"
#include "output/table_headings.h"

namespace output {

/// The text viewer: the data menu of the output on show (patient numbers, and for a cost
/// output the costs and hours), its sub-menus and their tables, until the user quits it.
/// The tables read the context's output file; a FileError reaches the caller.
void show_data_menu(OutputContext& context);

/// What sets the text and graph viewers apart: the words of their first menu and how a
/// chosen series is shown. Their sub-menus are the same.
struct SeriesViewer {
    std::string title;
    std::string patients_item;
    std::string state_costs_item;
    std::string resource_costs_item;
    std::function<void(OutputContext&, const SeriesHeading&)> show;
};

/// The first menu of a viewer, its sub-menus and the series they show, until the user
/// quits it.
void run_viewer_menus(OutputContext& context, const SeriesViewer& viewer);

/// The record at the heading's position of the output on show, with the heading's labels.
formats::OutputSeriesRecord labelled_series(const OutputContext& context,
                                            const SeriesHeading& heading);

}  // namespace output
