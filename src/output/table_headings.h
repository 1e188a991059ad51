#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/model_kind.h"
#include "formats/resource_table.h"

namespace output {

/// Which record of the output a table shows and the labels it is shown with.
struct SeriesHeading {
    std::size_t position = 0;  // counted from 0
    std::string title_line_1;
    std::string title_line_2;
    std::string axis_label;
    bool operator==(const SeriesHeading&) const = default;
};

/// An item of a viewer menu and the table it opens.
struct SeriesChoice {
    std::string item;
    SeriesHeading heading;
};

/// The items of the data menu's state menu for patient numbers, series 1..N, for an output
/// of `interval_weeks`-week periods.
std::vector<SeriesChoice> patient_number_tables(formats::ModelKind model, int interval_weeks);

/// The items of the state menu for costs, allocation states 1..S.
std::vector<SeriesChoice> state_cost_tables(formats::ModelKind model, int interval_weeks);

/// The cost table of resource k (1..10) of a category, named `name`.
SeriesHeading resource_cost_table(formats::ModelKind model, formats::ResourceCategory category,
                                  int k, const std::string& name, int interval_weeks);
/// The hours table of personnel k (1..10).
SeriesHeading hours_table(formats::ModelKind model, int k, const std::string& name,
                          int interval_weeks);

/// The four category totals in the order the data menu lists them: personnel, drugs,
/// facilities, all resources.
std::vector<SeriesChoice> category_total_tables(formats::ModelKind model, int interval_weeks);

/// "Cost in " and the pound sign.
std::string cost_axis_label();

}  // namespace output
