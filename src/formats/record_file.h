#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

#include "formats/file_io.h"

namespace formats {

/// A typed file: a plain concatenation of records of one size, no header. The number of
/// records is the file size divided by the record size (a partial record at the end does
/// not count). Records are numbered from 0. The file stays open while the object lives.
class RecordFile {
  public:
    /// Opens an existing file for reading and writing. Throws FileError when it is missing.
    static RecordFile open(const std::filesystem::path& path, std::size_t record_size);
    /// Opens an existing file for reading only.
    static RecordFile open_for_reading(const std::filesystem::path& path, std::size_t record_size);
    /// Creates the file, or empties it when it exists.
    static RecordFile create(const std::filesystem::path& path, std::size_t record_size);

    std::size_t count() const;
    std::size_t record_size() const { return record_size_; }
    const std::filesystem::path& path() const { return path_; }

    /// Record `index`; throws FileError when there is no such record.
    Bytes read(std::size_t index);
    /// Writes record `index` in place; `index` == count() appends. Throws FileError when
    /// `index` is beyond the end or the bytes are not one record.
    void write(std::size_t index, std::span<const std::uint8_t> record);
    void append(std::span<const std::uint8_t> record) { write(count(), record); }
    /// Cuts the file to its first `records` records.
    void truncate(std::size_t records);

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    RecordFile(std::filesystem::path path, std::size_t record_size, std::FILE* file);
    void seek(std::size_t index, const char* operation);
    [[noreturn]] void fail(const char* operation, int error) const;

    std::filesystem::path path_;
    std::size_t record_size_;
    std::unique_ptr<std::FILE, Closer> file_;
};

/// The number of whole records in a file; throws FileError when it is missing.
std::size_t count_records(const std::filesystem::path& path, std::size_t record_size);

}  // namespace formats
