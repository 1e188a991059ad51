/*
 * Composes the text of a link file from a SimulationSummary. simulation_summary_lines sets the
 * order of the lines and leaves the wording that depends on the run to the helpers above it;
 * simulation_summary_file defers that work until the file exists and its stamp is known. Line
 * positions matter to readers of the file, so the first 17 lines are written whatever the summary
 * holds, empty if need be, and the part whose length varies with the arrival rule comes last.
 */
#include "output/simulation_summary.h"

#include <algorithm>

#include <fmt/format.h>

namespace output {

namespace {

using patients::ArrivalRule;

// Five blocks of eight give 40 places; years beyond that would need another block here.
constexpr int kYearsPerBlock = 8;
constexpr int kRateBlocks = 5;

/// File names stand right-aligned in 12 columns, the width of a full DOS name.
std::string file_name_field(const std::string& name) {
    // The width is a minimum, so a longer name is written in full and pushes the line out.
    return fmt::format("{:>12}", name);
}

std::string output_line(const SimulationSummary& summary, const SummaryTime& time) {
    std::string line =
        summary.output_saved
            ? fmt::format("    Output filename :-  {}.PS{}  created", summary.base_name,
                          formats::model_digit(summary.selected_model))
            : std::string("    Output from simulation run ");
    // The unsaved text ends in a blank and this piece begins with one, which gives two spaces
    // before "at".
    return line + " at  " + format_summary_time(time);
}

/// Five blocks of a year line, a rate line and an empty line; years after the run length
/// (and after 40) are left out, so later blocks are empty lines.
void add_rate_table(std::vector<std::string>& lines, const SimulationSummary& summary) {
    // Taking the smaller value keeps the index below within the rate table and drops the years
    // after the run.
    const int last_year = std::min<int>(summary.run_data.run_length_years, patients::kRateYears);
    for (int block = 1; block <= kRateBlocks; ++block) {
        std::string years;
        std::string rates;
        for (int place = 1; place <= kYearsPerBlock; ++place) {
            int year = kYearsPerBlock * (block - 1) + place;
            // This leaves the inner loop only, so the three lines of the block are still added. A
            // run of 10 years fills block 1, puts years 9 and 10 in block 2 and leaves blocks 3 to
            // 5 empty: 15 lines in every case.
            if (year > last_year) {
                break;
            }
            // The inner format joins word and number so that the pair can be right-aligned in the
            // 9 columns that its rate takes below.
            years += fmt::format("{:>9}", fmt::format("Year {}", year));
            rates += fmt::format("{:9.2f}", summary.arrivals.yearly_arrival_rate[year]);
        }
        lines.push_back(years);
        lines.push_back(rates);
        lines.emplace_back();
    }
}

/// A family other than Weibull and Gamma names none, but its line stays (empty): the
/// costing counts lines to find the number of runs below it.
std::string distribution_line(formats::DistributionFamily family) {
    switch (family) {
        case formats::DistributionFamily::weibull:
            return "      Weibull distribution for transition times";
        case formats::DistributionFamily::gamma:
            return "      Gamma distribution for transition times";
    }
    return "";
}

// Adds two lines for the constant, Poisson and no-arrival rules, but 20 for the time-dependent
// one: 3 of heading, 15 of table, an empty line and the total.
void add_new_patient_lines(std::vector<std::string>& lines, const SimulationSummary& summary) {
    const patients::ArrivalSetUp& arrivals = summary.arrivals;
    switch (arrivals.arrival_rule) {
        case ArrivalRule::constant:
            lines.push_back(fmt::format("      New patients: fixed inter-arrival rate of {} weeks.",
                                        arrivals.constant_interval_weeks));
            break;
        case ArrivalRule::poisson:
            lines.push_back(
                fmt::format("      New patients: variable inter-arrival rate, average  {} weeks.",
                            arrivals.mean_interval_weeks));
            break;
        case ArrivalRule::time_dependent_poisson:
            lines.emplace_back(
                "      New patients with time-dependent variable inter-arrival rate.");
            lines.emplace_back("      Average number of new patients per year of simulated time");
            lines.emplace_back();
            add_rate_table(lines, summary);
            lines.emplace_back();
            break;
        case ArrivalRule::none:
            lines.emplace_back();
            break;
    }
    lines.push_back(fmt::format("      Total number of new patients = {}", summary.new_patients));
}

}  // namespace

std::vector<std::string> simulation_summary_lines(const SimulationSummary& summary,
                                                  const SummaryTime& time) {
    std::vector<std::string> lines;
    lines.push_back(fmt::format("{:>50}", "SUMMARY OF SIMULATION RUN"));
    lines.insert(lines.end(), 2, "");
    lines.push_back(output_line(summary, time));
    lines.insert(lines.end(), 2, "");
    lines.push_back("    Natural History file     :- " +
                    file_name_field(summary.natural_history_file_name));
    lines.push_back("    Run Data file            :- " +
                    file_name_field(summary.run_data_file_name));
    lines.push_back("    Patient Profile file     :- " +
                    file_name_field(summary.patient_profile_file_name));
    lines.insert(lines.end(), 4, "");
    lines.push_back(
        fmt::format("      Duration of run    :- {} years", summary.run_data.run_length_years));
    lines.push_back(fmt::format("      Reporting interval :- {} week(s)",
                                summary.run_data.collection_interval_weeks));
    lines.push_back(distribution_line(summary.distribution_family));
    lines.push_back(fmt::format("      Number of iterations :- {}", summary.number_of_runs));
    add_new_patient_lines(lines, summary);
    return lines;
}

formats::FileToSave simulation_summary_file(const std::filesystem::path& file,
                                            const SimulationSummary& summary,
                                            SummaryClock clock) {
    // The summary is captured by value because the lines are composed when the file is saved,
    // after this function has returned.
    return stamped_lines_file(file, std::move(clock), [summary](const SummaryTime& time) {
        return simulation_summary_lines(summary, time);
    });
}

}  // namespace output
