/*
 * Formats the what() message from the three strings first, and only then moves them into the
 * members.
 */
#include "formats/file_error.h"

#include <fmt/format.h>

namespace formats {

FileError::FileError(std::string file, std::string operation, std::string reason)
    : std::runtime_error(fmt::format("Cannot {} {}: {}", operation, file, reason)),
      file_(std::move(file)),
      operation_(std::move(operation)),
      reason_(std::move(reason)) {}

}  // namespace formats
