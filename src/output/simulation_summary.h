#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/model_kind.h"
#include "formats/run_data.h"
#include "output/summary_time.h"
#include "patients/arrival_rule.h"
#include "sim/simulation.h"

namespace output {

/// How a patient-state output was made: what its link file (".LN" + model digit, or
/// "TEMP.LNK" for printing) tells.
struct SimulationSummary {
    formats::ModelKind selected_model = formats::ModelKind::none;
    bool output_saved = false;  // the "Output filename" line; otherwise the unsaved one
    std::string base_name;      // as typed, without extension
    std::string natural_history_file_name;
    std::string run_data_file_name;
    std::string patient_profile_file_name;
    formats::RunDataRecord run_data;
    formats::DistributionFamily distribution_family = formats::DistributionFamily::weibull;
    int number_of_runs = 0;
    patients::ArrivalSetUp arrivals;  // the rule, its intervals and yearly rates
    std::uintmax_t new_patients = 0;  // records of the generated patients file
};

/// The lines of the link file, without line ends, stamped with `time`.
std::vector<std::string> simulation_summary_lines(const SimulationSummary& summary,
                                                  const SummaryTime& time);

/// The link file to save, as CR LF lines stamped with the time the file system gives
/// the file when it is created.
formats::FileToSave simulation_summary_file(const std::filesystem::path& file,
                                            const SimulationSummary& summary,
                                            SummaryClock clock = created_file_time);

}  // namespace output
