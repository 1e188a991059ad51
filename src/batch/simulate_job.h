#pragma once

// One simulation from named files, as `aidssim simulate` runs it: the options as typed, the
// inputs once read and checked, and the run that saves NAME.PSn, NAME.LNn and NAME.COV.
// A sweep runs many of these side by side; nothing here is shared between two of them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/distribution_family.h"
#include "formats/model_kind.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"
#include "patients/arrival_rule.h"
#include "sim/random_streams.h"
#include "sim/simulation.h"

namespace batch {

/// The options of one simulation as text, before any check.
struct SimulateOptions {
    std::vector<std::string> files;  // natural history, run data, patients
    std::string runs;
    std::string family;
    std::string save;
    std::string arrivals = "none";
    std::optional<std::string> categories;
    std::optional<std::string> states;
    std::optional<std::string> seed;
};

/// Everything a simulation needs, read and checked.
struct SimulateInputs {
    std::string natural_history_file;
    std::string run_data_file;
    std::string patient_file;
    formats::ModelKind model = formats::ModelKind::none;
    int runs = 0;
    formats::DistributionFamily family = formats::DistributionFamily::weibull;
    std::filesystem::path save;
    int seed = sim::RandomStreams::kDefaultSeedOffset;
    formats::RunDataRecord run_data;
    patients::ArrivalSetUp arrivals;
    formats::NaturalHistory history;
    std::vector<formats::PatientRecord> known;
};

/// The options first, then the files: a mistyped option is reported before any file is
/// read. Throws CommandError (or FileError) for the first problem; `extras` are arguments
/// the command line had left over.
SimulateInputs read_simulate_inputs(const SimulateOptions& options,
                                    const std::vector<std::string>& extras = {});

/// Seeds fresh streams, simulates and saves the three files; nothing is written unless the
/// whole simulation succeeded. Returns the report `aidssim simulate` prints. Throws
/// CommandError or FileError.
std::string simulate_and_save(const SimulateInputs& inputs, bool show_progress);

}  // namespace batch
