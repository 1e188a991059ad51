#pragma once

// A scenario sweep as its CSV file describes it: one simulation per row, read and checked
// whole before anything runs, so that a bad row costs nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/simulate_job.h"

namespace batch {

/// The resource list and allocation a scenario is costed with.
struct SweepCosting {
    std::filesystem::path resources;
    std::filesystem::path allocation;
};

struct SweepScenario {
    int row = 0;  // data rows counted from 0, as --shard counts them
    std::string name;
    SimulateInputs simulation;  // saves to the output folder under the scenario's name
    std::optional<SweepCosting> costing;
};

struct SweepPlan {
    std::string base_name;  // of the CSV file, for the summary's name
    std::vector<SweepScenario> scenarios;
};

/// The columns a sweep file may have; the first six are required.
inline constexpr const char* kSweepColumns[] = {
    "name",     "natural_history", "run_data", "patients", "runs",      "family",
    "arrivals", "categories",      "states",   "seed",     "resources", "allocation"};
inline constexpr int kRequiredSweepColumns = 6;

/// Reads the CSV, resolves its paths against the CSV's folder and checks every row as
/// `aidssim simulate` checks its options and files. The outputs go to `out_folder`. Throws
/// CommandError naming the row and the column of the first problem.
SweepPlan read_sweep_plan(const std::filesystem::path& csv_file,
                          const std::filesystem::path& out_folder);

}  // namespace batch
