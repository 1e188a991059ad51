#include "output/screens/input_information.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "formats/text_lines.h"
#include "output/screens/output_screen_parts.h"

namespace output {

namespace {

using patients::ArrivalRule;

/// The line of a link text where its arrival-rate table begins: it starts a screen of
/// its own.
const char* const kRatesHeading = "      Average number of new patients per year of simulated time";

constexpr int kTextCol = 3;
constexpr int kLastTextRow = 22;
constexpr int kLastSecondScreenRow = 23;
/// Lines are cut at the frame's inner edge.
constexpr std::size_t kTextWidth = 76;

void clear_information_screen(ui::Screen& screen) {
    clear_framed(screen, kInformationColour);
}

void wait_to_continue(OutputContext& context, int row) {
    context.screen.write_centred(row, "Press any key to continue");
    ui::show_and_read_key(context.console, context.screen);
}

void write_text_line(ui::Screen& screen, int row, const std::string& line) {
    screen.write(kTextCol, row, line.substr(0, kTextWidth));
}

/// Shows lines[from..] one per row from `row` on, stopping before the arrival-rate
/// heading, at the end of the text or after row 22; returns the first line not shown.
std::size_t show_lines_until_rates(ui::Screen& screen, const std::vector<std::string>& lines,
                                   std::size_t from, int row) {
    std::size_t i = from;
    for (; i < lines.size() && row <= kLastTextRow && lines[i] != kRatesHeading; ++i, ++row) {
        write_text_line(screen, row, lines[i]);
    }
    return i;
}

/// The lines left over: the first as a heading on row 2, the others from row 5 on.
void show_remaining_lines(OutputContext& context, const std::vector<std::string>& lines,
                          std::size_t from) {
    if (from >= lines.size()) {
        return;
    }
    ui::Screen& screen = context.screen;
    clear_information_screen(screen);
    write_text_line(screen, 2, lines[from]);
    int row = 5;
    for (std::size_t i = from + 1; i < lines.size() && row <= kLastSecondScreenRow; ++i, ++row) {
        write_text_line(screen, row, lines[i]);
    }
    wait_to_continue(context, 24);
}

std::vector<std::string> lines_of(const std::optional<std::filesystem::path>& text) {
    return text ? formats::read_text_lines(*text) : std::vector<std::string>{};
}

std::string distribution_line(formats::DistributionFamily family) {
    switch (family) {
        case formats::DistributionFamily::weibull:
            return "Weibull distribution for transition times";
        case formats::DistributionFamily::gamma:
            return "Gamma distribution for transition times";
    }
    return "";
}

std::string total_line(const OutputContext& context) {
    return fmt::format("Total number of new patients = {}", new_patients(context));
}

}  // namespace

void show_arrival_rates(OutputContext& context) {
    ui::Screen& screen = context.screen;
    clear_information_screen(screen);
    screen.write_centred(3, "AVERAGE ANNUAL ARRIVAL RATES");
    const int last_year =
        std::min<int>(context.run.run_data.run_length_years, patients::kRateYears);
    for (int year = 1; year <= last_year; ++year) {
        int block = (year - 1) / 8 + 1;
        int place = (year - 1) % 8 + 1;
        screen.write(9 * place - 3, 3 * block + 2, fmt::format("Year {}", year));
        screen.write(9 * place - 6, 3 * block + 3,
                     fmt::format("{:8.2f}", context.run.arrivals.yearly_arrival_rate[year]));
    }
}

void show_run_information(OutputContext& context) {
    ui::Screen& screen = context.screen;
    const RunSettings& run = context.run;
    clear_information_screen(screen);
    screen.write_centred(4, "INPUT DATA FILES");
    screen.write(10, 6, "Natural History file     :- " + run.natural_history_file_name);
    screen.write(10, 7, "Run Data file            :- " + run.run_data_file_name);
    screen.write(10, 8, "Patient Profile file     :- " + run.patient_profile_file_name);
    screen.write(10, 12, distribution_line(run.distribution_family));
    screen.write(10, 13, fmt::format("Number of iterations :- {}", run.number_of_runs));
    switch (run.arrivals.arrival_rule) {
        case ArrivalRule::constant:
            screen.write(10, 15,
                         fmt::format("New patients: fixed inter-arrival rate of {} weeks.",
                                     run.arrivals.constant_interval_weeks));
            break;
        case ArrivalRule::poisson:
            screen.write(10, 15,
                         fmt::format("New patients: variable inter-arrival rate of {} weeks.",
                                     run.arrivals.mean_interval_weeks));
            break;
        case ArrivalRule::time_dependent_poisson:
            screen.write(10, 15, "New patients with time-dependent variable inter-arrival rate.");
            screen.write(10, 19, "Press any key to see arrival rates.");
            ui::show_and_read_key(context.console, screen);
            show_arrival_rates(context);
            break;
        case ArrivalRule::none:
            break;
    }
    screen.write(6, 21, total_line(context));
    wait_to_continue(context, 23);
}

void show_costing_information(OutputContext& context) {
    ui::Screen& screen = context.screen;
    const OutputState& output = context.output;
    std::vector<std::string> lines = lines_of(output.simulation_link_text);
    clear_information_screen(screen);
    screen.write_centred(2, "INPUT DATA FILES");
    for (std::size_t line = 7; line <= 9 && line <= lines.size(); ++line) {
        write_text_line(screen, static_cast<int>(line) - 2, lines[line - 1]);
    }
    screen.write(7, 8, "Resource List file       :- " + output.resource_list_file_name);
    screen.write(7, 9, "Resource Allocation file :- " + output.allocation_file_name);
    screen.write(7, 10, "Patient State file       :- " + output.patient_state_output_name);
    std::size_t next = show_lines_until_rates(screen, lines, 13, 14);
    wait_to_continue(context, 24);
    show_remaining_lines(context, lines, next);
}

void show_link_text(OutputContext& context) {
    std::vector<std::string> lines =
        lines_of(context.output_is_costing ? context.output.cost_link_text
                                           : context.output.simulation_link_text);
    clear_information_screen(context.screen);
    std::size_t next = show_lines_until_rates(context.screen, lines, 0, 3);
    wait_to_continue(context, 24);
    show_remaining_lines(context, lines, next);
}

}  // namespace output
