#pragma once

// One series of an output file (".PS", ".CR" + model digit, "TEMP.HIS", "TEMP1.HIS"):
// a record of 2267 bytes. Interval k (1..100) of an array is at 4 (k-1) within it.
//      0  400  run_value[1..100]   Float4  value of each interval in the latest run
//    400  400  minimum[1..100]     Float4  smallest per-run value; starts at 1e11
//    800  400  maximum[1..100]     Float4  largest per-run value; starts at 0
//   1200  400  mean[1..100]        Float4  running sum during the runs, then the mean
//   1600  400  std_dev[1..100]     Float4  running sum of squares, then the deviation
//   2000    6  last_update_time    Real6   weeks; the run length in a finished output
//   2006    6  interval_weeks      Real6   the data collection interval
//   2012    6  start_time          Real6   start of interval 1, always 0
//   2018    6  last_change_time    Real6   when the collected count last changed
//   2024   81  title_line_1        CountedString[80]  \  filled by the viewers on their
//   2105   81  title_line_2        CountedString[80]   > own copy; always stored as
//   2186   81  axis_label          CountedString[80]  /  zero bytes

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "formats/bytes.h"
#include "formats/file_io.h"
#include "formats/file_set.h"
#include "formats/one_based.h"
#include "formats/real6.h"
#include "formats/record_file.h"

namespace formats {

inline constexpr std::size_t kOutputSeriesRecordSize = 2267;
inline constexpr int kMaxIntervals = 100;
/// The minimum of an interval before the first run has ended.
inline constexpr Float4 kMinimumStart = 1e11f;

using IntervalValues = OneBased<Float4, kMaxIntervals>;

/// A collector as it stands after being cleared: minimum 1e11, everything else 0.
struct OutputSeriesRecord {
    IntervalValues run_value;
    IntervalValues minimum = IntervalValues::filled(kMinimumStart);
    IntervalValues maximum;
    IntervalValues mean;
    IntervalValues std_dev;
    Real6 last_update_time = 0;
    Real6 interval_weeks = 0;
    Real6 start_time = 0;
    Real6 last_change_time = 0;
    std::string title_line_1;
    std::string title_line_2;
    std::string axis_label;

    bool operator==(const OutputSeriesRecord&) const = default;
};

/// The intervals an output holds: the whole part of (last_update_time - start_time) /
/// interval_weeks, 0 when the interval is not positive, at most 100.
int interval_count(const OutputSeriesRecord& record);

/// The data collection interval of a series read from `file`, as whole weeks; checked
/// before it is converted, so a crafted interval (1.7e38, -3, 2.5) is a FileError naming
/// the file rather than a conversion out of range.
int checked_interval_weeks(const OutputSeriesRecord& record, const std::filesystem::path& file);

/// Checks, before they are costed, that the patient series read from `file` hold numbers a
/// simulation could have written: every value finite and no larger in size than
/// kMinimumStart, the largest a collector holds. A NaN, an infinity or 1e38 would leave
/// the costing's six-byte reals. Throws FileError naming the series, the interval and
/// the value.
void check_patient_series_values(std::span<const OutputSeriesRecord> series,
                                 const std::filesystem::path& file);

/// The labels are written as zero bytes, whatever the record holds. Throws
/// Real6RangeError when a time is too large for a six-byte real.
Bytes encode_output_series(const OutputSeriesRecord& record);
OutputSeriesRecord decode_output_series(std::span<const std::uint8_t> bytes);

/// An output file, open while the object lives (the output menu keeps it open).
class OutputFile {
  public:
    static OutputFile open(const std::filesystem::path& path) {
        return OutputFile(RecordFile::open(path, kOutputSeriesRecordSize));
    }
    static OutputFile open_for_reading(const std::filesystem::path& path) {
        return OutputFile(RecordFile::open_for_reading(path, kOutputSeriesRecordSize));
    }
    static OutputFile create(const std::filesystem::path& path) {
        return OutputFile(RecordFile::create(path, kOutputSeriesRecordSize));
    }

    std::size_t count() const { return file_.count(); }
    /// The record at position i (counted from 0); throws FileError past the end.
    OutputSeriesRecord read(std::size_t i) { return decode_output_series(file_.read(i)); }
    /// Writes position i in place; i == count() appends.
    void write(std::size_t i, const OutputSeriesRecord& record) {
        file_.write(i, encode_output_series(record));
    }
    void append(const OutputSeriesRecord& record) { file_.append(encode_output_series(record)); }

  private:
    explicit OutputFile(RecordFile file) : file_(std::move(file)) {}
    RecordFile file_;
};

/// Every record of an output file in order.
std::vector<OutputSeriesRecord> read_output_series(const std::filesystem::path& path);

/// A whole output file to save, alone or in a set. Encodes at once, so a time too large
/// for a six-byte real throws Real6RangeError before anything is written.
FileToSave output_series_file(const std::filesystem::path& path,
                              std::span<const OutputSeriesRecord> records);

/// Writes a whole output file through a temporary file; on failure the old file is untouched.
void save_output_series(const std::filesystem::path& path,
                        std::span<const OutputSeriesRecord> records);

}  // namespace formats
