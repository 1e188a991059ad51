/*
 * Reads and writes fixed-size records by number through a C stream that the object owns. The
 * factory functions open the stream, and read and write check the index against the current file
 * size before they seek and transfer one record. The count is not cached but taken from the file
 * each time. Failures are thrown as FileError with the path and the operation.
 */
#include "formats/record_file.h"

#include "formats/file_io.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formats {

namespace {

std::FILE* open_file(const std::filesystem::path& path, const char* mode, const char* operation) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (file == nullptr) {
        throw FileError(path.string(), operation, reason_from_errno(errno));
    }
    return file;
}

/// An existing file, refused unless it is a regular file.
std::FILE* open_existing(const std::filesystem::path& path, bool for_writing) {
    const int fd = open_regular_file(path, for_writing ? O_RDWR : O_RDONLY, "open");
    std::FILE* file = ::fdopen(fd, for_writing ? "r+b" : "rb");
    if (file == nullptr) {
        // Keeps the error of fdopen, since close may overwrite errno. The descriptor still belongs
        // to this function here, as no stream took it over.
        const int error = errno;
        ::close(fd);
        throw FileError(path.string(), "open", reason_from_errno(error));
    }
    return file;
}

}  // namespace

// Takes ownership of the open stream, which is closed when the object is destroyed.
RecordFile::RecordFile(std::filesystem::path path, std::size_t record_size, std::FILE* file)
    : path_(std::move(path)), record_size_(record_size), file_(file) {}

RecordFile RecordFile::open(const std::filesystem::path& path, std::size_t record_size) {
    return RecordFile(path, record_size, open_existing(path, true));
}

RecordFile RecordFile::open_for_reading(const std::filesystem::path& path,
                                        std::size_t record_size) {
    return RecordFile(path, record_size, open_existing(path, false));
}

RecordFile RecordFile::create(const std::filesystem::path& path, std::size_t record_size) {
    return RecordFile(path, record_size, open_file(path, "w+b", "create"));
}

void RecordFile::fail(const char* operation, int error) const {
    throw FileError(path_.string(), operation, reason_from_errno(error));
}

std::size_t RecordFile::count() const {
    // Buffered writes must reach the file before its size tells the count.
    if (std::fflush(file_.get()) != 0) {
        fail("write", errno);
    }
    struct stat status {};
    if (::fstat(::fileno(file_.get()), &status) != 0) {
        fail("read", errno);
    }
    // Integer division leaves out a partial record: 10 bytes in records of 4 give 2. The record
    // size must not be 0.
    return static_cast<std::size_t>(status.st_size) / record_size_;
}

// Also needed when the position is already right: a C stream open for update must be repositioned
// when it changes between reading and writing.
void RecordFile::seek(std::size_t index, const char* operation) {
    if (std::fseek(file_.get(), static_cast<long>(index * record_size_), SEEK_SET) != 0) {
        fail(operation, errno);
    }
}

Bytes RecordFile::read(std::size_t index) {
    std::size_t records = count();
    if (index >= records) {
        throw FileError(path_.string(), "read",
                        fmt::format("there is no record {} (the file holds {})", index, records));
    }
    seek(index, "read");
    Bytes record(record_size_);
    if (std::fread(record.data(), 1, record_size_, file_.get()) != record_size_) {
        // A short read without a stream error means the file ended early, for example because it
        // was cut after count(). errno says nothing then, so EIO is reported.
        fail("read", std::ferror(file_.get()) ? errno : EIO);
    }
    return record;
}

void RecordFile::write(std::size_t index, std::span<const std::uint8_t> record) {
    if (record.size() != record_size_) {
        throw FileError(path_.string(), "write",
                        fmt::format("a record of {} bytes does not fit records of {} bytes",
                                    record.size(), record_size_));
    }
    std::size_t records = count();
    // An index equal to the count is allowed and appends. If the file ends in a partial record,
    // the new one starts over it: with 10 bytes and records of 4, record 2 is written at byte 8.
    if (index > records) {
        throw FileError(path_.string(), "write",
                        fmt::format("record {} would leave a gap after the {} records of the file",
                                    index, records));
    }
    seek(index, "write");
    // Flushing here reports a failed write to the caller; at closing time the result of fclose is
    // ignored.
    if (std::fwrite(record.data(), 1, record_size_, file_.get()) != record_size_ ||
        std::fflush(file_.get()) != 0) {
        fail("write", errno);
    }
}

void RecordFile::truncate(std::size_t records) {
    // The flush comes first so that buffered bytes are not written after the cut.
    if (std::fflush(file_.get()) != 0 ||
        ::ftruncate(::fileno(file_.get()), static_cast<off_t>(records * record_size_)) != 0) {
        fail("write", errno);
    }
}

std::size_t count_records(const std::filesystem::path& path, std::size_t record_size) {
    return RecordFile::open_for_reading(path, record_size).count();
}

}  // namespace formats
