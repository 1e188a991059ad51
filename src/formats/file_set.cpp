#include "formats/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "formats/file_io.h"
#include "formats/temporary_names.h"

namespace formats {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

/// The process's file-creation mask. umask can only be read by setting it, and a file
/// another thread creates in that instant would get no mask at all, so it is read once,
/// while the program loads and before any thread starts.
const mode_t kCreationMask = [] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}();

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.parent_path().empty() ? "." : path.parent_path();
}

void remove_quietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

/// Writes one file of the set to a new temporary file, flushed to disk, and returns its
/// name; on any failure the temporary file is gone before the throw.
std::filesystem::path write_temporary(const FileToSave& file) {
    const std::string target = file.path.string();
    std::string pattern = temporary_pattern(file.path).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw FileError(target, "write", reason_from_errno(errno));
    }
    const std::filesystem::path temporary = pattern;
    auto fail = [&](int error) {
        remove_quietly(temporary);
        throw FileError(target, "write", reason_from_errno(error));
    };
    FilePtr stream(::fdopen(fd, "wb"));
    if (!stream) {
        int error = errno;
        ::close(fd);
        fail(error);
    }
    try {
        file.write(stream.get());
    } catch (...) {
        stream.reset();
        remove_quietly(temporary);
        throw;
    }
    if (std::fflush(stream.get()) != 0 || std::ferror(stream.get()) || ::fsync(fd) != 0) {
        int error = errno;
        stream.reset();
        fail(error);
    }
    // mkstemp creates the file 0600; a saved data file gets the usual permissions.
    ::fchmod(fd, 0666 & ~kCreationMask);
    if (std::fclose(stream.release()) != 0) {
        fail(errno);
    }
    return temporary;
}

/// Makes the renames in a folder durable. A file system that cannot flush a folder
/// (EINVAL) keeps them as well as it can.
void flush_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw FileError(folder.string(), "flush", reason_from_errno(errno));
    }
    int result = ::fsync(fd);
    int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) {
        throw FileError(folder.string(), "flush", reason_from_errno(error));
    }
}

std::string replaced_note(std::span<const FileToSave> replaced) {
    std::string note;
    for (const FileToSave& file : replaced) {
        note += (note.empty() ? "; already replaced: " : ", ") + file.path.filename().string();
    }
    return note;
}

}  // namespace

FileToSave file_of_bytes(std::filesystem::path path, std::vector<std::uint8_t> bytes) {
    std::string name = path.string();
    return {std::move(path), [bytes = std::move(bytes), name](std::FILE* file) {
                if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                    throw FileError(name, "write", reason_from_errno(errno));
                }
            }};
}

void save_file_set(std::span<const FileToSave> files) {
    // A device, a FIFO or a socket under a file's name (or a link to one) is refused:
    // renaming over it would put a file in the place of a device such as /dev/stdout.
    for (const FileToSave& file : files) {
        std::error_code ignored;
        const auto status = std::filesystem::status(file.path, ignored);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
            !std::filesystem::is_directory(status)) {
            throw FileError(file.path.string(), "write", std::string(kNotRegularFile));
        }
    }
    std::vector<std::filesystem::path> temporaries;
    try {
        for (const FileToSave& file : files) {
            remove_stale_temporaries(folder_of(file.path), file.path.filename().string());
            temporaries.push_back(write_temporary(file));
        }
    } catch (...) {
        for (const auto& temporary : temporaries) {
            remove_quietly(temporary);
        }
        throw;
    }
    // A folder in the way would fail its rename after the files before it were replaced.
    for (const FileToSave& file : files) {
        std::error_code ignored;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(file.path, ignored))) {
            for (const auto& temporary : temporaries) {
                remove_quietly(temporary);
            }
            throw FileError(file.path.string(), "write", reason_from_errno(EISDIR));
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
            int error = errno;
            for (std::size_t j = i; j < files.size(); ++j) {
                remove_quietly(temporaries[j]);
            }
            throw FileError(files[i].path.string(), "write",
                            reason_from_errno(error) + replaced_note(files.first(i)));
        }
    }
    std::vector<std::filesystem::path> folders;
    for (const FileToSave& file : files) {
        std::filesystem::path folder = folder_of(file.path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
            flush_folder(folder);
        }
    }
}

void save_file(const FileToSave& file) {
    save_file_set(std::span(&file, 1));
}

}  // namespace formats
