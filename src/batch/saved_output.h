#pragma once

// A saved output named on a batch command line: its model and kind by its extension, its
// series, and for a cost output the resource list its link file names.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/model_kind.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"

namespace batch {

struct SavedOutput {
    formats::ModelKind model = formats::ModelKind::none;
    bool costing = false;
    std::filesystem::path path;  // as found in its folder, whatever the case typed
    std::vector<formats::OutputSeriesRecord> records;
    /// The resource list named by a cost output's link file, when both are there and whole.
    std::optional<formats::ResourceTable> resources;
};

/// Reads a ".PS" or ".CR" output and model digit. Refuses another extension with
/// bad_option, and a file that does not hold the series of its kind with failed; a file
/// that cannot be read is a FileError.
SavedOutput read_saved_output(const std::string& file);

/// "give the output file to export (...)" for no file, "unexpected argument X" for more
/// than one or for extras: the file argument of a command on saved outputs.
const std::string& only_output_file(const std::vector<std::string>& files,
                                    const std::vector<std::string>& extras,
                                    const std::string& verb);

}  // namespace batch
