#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "formats/model_kind.h"
#include "output/summary_time.h"

namespace output {

/// How a cost output was made: what its link file (".LA" + model digit, or "TEMP.LNK" for
/// printing) tells.
struct CostSummary {
    formats::ModelKind selected_model = formats::ModelKind::none;
    bool output_saved = false;  // the "Output filename" line; otherwise the unsaved one
    std::string base_name;      // as typed, without extension
    std::string resource_list_file_name;
    std::string allocation_file_name;
    std::string patient_state_output_name;
    /// The link text of the costed patient-state output; its lines from 7 on are repeated.
    std::vector<std::string> simulation_link_lines;
};

/// The lines of the link file, without line ends, stamped with `time`.
std::vector<std::string> cost_summary_lines(const CostSummary& summary, const SummaryTime& time);

/// The link file to save, as CR LF lines stamped with the time the file system gives
/// the file when it is created.
formats::FileToSave cost_summary_file(const std::filesystem::path& file, const CostSummary& summary,
                                      SummaryClock clock = created_file_time);

}  // namespace output
