/*
 * Builds the hidden names that saves write under, takes such names apart again, and deletes the
 * files whose saving process has gone. The builder and the parser share the marker and the random
 * length, so a change to the name's layout must be made in both. Clean-up relies on the parser
 * being strict: a name it accepts may be deleted.
 */
#include "formats/temporary_names.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <system_error>

#include <unistd.h>

#include "formats/file_names.h"

namespace formats {

namespace {

constexpr std::string_view kMarker = ".save.";
constexpr std::size_t kRandomLength = 6;

bool all_alphanumeric(std::string_view text) {
    for (char c : text) {
        // isalnum is undefined for negative values, which a plain char above 127 can be, hence the
        // cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Signal 0 delivers nothing and only asks whether the process exists. The calling process counts
// as not running, so its own leftovers can be removed.
bool process_is_running(long process) {
    if (process == static_cast<long>(::getpid())) {
        return false;
    }
    // EPERM: the process exists but belongs to someone else.
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

}  // namespace

std::filesystem::path temporary_pattern(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    // Built by appending: GCC 12 at -O3 takes "." + name for an overlapping copy.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += kMarker;
    hidden += std::to_string(::getpid());
    hidden += '.';
    // The X's are the part mkstemp replaces, and it needs them at the very end of the name.
    hidden += std::string(kRandomLength, 'X');
    return folder / hidden;
}

std::optional<TemporaryName> parse_temporary_name(std::string_view name) {
    // "." target ".save." digits "." six alphanumerics
    if (name.size() < 1 + 1 + kMarker.size() + 1 + 1 + kRandomLength || name.front() != '.') {
        return std::nullopt;
    }
    std::string_view random = name.substr(name.size() - kRandomLength);
    // For ".OLD.PS2.save.12.Ab3dE9" this is "OLD.PS2.save.12.", without the leading dot and the
    // random part. The length test above keeps it from being empty, so back() is valid.
    std::string_view rest = name.substr(1, name.size() - kRandomLength - 1);
    if (!all_alphanumeric(random) || rest.back() != '.') {
        return std::nullopt;
    }
    rest.remove_suffix(1);
    // The last marker counts, so a target that itself contains ".save." is still split correctly.
    // A marker at 0 would mean an empty target.
    std::size_t marker = rest.rfind(kMarker);
    if (marker == std::string_view::npos || marker == 0) {
        return std::nullopt;
    }
    std::string_view digits = rest.substr(marker + kMarker.size());
    TemporaryName parsed;
    // from_chars accepts a minus sign and stops at the first non-digit, so the sign and the end
    // position are both tested below.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed.process);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        parsed.process <= 0) {
        return std::nullopt;
    }
    parsed.target = std::string(rest.substr(0, marker));
    return parsed;
}

int remove_stale_temporaries(const std::filesystem::path& folder,
                             std::optional<std::string_view> target) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    int removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::optional<TemporaryName> name =
            parse_temporary_name(entries->path().filename().string());
        if (!name || (target && !same_name(name->target, *target)) ||
            process_is_running(name->process)) {
            continue;
        }
        std::error_code ignored;
        // remove would also delete an empty directory, so directories are skipped first. A file
        // that cannot be removed is not counted and does not stop the loop.
        if (!entries->is_directory(ignored) && std::filesystem::remove(entries->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace formats
