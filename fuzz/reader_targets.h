#pragma once

// Every reader of the program's files, each with a valid file to mutate, that file's
// fields and what the program does with a file once read: the checks its loaders apply
// and, for a file that passes them, the computation it feeds (a one-run simulation, a
// costing, an export), so that a value the checks let through is followed as far as the
// program would take it.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "fuzz/mutator.h"

namespace fuzz {

/// What the reader and the checks after it made of one input.
struct Examination {
    /// The checks' refusals, one line each; none when the program would use the file.
    std::vector<std::string> problems;
};

struct ReaderTarget {
    std::string name;       // "natural_history_who"
    std::string file_name;  // the name given to each input, with the extension of its kind
    formats::Bytes seed;
    Layout layout;
    /// Reads the file at the path and checks it; throws formats::FileError when the
    /// reader refuses it.
    std::function<Examination(const std::filesystem::path&)> examine;
};

/// The files of the demo workspace, and a simulation and a costing of each model from
/// them ("OUT1.PS1", "OUT1.LN1", "OUT1.COV", "COST1.CR1", "COST1.LA1", ...), made by the
/// program's own writers in `folder`: name to content.
using SeedFiles = std::map<std::string, formats::Bytes>;
SeedFiles make_seed_files(const std::filesystem::path& folder);

/// The names of every target, in a fixed order.
std::vector<std::string> reader_target_names();

/// The target of that name, its seed and companions taken from `seeds`.
ReaderTarget reader_target(const std::string& name, const SeedFiles& seeds);

}  // namespace fuzz
