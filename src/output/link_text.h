#pragma once

#include <optional>
#include <string>
#include <vector>

namespace output {

/// The resource list file a cost link text names on its line 7: the text after the
/// 32-character label, without the blanks of its right-alignment, stripped of directory
/// and extension, with ".RES" added. Nothing when the line is missing or names no file.
std::optional<std::string> resource_list_file_of(const std::vector<std::string>& cost_link_lines);

/// The two numbers the costing takes back from a simulation link text.
struct RunFigures {
    int run_length_years = 0;
    int number_of_runs = 0;
    bool operator==(const RunFigures&) const = default;
};

/// Read as the text runs on from line 13: the number after the next "-" (the run length,
/// line 14); then, two lines below that one, the number after the next "-" (the number of
/// runs, line 17). Nothing when a marker or a number is missing.
std::optional<RunFigures> read_run_figures(const std::vector<std::string>& simulation_link_lines);

/// What keeps the figures from describing a run the program could have made with series of
/// `interval_weeks` weeks: the run data's rules for the length and its intervals, and 1 to
/// 200 runs. Nothing when they could.
std::optional<std::string> run_figures_problem(const RunFigures& figures, int interval_weeks);

}  // namespace output
