// aidssim graph OUTPUT_FILE --series K [--kind extremes|deviation] --png FILE: the graph
// the viewer draws for one series of a saved output, with the labels its menu gives, as a
// PNG of the graphics adapter's size.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"
#include "batch/saved_output.h"
#include "output/graph_headings.h"
#include "output/screens/graph_drawing.h"
#include "ui/graphics_screen.h"
#include "ui/png_image.h"

namespace batch {

namespace {

using formats::ResourceTable;
using output::GraphKind;

// Holds the options as typed. The two optionals tell an option left out from one with a wrong
// value, while an empty png counts as not given.
struct GraphOptions {
    std::vector<std::string> files;
    std::optional<std::string> series;
    std::optional<std::string> kind;
    std::string png;
};

/// The series number given, 1..count.
std::size_t chosen_series(const std::optional<std::string>& text, std::size_t count) {
    // The range in this refusal depends on the output, so the question of a missing series is put
    // off until the file has been read.
    if (!text) {
        bad_option(fmt::format("give the series to draw: --series K, from 1 to {}", count));
    }
    std::optional<int> k = parse_int(*text);
    // Zero and negative numbers are refused before the cast to an unsigned type, so the caller can
    // index with k - 1. With 7 series, 1 to 7 pass and 0 and 8 do not.
    if (!k || *k < 1 || static_cast<std::size_t>(*k) > count) {
        bad_option(fmt::format("--series takes a series number from 1 to {}, not \"{}\"", count,
                               *text));
    }
    return static_cast<std::size_t>(*k);
}

// Without --kind the series decides: extremes where the viewer draws them, deviation elsewhere. An
// explicit deviation is accepted for every series, an explicit extremes only when with_extremes is
// set.
GraphKind chosen_kind(const std::optional<std::string>& text, bool with_extremes,
                      std::size_t series) {
    if (!text) {
        return with_extremes ? GraphKind::extremes : GraphKind::deviation;
    }
    if (*text == "deviation") {
        return GraphKind::deviation;
    }
    // The spelling is checked before the series, so an unknown word is reported as such even for a
    // series without an extremes graph.
    if (*text != "extremes") {
        bad_option(fmt::format("--kind is extremes or deviation, not \"{}\"", *text));
    }
    if (!with_extremes) {
        bad_option(fmt::format("series {} has no extremes graph: the viewer draws only its "
                               "deviation graph",
                               series));
    }
    return GraphKind::extremes;
}

/// The names the menus would list; without the output's resource list the resources are
/// numbered, as export names them.
ResourceTable resource_names(const std::optional<ResourceTable>& resources) {
    if (resources) {
        return *resources;
    }
    ResourceTable numbered;
    // The entries count from 1, so the loop includes size() itself.
    for (std::size_t e = 1; e <= numbered.entries.size(); ++e) {
        numbered.entries[e].name = fmt::format("resource {}", e);
    }
    return numbered;
}

// Checks what needs no file first, then the adapter, then the file, and last the series and kind,
// whose valid values depend on its contents. The picture is written in the final step, so a
// refusal on the way leaves none behind.
void run_graph(const GraphOptions& options, const std::vector<std::string>& extras) {
    const std::string& file = only_output_file(options.files, extras, "draw");
    if (options.png.empty()) {
        bad_option("give the picture to write: --png FILE");
    }
    const ui::GraphicsAdapter adapter = ui::reported_adapter();
    // The result of graph_picture is dereferenced below without a test, so an adapter that has no
    // axis rows must be stopped here.
    if (!output::axis_rows(adapter)) {
        failed("this graphics adapter does not support the graphs: AIDSSIM_ADAPTER must be "
               "cga, ega or vga");
    }
    const SavedOutput saved = read_saved_output(file);
    // read_saved_output has already matched the number of records to the kind of output, so this
    // count is also the number of series the headings are made for.
    const std::size_t k = chosen_series(options.series, saved.records.size());
    const int interval_weeks = formats::checked_interval_weeks(saved.records.front(), saved.path);
    // The headings are built for the whole output in file order, so series k has the same index, k
    // - 1, here and in the records. The position found with the heading then decides whether
    // extremes can be drawn.
    const output::SeriesHeading heading = output::graph_heading(
        saved.model,
        output::output_headings(saved.model, saved.costing, resource_names(saved.resources),
                                interval_weeks)
            .at(k - 1),
        interval_weeks);
    const GraphKind kind =
        chosen_kind(options.kind, output::drawn_with_extremes(saved.model, heading.position), k);

    // A copy takes the menu's labels in place of those in the file; the saved output itself stays
    // as read.
    formats::OutputSeriesRecord record = saved.records[k - 1];
    record.title_line_1 = heading.title_line_1;
    record.title_line_2 = heading.title_line_2;
    record.axis_label = heading.axis_label;
    ui::save_png(*output::graph_picture(adapter, record, kind, interval_weeks), options.png);
}

}  // namespace

// The callback runs during parsing, after this function has returned. It therefore shares
// ownership of the options, and exit_code, held by reference, must outlive the parse.
void add_graph_command(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<GraphOptions>();
    CLI::App* command = app.add_subcommand(
        "graph",
        "Writes the graph of one series of a saved output (.PS1 .. .PS3 or .CR1 .. .CR3) as a "
        "PNG picture of the graphics adapter's size (VGA 640 x 480; AIDSSIM_ADAPTER=cga or "
        "ega for the others), drawn and labelled as the graph viewer shows it. Series are "
        "numbered from 1 in file order, as export numbers them. Exit code 2 for bad options, "
        "1 for a file that cannot be used or an adapter the graphs do not support.");
    // Surplus arguments pass the parser and reach only_output_file through remaining(), which
    // refuses them in the command's own words.
    command->allow_extras();
    command->add_option("file", options->files, "OUTPUT_FILE: the saved output");
    command->add_option("--series", options->series, "K: the series, numbered from 1");
    command->add_option("--kind", options->kind,
                        "extremes (maximum and minimum over the runs; the default for patient "
                        "and state cost series) or deviation (mean plus and minus one "
                        "standard deviation; the only one for the other series)");
    command->add_option("--png", options->png, "FILE: the picture to write");
    // A repeated option is no error, the last one counts: --series 2 --series 5 draws series 5.
    for (const char* name : {"--series", "--kind", "--png"}) {
        command->get_option(name)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    command->callback([command, options, &exit_code] {
        exit_code = run_guarded("graph", [&] { run_graph(*options, command->remaining()); });
    });
}

}  // namespace batch
