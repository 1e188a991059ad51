#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/natural_history.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "formats/run_data.h"
#include "patients/arrival_rule.h"
#include "sim/simulation.h"

namespace output {

/// What the run driver chose and loaded for the latest simulation. It stays set after the
/// driver returns: the output menu, the summaries and the next run read it.
struct RunSettings {
    std::string natural_history_file_name;
    std::string run_data_file_name;
    std::string patient_profile_file_name;
    formats::NaturalHistory natural_history;  // with the group names of the loaded file
    formats::RunDataRecord run_data;
    int number_of_runs = 0;  // 1..200
    int current_run = 0;
    bool visual_display = false;  // the answer offered next time
    formats::DistributionFamily distribution_family = formats::DistributionFamily::weibull;
    bool simulation_abandoned = true;
    patients::ArrivalSetUp arrivals;  // the new-patient rule of the latest set-up

    int run_length_weeks() const { return formats::run_length_weeks(run_data); }
};

/// The output on show and the names the output menu, the costing and the viewers share.
struct OutputState {
    int output_interval_weeks = 0;
    std::string base_name;  // typed in the save dialog; empty when the output menu opens
    std::string patient_state_output_name;
    std::string cost_output_name;
    std::string resource_list_file_name;
    std::string allocation_file_name;
    /// The patient series of a simulation still on show, as the engine left them.
    std::vector<formats::OutputSeriesRecord> series;
    /// The output file the menu reads: "TEMP.HIS" until a save, then the saved file.
    std::filesystem::path output_file;
    /// The link texts in use (the simulation's and the costing's), if any.
    std::optional<std::filesystem::path> simulation_link_text;
    std::optional<std::filesystem::path> cost_link_text;
    /// The resource names a cost output is shown with: the costing's list, or the one a
    /// saved cost output's link file names.
    formats::ResourceTable resources;
    /// The answer offered next by the save dialog's overwrite question.
    bool overwrite_answer = false;
};

}  // namespace output
