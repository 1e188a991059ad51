#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_error.h"

namespace formats {

using Bytes = std::vector<std::uint8_t>;

/// A file's date and time in local time, as the file system reports it.
struct FileTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

/// The local date and time of a moment in the system's seconds.
FileTime local_file_time(std::time_t seconds);

/// The reason for a failed system call, in the words the error window shows.
std::string reason_from_errno(int error);

/// The reason given for an input that is a device, a FIFO or a folder.
inline constexpr std::string_view kNotRegularFile = "not a regular file";

/// The largest file read whole: far beyond any output or patient profile the program
/// writes, far below what would exhaust memory.
inline constexpr std::size_t kLargestInputFile = std::size_t{64} << 20;

/// Opens a file with open(2) `flags` when it is a regular file, and gives its size; a
/// device, FIFO or folder is a FileError ("not a regular file"), refused before anything
/// is read. The caller closes the descriptor.
int open_regular_file(const std::filesystem::path& path, int flags, const char* operation,
                      std::size_t* size = nullptr);

/// The whole content of a regular file, its size taken before it is read. Throws
/// FileError when it cannot be opened or read, or is larger than `largest`.
Bytes read_whole_file(const std::filesystem::path& path, std::size_t largest = kLargestInputFile);

/// The first `size` bytes of a regular file holding one fixed record; nothing beyond
/// them is read. A file shorter than the record is a FileError ("the file is shorter
/// than its record ...").
Bytes read_record_file(const std::filesystem::path& path, std::size_t size);

/// Writes a whole file through a temporary file in the same folder that is renamed over
/// the old one, so a failed save leaves the previous file exactly as it was (a set of one
/// file, see file_set.h).
void save_whole_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// As save_whole_file, with the content produced by `write` into an open stream; a
/// throw from `write` abandons the save and removes the temporary file.
void save_whole_file_with(const std::filesystem::path& path,
                          const std::function<void(std::FILE*)>& write);

/// Appends bytes at the end of a file, creating it when it is missing.
void append_to_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace formats
