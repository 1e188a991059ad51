#pragma once

// Text files of the outputs (".LN", ".LA" + model digit, "TEMP.LNK"): lines of 8-bit
// characters ended by carriage return and line feed. Characters above 127 are code page
// 437 and are kept byte for byte; nothing is converted.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "formats/file_io.h"

namespace formats {

/// Each line followed by CR LF.
Bytes encode_text_lines(std::span<const std::string> lines);

/// Splits at CR LF. A bare LF also ends a line; a CR elsewhere is kept as part of its line.
/// Text after the last line end is a last line; a file ending in a line end has no empty
/// line after it.
std::vector<std::string> decode_text_lines(std::span<const std::uint8_t> bytes);

/// Throws FileError when the file is missing or unreadable.
std::vector<std::string> read_text_lines(const std::filesystem::path& path);

/// Writes the whole file through a temporary file; on failure the old file is untouched.
void save_text_lines(const std::filesystem::path& path, std::span<const std::string> lines);

}  // namespace formats
