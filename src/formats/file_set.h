#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "formats/file_error.h"

namespace formats {

/// One file of a set being saved: where it goes and what fills it.
struct FileToSave {
    std::filesystem::path path;
    /// Writes the whole content into the open temporary file; a throw abandons the set.
    std::function<void(std::FILE*)> write;
};

/// A file to save holding `bytes`.
FileToSave file_of_bytes(std::filesystem::path path, std::vector<std::uint8_t> bytes);

/// Saves a set of files whole or not at all. Every file is first written and flushed to
/// disk under a temporary name beside it (see temporary_names.h); only then are they
/// renamed over the old files in the order given, so the last one, the file that names
/// the set in the pickers, appears last; then the folder is flushed. When a file cannot
/// be written, or a folder stands in the way of one, every temporary file goes and the old
/// files stay exactly as they were. Should a rename still fail, the files renamed before
/// it stay replaced: the FileError's reason names them ("...; already replaced: OLD.LN2").
void save_file_set(std::span<const FileToSave> files);

/// save_file_set of one file.
void save_file(const FileToSave& file);

}  // namespace formats
