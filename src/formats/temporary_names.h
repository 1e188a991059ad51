#pragma once

// A save writes each file first under a temporary name beside it, ".NAME.save.PID.XXXXXX"
// (the target's name, the saving process and six random characters), and renames it over
// NAME once the whole set is written. A save that is killed leaves such a file; the
// program recognises the names and removes those whose process no longer runs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

/// What a temporary name says about its save.
struct TemporaryName {
    std::string target;  // the file it was to replace, "OLD.PS2"
    long process = 0;    // the process that was saving it
};

/// The mkstemp pattern for a save of `target` by this process.
std::filesystem::path temporary_pattern(const std::filesystem::path& target);

/// The target and process of a temporary name, or nothing for any other name.
std::optional<TemporaryName> parse_temporary_name(std::string_view name);

/// Removes the temporary files in `folder` left by saves that no longer run (this
/// process's own included: its saves finish or clean up before they return); with a
/// `target`, only those of that file name, compared case-insensitively. Returns how many
/// went; a folder that cannot be listed removes none.
int remove_stale_temporaries(const std::filesystem::path& folder,
                             std::optional<std::string_view> target = std::nullopt);

}  // namespace formats
