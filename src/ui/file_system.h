#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_error.h"
#include "formats/file_io.h"
#include "formats/file_names.h"

namespace ui {

using formats::FileTime;

/// The folder the program works in. Names match case-insensitively, as on the file system
/// the data files come from: "*.rdt" lists RUN.RDT and run.rdt, and "run.rdt" opens
/// RUN.RDT. A new file is created with its name in upper case, as every listing shows
/// names. Every failure is a FileError.
class FileSystem {
  public:
    explicit FileSystem(std::filesystem::path folder = ".");

    const std::filesystem::path& folder() const { return folder_; }

    /// Names of the plain files matching a DOS mask ("*.AD1", "RUN?.RDT"), sorted
    /// case-insensitively.
    std::vector<std::string> list(std::string_view mask) const;

    /// The name on disk of the file that matches `name` case-insensitively, if any.
    std::optional<std::string> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }

    /// The path to open for `name`: the existing file that matches it, or a new one
    /// with the name in upper case.
    std::filesystem::path path(std::string_view name) const;

    /// Deletes the file if it exists.
    void remove(std::string_view name) const;

    /// Free bytes on the drive of the folder.
    std::uint64_t free_space() const;

    /// Last-modified date and time of an existing file.
    FileTime modified(std::string_view name) const;

  private:
    std::filesystem::path folder_;
};

/// `file` (a name, or a folder and a name) seen by the FileSystem of its folder: the path
/// of the existing file that matches it, or of the new file with the name in upper case.
std::filesystem::path file_path(const std::filesystem::path& file);

/// The same for a file that is to be read: one that does not exist keeps its name as
/// given, so that the error names what the user typed.
std::filesystem::path existing_file_path(const std::filesystem::path& file);

}  // namespace ui
