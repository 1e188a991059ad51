// aidssim export OUTPUT_FILE [--format csv|json] [--series K,...]: the series of a saved
// patient-state or cost output on standard output, for a spreadsheet. The model and the
// kind of output come from the extension; a cost output's resources are named from the
// resource list its link file names, when that list is in the output's folder.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"
#include "formats/cost_output.h"
#include "formats/file_error.h"
#include "formats/file_names.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "formats/text_lines.h"
#include "output/link_text.h"
#include "output/output_family.h"
#include "output/series_export.h"
#include "ui/cp437.h"
#include "ui/file_system.h"

namespace batch {

namespace {

namespace fs = std::filesystem;
using formats::ModelKind;

struct ExportOptions {
    std::vector<std::string> files;
    std::string format = "csv";
    std::optional<std::string> series;
};

/// What the extension says the file is.
struct OutputKind {
    ModelKind model = ModelKind::none;
    bool costing = false;
};

OutputKind kind_of(const std::string& file) {
    std::string extension = formats::split_name(file).extension;
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        for (bool costing : {false, true}) {
            if (formats::same_name(extension, "." + output::output_extension(costing, model))) {
                return {model, costing};
            }
        }
    }
    bad_option(fmt::format("{} is not an output file: its extension must be .PS or .CR and a "
                           "model digit 1, 2 or 3",
                           file));
}

/// The folder of a named file, whose names match whatever their case.
ui::FileSystem folder_of(const fs::path& file) {
    return ui::FileSystem(file.has_parent_path() ? file.parent_path() : ".");
}

/// The resource list named by the cost output's link file, when both are there and whole.
std::optional<formats::ResourceTable> resource_list_of(const fs::path& output_file,
                                                       const OutputKind& kind) {
    const ui::FileSystem folder = folder_of(output_file);
    std::string link = output::link_file_of(output_file.filename().string(), true, kind.model);
    if (!folder.exists(link)) {
        return std::nullopt;
    }
    try {
        std::optional<std::string> list =
            output::resource_list_file_of(formats::read_text_lines(folder.path(link)));
        if (list && folder.exists(*list)) {
            return formats::load_resource_table(folder.path(*list));
        }
    } catch (const formats::FileError&) {
        // A broken list only costs the names: the series are numbered instead.
    }
    return std::nullopt;
}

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

void run_export(const ExportOptions& options, const std::vector<std::string>& extras) {
    if (!extras.empty()) {
        bad_option(fmt::format("unexpected argument {}", extras.front()));
    }
    if (options.files.size() != 1) {
        bad_option(options.files.empty()
                       ? "give the output file to export (.PS1 .. .PS3 or .CR1 .. .CR3)"
                       : fmt::format("unexpected argument {}", options.files[1]));
    }
    if (options.format != "csv" && options.format != "json") {
        bad_option(fmt::format("--format is csv or json, not \"{}\"", options.format));
    }
    const std::string& file = options.files.front();
    const OutputKind kind = kind_of(file);

    // The name as given when no file of the folder matches it, for the message.
    const std::optional<std::string> found = folder_of(file).find(fs::path(file).filename().string());
    const fs::path path = found ? fs::path(file).parent_path() / *found : fs::path(file);
    std::vector<formats::OutputSeriesRecord> records = formats::read_output_series(path);
    const std::size_t expected = kind.costing ? formats::cost_output_record_count(kind.model)
                                              : static_cast<std::size_t>(
                                                    formats::series_count(kind.model));
    if (records.size() != expected) {
        failed(fmt::format("{} holds {} series; an output of its kind holds {}", file,
                           records.size(), expected));
    }
    const std::vector<std::string> names = output::series_names(
        kind.model, kind.costing,
        kind.costing ? resource_list_of(path, kind) : std::optional<formats::ResourceTable>{});
    const std::vector<int> chosen =
        chosen_series(options.series, static_cast<int>(records.size()));

    std::vector<output::ExportedSeries> series;
    for (int k : chosen) {
        const auto i = static_cast<std::size_t>(k - 1);
        series.push_back({k, ui::cp437_to_utf8(names[i]), &records[i]});
    }
    const std::string text =
        options.format == "csv" ? output::export_csv(series) : output::export_json(series);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout)) {
        failed("could not write to standard output");
    }
}

}  // namespace

void add_export_command(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export",
        "Writes the series of a saved output (.PS1 .. .PS3 or .CR1 .. .CR3) to standard "
        "output: one row per series and interval, with the series number, its name, the "
        "interval, its end in weeks, the mean, standard deviation, minimum and maximum. A "
        "cost output's resources are named from the resource list its .LA file names. Exit "
        "code 2 for bad options, 1 for a file that cannot be used.");
    command->allow_extras();
    command->add_option("file", options->files, "OUTPUT_FILE: the saved output");
    command->add_option("--format", options->format, "csv (default, RFC 4180) or json");
    command->add_option("--series", options->series,
                        "K,...: only these series, numbered from 1 in file order");
    for (const char* name : {"--format", "--series"}) {
        command->get_option(name)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    command->callback([command, options, &exit_code] {
        exit_code = run_guarded("export", [&] { run_export(*options, command->remaining()); });
    });
}

}  // namespace batch
