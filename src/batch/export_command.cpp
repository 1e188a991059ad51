// aidssim export OUTPUT_FILE [--format csv|json] [--series K,...]: the series of a saved
// patient-state or cost output on standard output, for a spreadsheet. The model and the
// kind of output come from the extension; a cost output's resources are named from the
// resource list its link file names, when that list is in the output's folder.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"
#include "batch/saved_output.h"
#include "formats/output_series.h"
#include "output/series_export.h"
#include "ui/cp437.h"

namespace batch {

namespace {

struct ExportOptions {
    std::vector<std::string> files;
    std::string format = "csv";
    // Absent means all series, which differs from a list with nothing in it: that is refused.
    std::optional<std::string> series;
};

/// The series numbers asked for, 1..count, each once in the order given; all without
/// --series.
std::vector<int> chosen_series(const std::optional<std::string>& list, int count) {
    std::vector<int> chosen;
    if (!list) {
        for (int k = 1; k <= count; ++k) {
            chosen.push_back(k);
        }
        return chosen;
    }
    // The first item that is no number from 1 to count ends the command, since bad_option does not
    // return. Of repeats the first place counts: 14,1,14 gives 14,1.
    for (const std::string& item : split_list(*list)) {
        std::optional<int> k = parse_int(item);
        if (!k || *k < 1 || *k > count) {
            bad_option(
                fmt::format("--series takes series numbers from 1 to {}, not \"{}\"", count, item));
        }
        if (std::find(chosen.begin(), chosen.end(), *k) == chosen.end()) {
            chosen.push_back(*k);
        }
    }
    if (chosen.empty()) {
        bad_option("--series needs at least one series number");
    }
    return chosen;
}

// The format is checked before the file is read; --series has to wait, as its upper limit is the
// number of records in the file.
void run_export(const ExportOptions& options, const std::vector<std::string>& extras) {
    const std::string& file = only_output_file(options.files, extras, "export");
    if (options.format != "csv" && options.format != "json") {
        bad_option(fmt::format("--format is csv or json, not \"{}\"", options.format));
    }
    const SavedOutput saved = read_saved_output(file);
    const std::vector<formats::OutputSeriesRecord>& records = saved.records;
    const std::vector<std::string> names =
        output::series_names(saved.model, saved.costing, saved.resources);
    const std::vector<int> chosen =
        chosen_series(options.series, static_cast<int>(records.size()));

    std::vector<output::ExportedSeries> series;
    for (int k : chosen) {
        // Series are numbered from 1, the vectors from 0. The export list keeps pointers into
        // saved.records, so saved has to live until the text is made. Names come in code page 437
        // and leave as UTF-8: byte 9C becomes the pound sign, C2 A3.
        const auto i = static_cast<std::size_t>(k - 1);
        series.push_back({k, ui::cp437_to_utf8(names[i]), &records[i]});
    }
    const std::string text =
        options.format == "csv" ? output::export_csv(series) : output::export_json(series);
    // The text is complete before the first byte goes out. The flush is part of the check because
    // stdout may be buffered, and a full disk may show only then.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout)) {
        failed("could not write to standard output");
    }
}

}  // namespace

void add_export_command(CLI::App& app, int& exit_code) {
    // Shared with the callback, which runs while CLI11 parses, after this function has returned.
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export",
        "Writes the series of a saved output (.PS1 .. .PS3 or .CR1 .. .CR3) to standard "
        "output: one row per series and interval, with the series number, its name, the "
        "interval, its end in weeks, the mean, standard deviation, minimum and maximum. A "
        "cost output's resources are named from the resource list its .LA file names. Exit "
        "code 2 for bad options, 1 for a file that cannot be used.");
    // Leftover arguments reach run_export through remaining(), so the message about them is the
    // program's own.
    command->allow_extras();
    command->add_option("file", options->files, "OUTPUT_FILE: the saved output");
    command->add_option("--format", options->format, "csv (default, RFC 4180) or json");
    command->add_option("--series", options->series,
                        "K,...: only these series, numbered from 1 in file order");
    // A repeated option is no error: --format csv --format json gives json.
    for (const char* name : {"--format", "--series"}) {
        command->get_option(name)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    // exit_code is held by reference, so the caller's variable has to outlive the parse.
    command->callback([command, options, &exit_code] {
        exit_code = run_guarded("export", [&] { run_export(*options, command->remaining()); });
    });
}

}  // namespace batch
