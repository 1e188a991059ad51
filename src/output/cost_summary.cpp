/*
 * Builds the text of a cost link file: a heading, how the output was made, the input file names,
 * then the tail of the run summary. cost_summary_file wraps the same lines for saving and fills in
 * the time only when the clock supplies it.
 */
#include "output/cost_summary.h"

#include <fmt/format.h>

namespace output {

namespace {

/// The run summary is repeated from its first input file line on.
constexpr std::size_t kRepeatedFromLine = 7;

std::string output_line(const CostSummary& summary, const SummaryTime& time) {
    std::string line =
        summary.output_saved
            ? fmt::format("    Output filename :-  {}.CR{}  created", summary.base_name,
                          formats::model_digit(summary.selected_model))
            : std::string("    Output from data collection created");
    return line + " at  " + format_summary_time(time);
}

}  // namespace

std::vector<std::string> cost_summary_lines(const CostSummary& summary, const SummaryTime& time) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("{:>50}", "SUMMARY OF COST DATA COLLECTION"));
    lines.insert(lines.end(), 2, "");
    lines.push_back(output_line(summary, time));
    lines.insert(lines.end(), 2, "");
    lines.push_back(
        fmt::format("    Resource List file       :- {:>12}", summary.resource_list_file_name));
    lines.push_back(
        fmt::format("    Resource Allocation file :- {:>12}", summary.allocation_file_name));
    lines.push_back(
        fmt::format("    Patient States file      :- {:>12}", summary.patient_state_output_name));
    const auto& run = summary.simulation_link_lines;
    // The constant counts lines from 1, hence the - 1: copying starts at index 6. A run summary of
    // exactly 7 lines adds one line, and a shorter one adds nothing.
    if (run.size() >= kRepeatedFromLine) {
        lines.insert(lines.end(), run.begin() + (kRepeatedFromLine - 1), run.end());
    }
    return lines;
}

formats::FileToSave cost_summary_file(const std::filesystem::path& file, const CostSummary& summary,
                                      SummaryClock clock) {
    // The summary is captured by value, so the returned file can be saved after the caller's
    // object is gone.
    return stamped_lines_file(file, std::move(clock), [summary](const SummaryTime& time) {
        return cost_summary_lines(summary, time);
    });
}

}  // namespace output
