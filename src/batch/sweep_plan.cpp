/*
 * Turns a sweep's CSV text into a checked list of scenarios, or stops with an error at the first
 * problem met. read_sweep_plan parses the file and checks the header, then wraps each record in a
 * Row that finds cells by column name and knows its own position for error messages. read_scenario
 * takes that Row through its files, its simulate inputs and its costing, in that order, since the
 * costing needs the model that the inputs reveal. Errors worded for simulate's options are
 * translated back to the CSV column they came from.
 */
#include "batch/sweep_plan.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "costing/resource_checks.h"
#include "formats/allocation_record.h"
#include "formats/csv.h"
#include "formats/file_error.h"
#include "formats/file_io.h"
#include "formats/file_names.h"
#include "formats/resource_table.h"
#include "ui/file_system.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

// The cells that hold file paths. When a message contains the values of two of these columns,
// column_of_problem blames the one listed first.
constexpr const char* kPathColumns[] = {"natural_history", "run_data", "patients", "resources",
                                        "allocation"};

/// One row's fields by column name; a column the file lacks reads as empty.
class Row {
  public:
    // Only references are kept, so both records must outlive the Row; the table in read_sweep_plan
    // holds them for the whole loop.
    Row(const formats::CsvRecord& header, const formats::CsvRecord& fields, int row, int line)
        : header_(header), fields_(fields), row_(row), line_(line) {}

    // The column's position in the header is used as the index into the fields, so the record must
    // be as long as the header. read_sweep_plan refuses other lengths before it reads a cell.
    std::string get(std::string_view column) const {
        auto it = std::find(header_.begin(), header_.end(), column);
        return it == header_.end() ? std::string()
                                   : fields_[static_cast<std::size_t>(it - header_.begin())];
    }
    std::optional<std::string> optional(std::string_view column) const {
        std::string value = get(column);
        return value.empty() ? std::nullopt : std::optional<std::string>(value);
    }

    [[noreturn]] void refuse(std::string_view column, std::string_view why) const {
        std::string value = get(column);
        bad_option(fmt::format("row {} (line {}), column {}{}: {}", row_, line_, column,
                               value.empty() ? "" : " = " + value, why));
    }
    // Reads no cell, so it also works for a record whose length does not match the header.
    [[noreturn]] void refuse_row(std::string_view why) const {
        bad_option(fmt::format("row {} (line {}): {}", row_, line_, why));
    }

    int row() const { return row_; }

  private:
    const formats::CsvRecord& header_;
    const formats::CsvRecord& fields_;
    int row_;
    int line_;
};

std::string joined_columns() {
    std::string text;
    for (const char* column : kSweepColumns) {
        text += (text.empty() ? "" : ", ") + std::string(column);
    }
    return text;
}

void check_header(const formats::CsvRecord& header) {
    for (const std::string& column : header) {
        if (std::find_if(std::begin(kSweepColumns), std::end(kSweepColumns),
                         [&](const char* known) { return column == known; }) ==
            std::end(kSweepColumns)) {
            bad_option(
                fmt::format("the header names a column {} that a sweep does not take "
                            "(it takes {})",
                            column, joined_columns()));
        }
        if (std::count(header.begin(), header.end(), column) > 1) {
            bad_option(fmt::format("the header names the column {} twice", column));
        }
    }
    // Relies on the required names standing first in kSweepColumns.
    for (int i = 0; i < kRequiredSweepColumns; ++i) {
        if (std::find(header.begin(), header.end(), kSweepColumns[i]) == header.end()) {
            bad_option(fmt::format("the header has no column {}", kSweepColumns[i]));
        }
    }
}

