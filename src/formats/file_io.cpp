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

#include "formats/file_set.h"

namespace formats {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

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
    save_file({path, write});
}

void save_whole_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    save_file(file_of_bytes(path, Bytes(bytes.begin(), bytes.end())));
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
