#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/model_kind.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"

namespace output {

/// The name of each series of an output, in file order: the state of a patient series
/// ("HIV+", "deaths"), and for a cost output "cost of " + resource, "cost of state " +
/// state, "hours of " + personnel and the four totals. Resources are named from the list
/// when there is one and the entry has a name, as "resource E" otherwise.
std::vector<std::string> series_names(formats::ModelKind model, bool costing,
                                      const std::optional<formats::ResourceTable>& resources);

/// One series to export: its number (1 for the record at position 0) and name.
struct ExportedSeries {
    int number = 0;
    std::string name;  // UTF-8
    const formats::OutputSeriesRecord* record = nullptr;
};

/// A header row, then one row per series and interval it holds: series, name, interval,
/// interval_end_weeks, mean, std_dev, minimum, maximum. CR LF line ends and RFC 4180
/// quoting; numbers in their shortest exact form.
std::string export_csv(const std::vector<ExportedSeries>& series);

/// An array of series objects, each with its number, name and an array of intervals
/// holding the same fields as the CSV rows.
std::string export_json(const std::vector<ExportedSeries>& series);

}  // namespace output
