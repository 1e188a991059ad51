#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formats {

/// A file name taken apart: "C:\DATA\RUN1.PS2" or "data/run1.ps2" gives directory
/// "data/", base "run1" and extension ".ps2" (the dot included, empty when there is none).
struct NameParts {
    std::string directory;
    std::string base;
    std::string extension;
};

NameParts split_name(std::string_view name);

/// Why a typed base name (no extension) cannot be used, or nothing when it can: it must be
/// 1 to 8 characters with no path separator, no "..", no wildcard and no dot.
std::optional<std::string> base_name_problem(std::string_view base);

/// Whether `name` matches a DOS mask ("*.AD1", "RUN?.RDT", "*.*"), ignoring case.
bool matches_mask(std::string_view name, std::string_view mask);

/// Case-insensitive equality of two file names.
bool same_name(std::string_view a, std::string_view b);

/// The name in upper case, as new files are created and listings show them.
std::string upper_case(std::string_view name);

}  // namespace formats
