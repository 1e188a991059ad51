#pragma once

#include <span>
#include <string>
#include <vector>

#include "formats/model_kind.h"
#include "formats/output_series.h"

namespace batch {

/// A finished `aidssim simulate`, as its report on standard output describes it.
struct SimulateReport {
    std::vector<std::string> files_written;  // as named on disk
    formats::ModelKind model = formats::ModelKind::none;
    int runs = 0;
    std::span<const formats::OutputSeriesRecord> series;  // 1..N of the model, in order
};

/// "Wrote NAME" for every file, then the mean and standard deviation of every state in the
/// last interval, so that a result is seen without opening the files.
std::string simulate_report(const SimulateReport& report);

}  // namespace batch
