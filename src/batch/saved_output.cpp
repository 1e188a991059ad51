/*
 * Turns the name of a saved output into its series, checked and ready for a command to use. The
 * extension settles the model and whether it is a cost output before the file is read; the number
 * of series must then fit that kind. A cost output also gets its resource names, found through the
 * link file beside it. A fault in the output ends the command, while a fault in the link file or
 * list just leaves the names out.
 */
#include "batch/saved_output.h"

#include <fmt/format.h>

#include "batch/command_support.h"
#include "formats/cost_output.h"
#include "formats/file_error.h"
#include "formats/file_names.h"
#include "formats/text_lines.h"
#include "output/link_text.h"
#include "output/output_family.h"
#include "ui/file_system.h"

namespace batch {

namespace {

namespace fs = std::filesystem;
using formats::ModelKind;

// Compares the extension with the six possible ones, ignoring case: who.ps2 gives the WHO model
// and no costing.
void take_kind_of(const std::string& file, SavedOutput& output) {
    std::string extension = formats::split_name(file).extension;
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        for (bool costing : {false, true}) {
            if (formats::same_name(extension, "." + output::output_extension(costing, model))) {
                output.model = model;
                output.costing = costing;
                return;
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

// Follows two steps within the output's own folder, from the output to its link file and from
// there to the list. An empty result means that one of them is absent or unreadable.
std::optional<formats::ResourceTable> resource_list_of(const SavedOutput& output) {
    const ui::FileSystem folder = folder_of(output.path);
    std::string link = output::link_file_of(output.path.filename().string(), true, output.model);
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

}  // namespace

SavedOutput read_saved_output(const std::string& file) {
    SavedOutput output;
    take_kind_of(file, output);
    // The name as given when no file of the folder matches it, for the message.
    const std::optional<std::string> found =
        folder_of(file).find(fs::path(file).filename().string());
    output.path = found ? fs::path(file).parent_path() / *found : fs::path(file);
    output.records = formats::read_output_series(output.path);
    const std::size_t expected =
        output.costing ? formats::cost_output_record_count(output.model)
                       : static_cast<std::size_t>(formats::series_count(output.model));
    // Commands index the records by series number, so a short file must not get past this point: 3
    // series in a .PS2 file are refused, as 7 are expected.
    if (output.records.size() != expected) {
        failed(fmt::format("{} holds {} series; an output of its kind holds {}", file,
                           output.records.size(), expected));
    }
    if (output.costing) {
        output.resources = resource_list_of(output);
    }
    return output;
}

// The result refers to an element of files, which must therefore outlive its use.
const std::string& only_output_file(const std::vector<std::string>& files,
                                    const std::vector<std::string>& extras,
                                    const std::string& verb) {
    if (!extras.empty()) {
        bad_option(fmt::format("unexpected argument {}", extras.front()));
    }
    if (files.size() != 1) {
        bad_option(files.empty()
                       ? fmt::format("give the output file to {} (.PS1 .. .PS3 or .CR1 .. .CR3)",
                                     verb)
                       : fmt::format("unexpected argument {}", files[1]));
    }
    return files.front();
}

}  // namespace batch
