/*
 * Resolves file names without regard to case inside one folder. path, remove and modified go
 * through find, which tries the exact spelling and then scans the folder; file_path and
 * existing_file_path build a temporary FileSystem for the file's own folder and do the same.
 * Nothing is cached, so each call looks at the folder as it is at that moment.
 */
#include "ui/file_system.h"

#include <algorithm>
#include <ctime>
#include <system_error>

namespace ui {

namespace fs = std::filesystem;

FileSystem::FileSystem(fs::path folder) : folder_(std::move(folder)) {}

std::vector<std::string> FileSystem::list(std::string_view mask) const {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads do not throw: a folder that cannot be read ends the loop with error
    // set, which is reported below. type_error is separate, so an entry whose type cannot be read
    // is merely skipped.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code type_error;
        if (!it->is_regular_file(type_error)) {
            continue;
        }
        std::string name = it->path().filename().string();
        if (formats::matches_mask(name, mask)) {
            names.push_back(std::move(name));
        }
    }
    if (error) {
        throw formats::FileError(folder_.string(), "list", error.message());
    }
    // Names equal in upper case are ordered by their raw bytes, so RUN.RDT comes before run.rdt
    // whatever order the directory gives them in.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = formats::upper_case(a), ub = formats::upper_case(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

std::optional<std::string> FileSystem::find(std::string_view name) const {
    std::error_code error;
    // The exact spelling wins, so where RUN.RDT and run.rdt both exist, each is reached by its own
    // name.
    if (fs::is_regular_file(folder_ / fs::path(name), error)) {
        return std::string(name);
    }
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        std::error_code type_error;
        if (formats::same_name(candidate, name) && it->is_regular_file(type_error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

fs::path FileSystem::path(std::string_view name) const {
    std::optional<std::string> existing = find(name);
    return folder_ / fs::path(existing ? *existing : formats::upper_case(std::string(name)));
}

void FileSystem::remove(std::string_view name) const {
    std::optional<std::string> existing = find(name);
    if (!existing) {
        return;
    }
    std::error_code error;
    // remove returns false without an error when the file has vanished since find saw it, and that
    // is no failure here.
    if (!fs::remove(folder_ / *existing, error) && error) {
        throw formats::FileError(*existing, "delete", error.message());
    }
}

std::uint64_t FileSystem::free_space() const {
    std::error_code error;
    fs::space_info info = fs::space(folder_, error);
    if (error) {
        throw formats::FileError(folder_.string(), "measure the free space of", error.message());
    }
    return info.available;
}

namespace {

FileSystem folder_of(const fs::path& file) {
    // A bare name has an empty parent path, which cannot be iterated as a folder, so "." takes its
    // place.
    return FileSystem(file.has_parent_path() ? file.parent_path() : fs::path("."));
}

/// Keeps a bare name bare, so that messages and link files show it as the user gave it.
fs::path beside(const fs::path& file, const std::string& name) {
    return file.has_parent_path() ? file.parent_path() / name : fs::path(name);
}

}  // namespace

fs::path file_path(const fs::path& file) {
    const std::string name = file.filename().string();
    return beside(file, folder_of(file).find(name).value_or(formats::upper_case(name)));
}

fs::path existing_file_path(const fs::path& file) {
    const std::string name = file.filename().string();
    return beside(file, folder_of(file).find(name).value_or(name));
}

FileTime FileSystem::modified(std::string_view name) const {
    std::optional<std::string> existing = find(name);
    if (!existing) {
        throw formats::FileError(std::string(name), "read the date of", "the file does not exist");
    }
    std::error_code error;
    auto stamp = fs::last_write_time(folder_ / *existing, error);
    if (error) {
        throw formats::FileError(*existing, "read the date of", error.message());
    }
    auto system = std::chrono::file_clock::to_sys(stamp);
    // The converted time may have a finer tick than system_clock, and to_time_t takes only that
    // clock's own time_point, hence the cast.
    std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    return formats::local_file_time(seconds);
}

}  // namespace ui
