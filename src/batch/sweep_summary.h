#pragma once

// The summary of a sweep: a CSV row per scenario with the figures a planner compares, its
// columns named by state so that the scenarios of one model line up; and the merge of the
// summaries that the shards of one sweep wrote.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "batch/sweep_plan.h"
#include "formats/csv.h"
#include "formats/output_series.h"

namespace batch {

using formats::CsvRecord;
using formats::CsvTable;

/// How one scenario ended: its files saved, or the problem that stopped it.
struct ScenarioOutcome {
    const SweepScenario* scenario = nullptr;
    double wall_seconds = 0;
    std::optional<std::string> failure;
};

/// The columns: the scenario's own, then those of every state of the models in the plan
/// (first seen first), the deaths, and the costs when any scenario is costed.
CsvRecord summary_header(const SweepPlan& plan);

/// A scenario's row under `header`, from its saved series: the .PS records, and for a
/// costed scenario the .CR records. A failed scenario has its status and nothing else.
CsvRecord summary_row(const CsvRecord& header, const ScenarioOutcome& outcome,
                      std::span<const formats::OutputSeriesRecord> series);

/// "SCEN.summary.csv" for the whole sweep, "SCEN.shard-I-of-N.csv" for a shard.
std::string summary_file_name(const std::string& base_name,
                              std::optional<std::pair<int, int>> shard);

/// Joins the shard summaries in `folder` ("BASE.shard-I-of-N.csv", every I of one N) into
/// BASE.summary.csv, their rows in row order, and returns its path. Throws CommandError when
/// a shard is missing or the shards disagree.
std::filesystem::path merge_shard_summaries(const std::filesystem::path& folder);

}  // namespace batch