/// The column whose option or file a problem of `aidssim simulate` names at its start.
std::string column_of_problem(const Row& row, const std::string& message) {
    // The scenario's name is passed to simulate as its --save value, so a complaint about --save
    // belongs to the name column.
    static const std::map<std::string, std::string> kOptionColumns = {
        {"--runs", "runs"},    {"--family", "family"},     {"--seed", "seed"},
        {"--save", "name"},    {"--arrivals", "arrivals"}, {"--categories", "categories"},
        {"--states", "states"}};
    for (const auto& [option, column] : kOptionColumns) {
        // The space or colon after the option keeps a longer option with the same beginning from
        // matching.
        if (message.starts_with(option + " ") || message.starts_with(option + ":")) {
            return column;
        }
    }
    for (const char* column : kPathColumns) {
        std::string value = row.get(column);
        // The cell is searched for as typed, so "a.dat" is found inside "/sweeps/a.dat: ...".
        // Empty cells are skipped because an empty string is found in every message.
        if (!value.empty() && message.find(value) != std::string::npos) {
            return column;
        }
    }
    return {};
}

/// The message without the "--option VALUE: " that begins it, which the column now names.
std::string without_option(const std::string& message, const Row& row, const std::string& column) {
    // With a runs cell of 0, "--runs 0: too few" becomes "too few". A bare "--runs: too few" is
    // cut as well, but a longer prefix that does not end in the cell's value is kept, as it says
    // more than the column does.
    std::size_t colon = message.find(": ");
    if (message.starts_with("--") && colon != std::string::npos) {
        std::string prefix = message.substr(0, colon);
        if (prefix.find(' ') == std::string::npos || prefix.ends_with(" " + row.get(column))) {
            return message.substr(colon + 2);
        }
    }
    return message;
}

/// A file of the row: relative to the CSV's folder, found whatever its case.
fs::path resolve(const fs::path& folder, const std::string& value) {
    fs::path path(value);
    return ui::existing_file_path(path.is_absolute() ? path : folder / path);
}

void check_files(const Row& row, const fs::path& folder) {
    for (const char* column : kPathColumns) {
        std::string value = row.get(column);
        if (value.empty()) {
            continue;
        }
        // With the error code, a failed lookup gives a status instead of an exception. Symbolic
        // links are followed, so a link to a regular file passes.
        std::error_code error;
        fs::file_status status = fs::status(resolve(folder, value), error);
        if (!fs::exists(status)) {
            row.refuse(column, "there is no such file");
        }
        if (!fs::is_regular_file(status)) {
            row.refuse(column, "not a regular file");
        }
    }
}

/// The resource list and allocation of a costed scenario, read now so that a file the
/// costing would refuse stops the sweep before anything runs.
std::optional<SweepCosting> read_costing(const Row& row, const fs::path& folder,
                                         formats::ModelKind model) {
    std::optional<std::string> resources = row.optional("resources");
    std::optional<std::string> allocation = row.optional("allocation");
    if (!resources && !allocation) {
        return std::nullopt;
    }
    // The blame goes to the empty cell: with resources given, it is allocation that is refused.
    if (!resources || !allocation) {
        row.refuse(resources ? "allocation" : "resources",
                   "a costed scenario names both a resource list and an allocation");
    }
    if (!formats::same_name(formats::split_name(*resources).extension, ".RES")) {
        row.refuse("resources", "a resource list ends in .RES");
    }
    std::string allocation_extension = std::string(".ST") + formats::model_digit(model);
    if (!formats::same_name(formats::split_name(*allocation).extension, allocation_extension)) {
        row.refuse("allocation", fmt::format("the model of this scenario takes an allocation "
                                             "ending in {}",
                                             allocation_extension));
    }
    SweepCosting costing{resolve(folder, *resources), resolve(folder, *allocation)};
    costing::Problems resource_problems;
    // The table is loaded only to be checked and is then dropped; the scenario keeps just the
    // path. A FileError becomes a refusal of this cell, so it carries the row and line.
    try {
        resource_problems = costing::check_resource_table(formats::load_resource_table(costing.resources));
    } catch (const formats::FileError& error) {
        row.refuse("resources", error.what());
    }
    if (!resource_problems.empty()) {
        row.refuse("resources", joined(costing::first_problems(resource_problems)));
    }
    costing::Problems allocation_problems;
    try {
        allocation_problems =
            costing::check_allocation(formats::load_allocation(costing.allocation, model), model);
    } catch (const formats::FileError& error) {
        row.refuse("allocation", error.what());
    }
    if (!allocation_problems.empty()) {
        row.refuse("allocation", joined(costing::first_problems(allocation_problems)));
    }
    return costing;
}

