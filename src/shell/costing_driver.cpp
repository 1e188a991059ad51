/*
 * Runs the costing of a finished simulation, from the choice of files to the output menu. The
 * patient-state output is read and checked first and written to the working file; then come the
 * resource list and the allocation. The computed cost series are appended behind the patient
 * series, and the later steps rely on that order. The two reading steps answer false when the
 * costing cannot go on, which ends the driver quietly, while unreadable or inconsistent files
 * throw a FileError to the caller. The chosen file names and the resource table stay in the
 * application state; the rest lives only as long as the driver.
 */
#include "shell/costing_driver.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "costing/cost_series.h"
#include "costing/resource_checks.h"
#include "costing/weekly_use.h"
#include "formats/allocation_record.h"
#include "formats/covariance.h"
#include "formats/file_names.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "formats/run_data.h"
#include "formats/text_lines.h"
#include "output/link_text.h"
#include "output/output_family.h"
#include "output/screens/output_menu.h"
#include "shell/driver_screen.h"
#include "shell/output_commands.h"
#include "ui/window.h"

namespace shell {

namespace {

using formats::OutputSeriesRecord;

constexpr ui::TextColour kNoticeColour{ui::kYellow, ui::kRed};
constexpr ui::TextColour kCalculatingColour{ui::kYellow, ui::kMagenta};

/// Beeps and shows a one-line notice at column 13 of row 22 until a key is pressed.
void notify(CommandContext& c, const std::string& text) {
    ui::warning_beep(c.speaker);
    {
        // The block ends before the key is awaited, so the old colour is already back by then. The
        // notice itself is not erased here.
        ui::KeptColour kept(c.screen);
        c.screen.set_colour(kNoticeColour);
        c.screen.write(13, 22, text);
    }
    ui::show_and_read_key(c.console, c.screen);
}

// Exactly the needed amount counts as too little. Catching the error here turns an unreadable
// drive into the ordinary disk space message instead of a file error report.
bool enough_free_space(const ui::FileSystem& files) {
    try {
        return files.free_space() > costing::kCostOutputSpaceNeeded;
    } catch (const formats::FileError&) {
        return false;  // a drive whose space cannot be read takes nothing
    }
}

/// What the costing reads before it computes.
struct CostingFiles {
    std::string base_name;  // of the patient-state output
    std::vector<OutputSeriesRecord> patient_series;
    int run_length_weeks = 0;
};

/// The patient-state output, its covariance file, the space for the cost
/// output, "TEMP.HIS" with the patient series, and the run figures of the link file.
bool read_patient_state_output(CommandContext& c, const std::string& output_extension,
                               CostingFiles& read) {
    output::OutputState& output = c.state.output;
    const formats::ModelKind model = c.state.shell.selected_model;
    // The texts are for the case of no such file and for the prompt. The pattern comes from the
    // extension, so "PS2" lists "*.PS2". A false answer ends the costing before anything is read.
    if (!pick_input_file(c, {no_patient_state_outputs(), "Please select Patient State Output File",
                             "*." + output_extension, output.patient_state_output_name})) {
        return false;
    }
    // The other files of a run share this base name: "OUT.PS2" needs "OUT.COV" beside it. Only its
    // existence is tested here; compute_costs loads it.
    read.base_name = formats::split_name(output.patient_state_output_name).base;
    if (!c.files.exists(read.base_name + ".COV")) {
        notify(c, " *** Covariance File not found : press any key to continue *** ");
        return false;
    }
    {
        const std::filesystem::path path = c.files.path(output.patient_state_output_name);
        formats::OutputFile file = formats::OutputFile::open_for_reading(path);
        // The number of series depends on the model, so a wrong count is caught before any series
        // is read.
        const auto expected = static_cast<std::size_t>(formats::series_count(model));
        if (file.count() != expected) {
            // Another model's output, or a cost output, under a patient-state output's name.
            throw formats::FileError(path.string(), "read",
                                     fmt::format("it holds {} series; an output of its kind "
                                                 "holds {}",
                                                 file.count(), expected));
        }
        // Series i lands at index i, and the same order goes into the working file.
        for (int i = 0; i < formats::series_count(model); ++i) {
            read.patient_series.push_back(file.read(static_cast<std::size_t>(i)));
        }
    }
    // The first series supplies the interval for the whole output; the run figures are checked
    // against it below.
    output.output_interval_weeks = formats::checked_interval_weeks(
        read.patient_series[0], c.files.path(output.patient_state_output_name));
    formats::check_patient_series_values(read.patient_series,
                                         c.files.path(output.patient_state_output_name));
    // Checked before the save, so a refusal for lack of space leaves the working file as it was.
    if (!enough_free_space(c.files)) {
        show_driver_message(c, insufficient_disk_space());
        return false;
    }
    // compute_costs finds its own series by counting past these, so the file must hold exactly the
    // patient series at this point.
    formats::save_output_series(c.files.path(formats::kWorkingOutputFile), read.patient_series);

    const std::string link = output::link_file_of(output.patient_state_output_name, false, model);
    if (!c.files.exists(link)) {
        notify(c, " *** Link File not found : press any key to continue *** ");
        return false;
    }
    const std::filesystem::path link_path = c.files.path(link);
    const std::optional<output::RunFigures> figures =
        output::read_run_figures(formats::read_text_lines(link_path));
    if (!figures) {
        throw formats::FileError(link_path.string(), "read",
                                 "it gives no run length and number of runs");
    }
    // Figures that can be read may still not fit the output interval, so they are tested before
    // any of them is used.
    if (std::optional<std::string> problem =
            output::run_figures_problem(*figures, output.output_interval_weeks)) {
        throw formats::FileError(link_path.string(), "read", *problem);
    }
    // Reached only when the figures have passed, so a refused link file leaves the run length and
    // the number of runs in the settings unchanged.
    output.simulation_link_text = link_path;
    c.state.run.run_data.run_length_years = figures->run_length_years;
    c.state.run.number_of_runs = figures->number_of_runs;
    // The link file gives years, while the cost calculation takes weeks.
    read.run_length_weeks = figures->run_length_years * formats::kWeeksPerYear;
    return true;
}

/// A loaded file its editor would not have saved is refused with what is wrong; the
/// editor still opens it to be put right.
bool acceptable(CommandContext& c, const std::string& file_name, const costing::Problems& problems) {
    if (problems.empty()) {
        return true;
    }
    // The file name goes in front as a line of its own, because the window's title speaks of files
    // in general. Returning false instead of throwing keeps the caller from showing a second
    // report.
    std::vector<std::string> lines = costing::first_problems(problems);
    lines.insert(lines.begin(), file_name + ":");
    show_file_problems(c, "The costing cannot start with these files:", lines);
    return false;
}

/// The resource list and the allocation, loaded as soon as chosen.
bool read_resources(CommandContext& c, const std::string& allocation_extension,
                    formats::AllocationRecord& allocation) {
    output::OutputState& output = c.state.output;
    if (!pick_input_file(c, {missing_files("Resource List"), "Please select Resource List File",
                             "*.RES", output.resource_list_file_name})) {
        return false;
    }
    output.resources = formats::load_resource_table(c.files.path(output.resource_list_file_name));
    // Checked before the allocation is asked for, so the user does not choose a second file when
    // the first already stops the costing.
    if (!acceptable(c, output.resource_list_file_name, costing::check_resource_table(output.resources))) {
        return false;
    }
    if (!pick_input_file(
            c, {missing_files("Resource Allocation"), "Please select Resource Allocation File",
                "*." + allocation_extension, output.allocation_file_name})) {
        return false;
    }
    // Goes back through the parameter, unlike the resource table, which is kept in the state. It
    // is only of use when the result is true.
    allocation = formats::load_allocation(c.files.path(output.allocation_file_name),
                                          c.state.shell.selected_model);
    return acceptable(c, output.allocation_file_name,
                      costing::check_allocation(allocation, c.state.shell.selected_model));
}

/// The cost series appended to "TEMP.HIS"; the totals are summed from the
/// resource cost series as the file holds them.
void compute_costs(CommandContext& c, const CostingFiles& read,
                   const formats::AllocationRecord& allocation) {
    // Stays up during the whole calculation and ends with the function, before the output menu is
    // drawn.
    ui::Window window(c.screen, {20, 17, 60, 22}, ui::Border::double_line, kCalculatingColour);
    c.screen.set_colour(ui::TextColour{ui::kYellow, ui::kMagenta, true});
    c.screen.write(23, 19, "Calculating costs & resources...");
    c.screen.set_colour(kDriverColour);
    // Needed because nothing here waits for a key, which is what puts the other messages on the
    // display.
    c.console.show(c.screen);

    const std::filesystem::path covariance_file = c.files.path(read.base_name + ".COV");
    const formats::CovarianceRecord covariances = formats::load_covariance(covariance_file);
    formats::check_covariance_values(covariances, covariance_file);
    const std::vector<OutputSeriesRecord> series =
        costing::resource_state_and_hours_series({.model = c.state.shell.selected_model,
                                                  .patient_series = read.patient_series,
                                                  .covariances = covariances,
                                                  .resources = c.state.output.resources,
                                                  .allocation = allocation,
                                                  .run_length_weeks = read.run_length_weeks});
    formats::OutputFile work = formats::OutputFile::open(c.files.path(formats::kWorkingOutputFile));
    // Appended in the order they were computed; the read-back below expects the resource costs at
    // the front.
    for (const OutputSeriesRecord& record : series) {
        work.append(record);
    }
    std::vector<OutputSeriesRecord> resource_cost_series;
    for (int e = 0; e < costing::kResources; ++e) {
        // Skips the patient series and takes one record for each resource. With 10 patient series,
        // resource 0 would be record 10 and resource 3 record 13.
        resource_cost_series.push_back(
            work.read(read.patient_series.size() + static_cast<std::size_t>(e)));
    }
    // The totals go in last, so the positions of the earlier series do not move.
    for (const OutputSeriesRecord& total :
         costing::category_totals(resource_cost_series, read.run_length_weeks)) {
        work.append(total);
    }
    // Tells the user that the calculation is over.
    ui::warning_beep(c.speaker);
}

}  // namespace

// Each step needs the one before it: the costs need both sets of input, and the menu opens only
// after the cost series are in the working file. A false answer needs no message here, as the step
// that gave it has dealt with the user.
void costing_driver(CommandContext& c, const std::string& output_extension,
                    const std::string& allocation_extension) {
    CostingFiles read;
    if (!read_patient_state_output(c, output_extension, read)) {
        return;
    }
    formats::AllocationRecord allocation;
    if (!read_resources(c, allocation_extension, allocation)) {
        return;
    }
    compute_costs(c, read, allocation);
    output::OutputContext output = output_context(c);
    output::show_output_menu(output);
}

}  // namespace shell
