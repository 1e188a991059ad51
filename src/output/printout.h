#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "formats/model_kind.h"
#include "formats/resource_table.h"
#include "output/table_headings.h"

namespace output {

/// The tables of a printout in the order they are printed, with their printed headings:
/// the patient series; for a cost output then the state costs, the cost of each resource
/// and the hours of each kind of personnel that has a name, and the four totals.
/// `interval_weeks` is that of the output's first record.
std::vector<SeriesHeading> printed_tables(formats::ModelKind model, bool costing,
                                          const formats::ResourceTable& resources,
                                          double interval_weeks);

/// What an output's printout is made of.
struct PrintRequest {
    formats::ModelKind model = formats::ModelKind::none;
    bool costing = false;
    formats::ResourceTable resources{};  // names the cost tables
    std::filesystem::path output_file;
    std::filesystem::path link_text;  // the summary printed first
};

/// The lines of the whole printout: the link text, each line taken up to 80 characters,
/// then every table laid out for paper. Throws FileError when a file cannot be read.
std::vector<std::string> printout_lines(const PrintRequest& request);

}  // namespace output
