#pragma once

// The costing of a saved patient-state output as a job of its own, so that any batch
// command can cost an output exactly as "aidssim cost" does. It keeps no state between
// calls, never changes the current directory and writes no scratch file but the
// temporary of each save, so jobs in different threads may run side by side (each with
// its own --save name).

#include <filesystem>
#include <string>
#include <vector>

#include "formats/allocation_record.h"
#include "formats/covariance.h"
#include "formats/model_kind.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"

namespace batch {

struct CostJobOptions {
    /// The patient-state output (.PSn), the resource list (.RES) and the allocation (.STn).
    std::vector<std::string> files;
    /// The base name of the saved cost output, optionally after a folder.
    std::string save;
};

/// A file found as the interactive program finds the files of its folder: by name in any
/// case.
struct CostInputFile {
    std::filesystem::path path;
    std::string name;  // as on disk, as the link files name it
};

/// Everything the costing reads, read and checked.
struct CostInputs {
    formats::ModelKind model = formats::ModelKind::none;
    std::filesystem::path save;
    CostInputFile output;
    CostInputFile resource_list;
    CostInputFile allocation;
    std::vector<formats::OutputSeriesRecord> patient_series;
    formats::CovarianceRecord covariances;
    std::vector<std::string> link_lines;
    int run_length_weeks = 0;
    formats::ResourceTable resources;
    formats::AllocationRecord allocation_record;
};

/// Checks the options (bad_option: CommandError with kExitBadOptions) before any file is
/// read, then reads the output with the covariance and link files beside it, the resource
/// list and the allocation (failed: kExitFailed; a FileError for what cannot be read).
CostInputs read_cost_inputs(const CostJobOptions& options);

/// The patient series followed by their 44 + S cost series, as a cost output holds them.
std::vector<formats::OutputSeriesRecord> cost_output_series(const CostInputs& inputs);

/// Costs the inputs and saves NAME.CRn and NAME.LAn, each by write-and-rename; refuses
/// (failed) when the folder's file system has too little room for them.
void cost_and_save(const CostInputs& inputs);

}  // namespace batch
