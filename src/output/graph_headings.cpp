/*
 * Turns table headings into graph headings and lists the headings of a whole output. The position
 * of a series decides its treatment: patient series come first, and the later ones are costs or
 * hours. graph_heading rewrites one heading on that basis, while output_headings collects the
 * table headings so that a heading's index in the list is its position in the file.
 */
#include "output/graph_headings.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "formats/cost_output.h"

namespace output {

namespace {

using formats::ModelKind;

/// Replaces the first `from` in `text`, if there is one.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Text without the phrase comes back unchanged, so a title worded differently passes through
    // without an error.
    std::size_t at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

bool is_hours(ModelKind model, std::size_t position) {
    // Both ends are included: the hours series run from the first to the last resource of a
    // category.
    return position >= formats::hours_position(model, 1) &&
           position <= formats::hours_position(model, formats::kResourcesPerCategory);
}

SeriesHeading patient_graph(ModelKind model, SeriesHeading heading, int weeks) {
    heading.axis_label = "Number of patients";
    const std::string periods = fmt::format("averaged over {}-week periods", weeks);
    // Only these four states depart from the table. WHO 3 just gains a leading blank on its second
    // line; CDC 4 has both lines set; CDC 7 and 8 keep the table's second line. The heading is a
    // copy, so the table's own stays as it was.
    if (model == ModelKind::who && heading.position == 3) {
        heading.title_line_2 = " " + periods;
    } else if (model == ModelKind::cdc && heading.position == 4) {
        heading.title_line_1 = "No of patients in Group IVC1, in acute illness,";
        heading.title_line_2 = periods;
    } else if (model == ModelKind::cdc && heading.position == 7) {
        heading.title_line_1 = "No of patients in Group C1 plus D, in acute illness,";
    } else if (model == ModelKind::cdc && heading.position == 8) {
        heading.title_line_1 = "No of patients in Group C1 plus D, in remission,";
    }
    return heading;
}

}  // namespace

SeriesHeading graph_heading(ModelKind model, const SeriesHeading& table, int interval_weeks) {
    if (table.position < static_cast<std::size_t>(formats::series_count(model))) {
        return patient_graph(model, table, interval_weeks);
    }
    SeriesHeading heading = table;
    // Hours have to be singled out first, because what remains is treated as cost. "Total Cost of
    // AZT" becomes "Total Cost per week of AZT", and a cost graph keeps the axis label of its
    // table.
    if (is_hours(model, table.position)) {
        heading.title_line_1 =
            replaced(table.title_line_1, "Total Hours worked by ", "Total Hours worked per week by ");
        heading.axis_label = "Number of hours";
    } else {
        heading.title_line_1 = replaced(table.title_line_1, "Total Cost of ", "Total Cost per week of ");
    }
    return heading;
}

bool drawn_with_extremes(ModelKind model, std::size_t position) {
    // Resource costs, hours and category totals fall outside both ranges and give false.
    return position < static_cast<std::size_t>(formats::series_count(model)) ||
           (position >= formats::state_cost_position(model, 1) &&
            position <= formats::state_cost_position(model, formats::allocation_state_count(model)));
}

std::vector<SeriesHeading> output_headings(ModelKind model, bool costing,
                                           const formats::ResourceTable& resources,
                                           int interval_weeks) {
    using formats::ResourceCategory;
    std::vector<SeriesHeading> headings;
    for (SeriesChoice& choice : patient_number_tables(model, interval_weeks)) {
        headings.push_back(std::move(choice.heading));
    }
    // Without costing the patient series are the whole output, and resources is not read.
    if (!costing) {
        return headings;
    }
    // The order of these blocks is the file order: resource costs by category, state costs, hours,
    // then totals. Moving one would put headings on the wrong series.
    for (ResourceCategory category :
         {ResourceCategory::personnel, ResourceCategory::facilities, ResourceCategory::drugs}) {
        for (int k = 1; k <= formats::kResourcesPerCategory; ++k) {
            headings.push_back(resource_cost_table(model, category, k,
                                                   resources.entry(category, k).name,
                                                   interval_weeks));
        }
    }
    for (SeriesChoice& choice : state_cost_tables(model, interval_weeks)) {
        headings.push_back(std::move(choice.heading));
    }
    for (int k = 1; k <= formats::kResourcesPerCategory; ++k) {
        headings.push_back(hours_table(model, k, resources.entry(ResourceCategory::personnel, k).name,
                                       interval_weeks));
    }
    std::vector<SeriesChoice> totals = category_total_tables(model, interval_weeks);
    // The totals are sorted by position because their menu order need not be the file order.
    std::sort(totals.begin(), totals.end(), [](const SeriesChoice& a, const SeriesChoice& b) {
        return a.heading.position < b.heading.position;
    });
    for (SeriesChoice& choice : totals) {
        headings.push_back(std::move(choice.heading));
    }
    return headings;
}

}  // namespace output
