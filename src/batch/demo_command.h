#pragma once

#include <filesystem>
#include <ostream>

namespace batch {

/// `aidssim demo DIR [--force]`: creates DIR when it is missing and writes the demo
/// workspace into it, listing the files on `out`. A DIR that already holds files of the
/// system's kinds is left untouched (exit code 1, the reason on `errors`) unless `force`
/// is set; then files with the demo's names are replaced and the others left alone.
/// The files are written whole or not at all: when one cannot be written (a full disk),
/// none replaces a file of the folder, and the folders this call created are removed.
/// Returns the exit code: 0 when every file was written.
int write_demo_workspace(const std::filesystem::path& folder, bool force, std::ostream& out,
                         std::ostream& errors);

}  // namespace batch