SweepScenario read_scenario(const Row& row, const fs::path& folder, const fs::path& out_folder) {
    SweepScenario scenario;
    scenario.row = row.row();
    scenario.name = row.get("name");
    if (auto problem = formats::base_name_problem(scenario.name)) {
        row.refuse("name", *problem);
    }
    // Done before simulate's inputs are read, so a missing file is tied to its exact column and
    // not inferred from the text of a message.
    check_files(row, folder);

    SimulateOptions options;
    // The files go in by position, without names, so this order matters.
    for (const char* column : {"natural_history", "run_data", "patients"}) {
        options.files.push_back(resolve(folder, row.get(column)).string());
    }
    options.runs = row.get("runs");
    options.family = row.get("family");
    options.save = scenario.name;  // the folder is set below, once every row is known good
    options.arrivals = row.optional("arrivals").value_or("none");
    options.categories = row.optional("categories");
    options.states = row.optional("states");
    options.seed = row.optional("seed");
    // check_header proves only that these columns exist; a row may still leave the cell empty.
    for (const char* column : {"runs", "family"}) {
        if (row.get(column).empty()) {
            row.refuse(column, "a value is needed");
        }
    }
    try {
        scenario.simulation = read_simulate_inputs(options);
    } catch (const CommandError& error) {
        std::string column = column_of_problem(row, error.message);
        if (column.empty()) {
            row.refuse_row(error.message);
        }
        row.refuse(column, without_option(error.message, row, column));
    } catch (const formats::FileError& error) {
        std::string column = column_of_problem(row, error.what());
        if (column.empty()) {
            row.refuse_row(error.what());
        }
        row.refuse(column, error.what());
    }
    // Until here save held the bare name, which lets without_option recognise the name cell's
    // value in a complaint about --save.
    scenario.simulation.save = out_folder / scenario.name;
    scenario.costing = read_costing(row, folder, scenario.simulation.model);
    return scenario;
}

}  // namespace

SweepPlan read_sweep_plan(const fs::path& csv_file, const fs::path& out_folder) {
    formats::Bytes bytes = formats::read_whole_file(csv_file);
    std::string text(bytes.begin(), bytes.end());
    std::string problem;
    std::optional<formats::CsvTable> table = formats::parse_csv(text, &problem);
    if (!table) {
        bad_option(problem);
    }
    if (table->records.empty()) {
        bad_option("the file is empty: it needs a header row and a row per scenario");
    }
    const formats::CsvRecord& header = table->records.front();
    check_header(header);

    SweepPlan plan;
    plan.base_name = csv_file.stem().string();
    // Empty for a bare file name, in which case relative paths in the rows stay relative to the
    // working directory.
    const fs::path folder = csv_file.parent_path();
    // Record 0 is the header, so record 1 becomes row 0.
    for (std::size_t i = 1; i < table->records.size(); ++i) {
        const formats::CsvRecord& fields = table->records[i];
        Row row(header, fields, static_cast<int>(i - 1), table->lines[i]);
        if (fields.size() != header.size()) {
            row.refuse_row(fmt::format("{} fields where the header has {} columns", fields.size(),
                                       header.size()));
        }
        SweepScenario scenario = read_scenario(row, folder, out_folder);
        // Scenarios save to out_folder under their names, so two equal names would share one save
        // path. Comparing with the rows already accepted means the later row is refused and the
        // earlier one is cited.
        for (const SweepScenario& earlier : plan.scenarios) {
            if (formats::same_name(earlier.name, scenario.name)) {
                row.refuse("name", fmt::format("row {} has that name already", earlier.row));
            }
        }
        plan.scenarios.push_back(std::move(scenario));
    }
    if (plan.scenarios.empty()) {
        bad_option("the file has no scenario rows under its header");
    }
    return plan;
}

}  // namespace batch
