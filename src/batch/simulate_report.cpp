/*
 * Turns a finished simulation into the text printed at its end: a line for each file written, then
 * a table of the last interval. The first series sets the interval count and width for the whole
 * table, while the model's table choices give each row its label and its position in the series.
 * With no series or no interval the text stops after the file names.
 */
#include "batch/simulate_report.h"

#include <cmath>

#include <fmt/format.h>

#include "formats/printable_text.h"
#include "output/table_headings.h"

namespace batch {

std::string simulate_report(const SimulateReport& report) {
    std::string text;
    for (const std::string& name : report.files_written) {
        text += fmt::format("Wrote {}\n", formats::printable(name));
    }
    if (report.series.empty()) {
        return text;
    }
    const formats::OutputSeriesRecord& first = report.series.front();
    const int last = formats::interval_count(first);
    if (last < 1) {
        return text;
    }
    const int weeks = static_cast<int>(std::lround(first.interval_weeks));
    const std::vector<output::SeriesChoice> states =
        output::patient_number_tables(report.model, weeks);
    // With intervals of 4 weeks and last = 10 the heading reads weeks 36 to 40.
    text += fmt::format("\nLast interval ({}: weeks {} to {}), over {} run{}:\n", last,
                        (last - 1) * weeks, last * weeks, report.runs, report.runs == 1 ? "" : "s");
    text += fmt::format("  {:<30}{:>10}{:>10}\n", "", "Mean", "Std dev");
    for (const output::SeriesChoice& state : states) {
        const std::size_t i = state.heading.position;
        if (i >= report.series.size()) {
            break;
        }
        const formats::OutputSeriesRecord& series = report.series[i];
        text += fmt::format("  {:<30}{:>10.2f}{:>10.2f}\n", state.item, series.mean[last],
                            series.std_dev[last]);
    }
    return text;
}

}  // namespace batch
