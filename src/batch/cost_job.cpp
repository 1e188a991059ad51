// The cost job. Like "Create Costings" it needs the output's covariance and link files
// beside it and an allocation of the output's model; "TEMP.HIS" is neither read nor
// written: the series stay in memory.

#include "batch/cost_job.h"

#include <cstdint>
#include <optional>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/file_arguments.h"
#include "costing/cost_series.h"
#include "costing/resource_checks.h"
#include "formats/file_names.h"
#include "formats/file_set.h"
#include "formats/output_series.h"
#include "formats/run_data.h"
#include "formats/text_lines.h"
#include "output/cost_summary.h"
#include "output/link_text.h"
#include "output/output_family.h"
#include "ui/file_system.h"

namespace batch {

namespace {

namespace fs = std::filesystem;
using formats::ModelKind;
using formats::OutputSeriesRecord;

CostInputFile find_input(const std::string& argument) {
    const fs::path path = ui::existing_file_path(argument);
    return {path, path.filename().string()};
}

/// The file beside the patient-state output, or the refusal naming what is missing.
fs::path companion(const CostInputFile& output, const std::string& name, const char* what) {
    const ui::FileSystem folder(output.path.parent_path());
    if (!folder.exists(name)) {
        failed(fmt::format("{}: there is no {} {} beside it", output.path.string(), what, name));
    }
    return folder.path(name);
}

/// A file its editor would not have saved is refused, naming the entry or state at fault;
/// the editor still opens it to be put right.
void refuse_problems(const CostInputFile& file, const costing::Problems& problems) {
    if (!problems.empty()) {
        failed(fmt::format("{}: {}", file.path.string(), joined(costing::first_problems(problems))));
    }
}

void check_option_presence(const CostJobOptions& options) {
    if (options.files.size() != 3) {
        bad_option("give the patient-state output, resource list and allocation files");
    }
    if (options.save.empty()) {
        bad_option("--save is required");
    }
}

}  // namespace

CostInputs read_cost_inputs(const CostJobOptions& options) {
    check_option_presence(options);
    CostInputs in;
    in.model = model_of_file(options.files[0], "PS", "patient-state output");
    check_file_kind(options.files[1], ".RES", "resource list");
    check_file_model(options.files[2], "ST", in.model, "resource allocation file");
    in.save = parse_save(options.save, true);

    in.output = find_input(options.files[0]);
    in.resource_list = find_input(options.files[1]);
    in.allocation = find_input(options.files[2]);
    // The output itself first, so that a missing one is named, not its companions.
    formats::OutputFile series = formats::OutputFile::open_for_reading(in.output.path);
    const auto expected = static_cast<std::size_t>(formats::series_count(in.model));
    if (series.count() != expected) {
        // Another model's output, or a cost output, under a patient-state output's name.
        failed(fmt::format("{} holds {} series; an output of its kind holds {}",
                           in.output.path.string(), series.count(), expected));
    }
    for (int i = 0; i < formats::series_count(in.model); ++i) {
        in.patient_series.push_back(series.read(static_cast<std::size_t>(i)));
    }
    formats::check_patient_series_values(in.patient_series, in.output.path);
    const std::string base = formats::split_name(in.output.name).base;
    const fs::path covariances = companion(in.output, base + ".COV", "covariance file");
    const fs::path link =
        companion(in.output, output::link_file_of(in.output.name, false, in.model), "link file");
    const int interval_weeks = formats::checked_interval_weeks(in.patient_series[0], in.output.path);
    in.link_lines = formats::read_text_lines(link);
    const std::optional<output::RunFigures> figures = output::read_run_figures(in.link_lines);
    if (!figures) {
        failed(
            fmt::format("{}: the link file gives no run length and number of runs", link.string()));
    }
    if (std::optional<std::string> problem = output::run_figures_problem(*figures, interval_weeks)) {
        failed(fmt::format("{}: {}", link.string(), *problem));
    }
    in.run_length_weeks = figures->run_length_years * formats::kWeeksPerYear;
    in.resources = formats::load_resource_table(in.resource_list.path);
    refuse_problems(in.resource_list, costing::check_resource_table(in.resources));
    in.allocation_record = formats::load_allocation(in.allocation.path, in.model);
    refuse_problems(in.allocation, costing::check_allocation(in.allocation_record, in.model));
    in.covariances = formats::load_covariance(covariances);
    formats::check_covariance_values(in.covariances, covariances);
    return in;
}

std::vector<OutputSeriesRecord> cost_output_series(const CostInputs& in) {
    std::vector<OutputSeriesRecord> records = in.patient_series;
    const std::vector<OutputSeriesRecord> costs =
        costing::cost_series({.model = in.model,
                              .patient_series = in.patient_series,
                              .covariances = in.covariances,
                              .resources = in.resources,
                              .allocation = in.allocation_record,
                              .run_length_weeks = in.run_length_weeks});
    records.insert(records.end(), costs.begin(), costs.end());
    return records;
}

void cost_and_save(const CostInputs& in) {
    const std::vector<OutputSeriesRecord> records = cost_output_series(in);
    const fs::path folder = in.save.parent_path();
    const ui::FileSystem target(folder.empty() ? fs::path(".") : folder);
    // An existing family is replaced whatever the case of its names; a new one is in upper
    // case, and the link file names the output as it is on disk.
    const std::string typed =
        output::output_family(in.save.filename().string(), true, in.model).output;
    const std::string base = formats::split_name(target.path(typed).filename().string()).base;
    if (target.free_space() <= costing::kCostOutputSpaceNeeded) {
        failed(fmt::format("there is not enough space in {} for the cost output",
                           target.folder().string()));
    }
    const output::OutputFamily family = output::output_family(base, true, in.model);
    output::CostSummary summary;
    summary.selected_model = in.model;
    summary.output_saved = true;
    summary.base_name = base;
    summary.resource_list_file_name = in.resource_list.name;
    summary.allocation_file_name = in.allocation.name;
    summary.patient_state_output_name = in.output.name;
    summary.simulation_link_lines = in.link_lines;
    // Saved whole or not at all, the series file appearing last.
    const formats::FileToSave set[] = {
        output::cost_summary_file(target.path(family.link), summary),
        formats::output_series_file(target.path(family.output), records)};
    formats::save_file_set(set);
}

}  // namespace batch
