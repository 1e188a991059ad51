/*
 * Reads files through POSIX descriptors and turns failures into FileError with a readable reason.
 * Both readers get a descriptor and the size from open_regular_file, compare the size with their
 * limit, and hand the descriptor to read_bytes, which closes it. The two savers pass their content
 * to save_file, whereas append_to_file writes straight to the end of the target.
 */
#include "formats/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_set.h"

namespace formats {

namespace {

// The result of fclose is dropped here, so code that must know whether its data was written has to
// close the file itself.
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
    // tm counts years from 1900 and months from 0, so 99 and 0 become 1999 and January.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

// The caller owns the returned descriptor, which is blocking again by then, and must close it.
// size may be null when it is not wanted.
int open_regular_file(const std::filesystem::path& path, int flags, const char* operation,
                      std::size_t* size) {
    // Not blocking: opening a FIFO to read would otherwise wait for a writer for ever.
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw FileError(path.string(), operation, reason_from_errno(errno));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        throw FileError(path.string(), operation, reason_from_errno(error));
    }
    // Opening a folder for reading succeeds, so folders are turned away here along with FIFOs and
    // devices. Testing the open descriptor rather than the path means the file checked is the file
    // read.
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileError(path.string(), operation, std::string(kNotRegularFile));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size != nullptr) {
        *size = static_cast<std::size_t>(status.st_size);
    }
    return fd;
}

namespace {

/// Reads `size` bytes from the start of an open file; a file that has shrunk since its
/// size was taken is a read error.
Bytes read_bytes(int fd, const std::filesystem::path& path, std::size_t size) {
    Bytes bytes(size);
    std::size_t done = 0;
    // read may deliver less than asked: if 4 of 10 bytes arrive, the next call asks for 6 and
    // stores them from position 4.
    while (done < size) {
        const ssize_t got = ::read(fd, bytes.data() + done, size - done);
        // A signal interrupted the call before any data came, so it is simply repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            const int error = got < 0 ? errno : EIO;
            ::close(fd);
            throw FileError(path.string(), "read",
                            got < 0 ? reason_from_errno(error)
                                    : fmt::format("the file ended at {} of its {} bytes", done, size));
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

Bytes read_whole_file(const std::filesystem::path& path, std::size_t largest) {
    std::size_t size = 0;
    const int fd = open_regular_file(path, O_RDONLY, "read", &size);
    // Checked before read_bytes allocates, so an oversized file costs no memory; a file of exactly
    // the largest size is accepted.
    if (size > largest) {
        ::close(fd);
        throw FileError(path.string(), "read",
                        fmt::format("the file is too large ({} bytes; at most {})", size, largest));
    }
    return read_bytes(fd, path, size);
}

Bytes read_record_file(const std::filesystem::path& path, std::size_t size) {
    std::size_t file_size = 0;
    const int fd = open_regular_file(path, O_RDONLY, "read", &file_size);
    // A file of 328 bytes read for a 984-byte record fails with "328 of 984 bytes" in the message.
    if (file_size < size) {
        ::close(fd);
        throw FileError(path.string(), "read",
                        fmt::format("the file is shorter than its record ({} of {} bytes)",
                                    file_size, size));
    }
    // Only the record: whatever follows it carries no meaning.
    return read_bytes(fd, path, size);
}

void save_whole_file_with(const std::filesystem::path& path,
                          const std::function<void(std::FILE*)>& write) {
    save_file({path, write});
}

void save_whole_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    save_file(file_of_bytes(path, Bytes(bytes.begin(), bytes.end())));
}

void append_to_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Mode "ab" creates the file if it is missing, even when there are no bytes to append.
    FilePtr file = open_or_throw(path, "ab", "append to");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        throw FileError(path.string(), "append to", reason_from_errno(errno));
    }
    // fclose flushes the buffer, so a full disk may only show up here. Releasing the pointer first
    // keeps FileCloser from closing the file a second time.
    if (std::fclose(file.release()) != 0) {
        throw FileError(path.string(), "append to", reason_from_errno(errno));
    }
}

}  // namespace formats
