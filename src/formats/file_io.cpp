#include "formats/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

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

FilePtr open_or_throw(const std::filesystem::path& path, const char* mode, const char* operation) {
    FilePtr file(std::fopen(path.c_str(), mode));
    if (!file) {
        throw FileError(path.string(), operation, reason_from_errno(errno));
    }
    return file;
}

}  // namespace

std::string reason_from_errno(int error) {
    switch (error) {
        case ENOENT:
            return "the file does not exist";
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENOSPC:
            return "the disk is full";
        case EISDIR:
            return "it is a folder, not a file";
        default:
            return std::strerror(error);
    }
}

FileTime local_file_time(std::time_t seconds) {
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

Bytes read_whole_file(const std::filesystem::path& path) {
    FilePtr file = open_or_throw(path, "rb", "read");
    Bytes bytes;
    std::uint8_t buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (std::ferror(file.get())) {
        throw FileError(path.string(), "read", reason_from_errno(errno));
    }
    return bytes;
}

Bytes read_record_file(const std::filesystem::path& path, std::size_t size) {
    Bytes bytes = read_whole_file(path);
    if (bytes.size() < size) {
        throw FileError(path.string(), "read",
                        fmt::format("the file is shorter than its record ({} of {} bytes)",
                                    bytes.size(), size));
    }
    bytes.resize(size);
    return bytes;
}

void save_whole_file_with(const std::filesystem::path& path,
                          const std::function<void(std::FILE*)>& write) {
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    // Built by appending: GCC 12 at -O3 takes "." + name for an overlapping copy.
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (folder / hidden).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw FileError(path.string(), "write", reason_from_errno(errno));
    }
    std::filesystem::path temporary = pattern;
    auto fail = [&](int error) {
        std::filesystem::remove(temporary);
        throw FileError(path.string(), "write", reason_from_errno(error));
    };
    FilePtr file(::fdopen(fd, "wb"));
    if (!file) {
        ::close(fd);
        fail(errno);
    }
    try {
        write(file.get());
    } catch (...) {
        file.reset();
        std::filesystem::remove(temporary);
        throw;
    }
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()) || ::fsync(fd) != 0) {
        int error = errno;
        file.reset();
        fail(error);
    }
    // mkstemp creates the file 0600; a saved data file gets the usual permissions.
    ::fchmod(fd, 0666 & ~kCreationMask);
    if (std::fclose(file.release()) != 0) {
        fail(errno);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        fail(errno);
    }
}

void save_whole_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    save_whole_file_with(path, [&](std::FILE* file) {
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            throw FileError(path.string(), "write", reason_from_errno(errno));
        }
    });
}

void append_to_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    FilePtr file = open_or_throw(path, "ab", "append to");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        throw FileError(path.string(), "append to", reason_from_errno(errno));
    }
    if (std::fclose(file.release()) != 0) {
        throw FileError(path.string(), "append to", reason_from_errno(errno));
    }
}

}  // namespace formats
