/*
 * Converts output series between OutputSeriesRecord and their 2267-byte stored form, and checks
 * loaded numbers before other code computes with them. Reading takes the whole file into memory
 * and decodes it record by record; saving encodes the records into one buffer, wraps it as a
 * FileToSave and hands that to save_file. Decoding checks the length but not the values, so a
 * caller that needs a whole-week interval or bounded values must run the two checking functions
 * itself. The labels go one way: they are decoded from a file but left out when encoding.
 */
#include "formats/output_series.h"
#include "formats/run_data.h"
#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "formats/array_codec.h"

namespace formats {

namespace {

// The encoder and the decoder share these positions, so changing one makes existing files read
// wrongly. The fields touch without padding: 100 values of 4 bytes fill 400, and the last label
// runs from 2186 to 2267, the record size.
constexpr std::size_t kRunValueOffset = 0;
constexpr std::size_t kMinimumOffset = 400;
constexpr std::size_t kMaximumOffset = 800;
constexpr std::size_t kMeanOffset = 1200;
constexpr std::size_t kStdDevOffset = 1600;
constexpr std::size_t kLastUpdateTimeOffset = 2000;
constexpr std::size_t kIntervalWeeksOffset = 2006;
constexpr std::size_t kStartTimeOffset = 2012;
constexpr std::size_t kLastChangeTimeOffset = 2018;
constexpr std::size_t kTitleLine1Offset = 2024;
constexpr std::size_t kTitleLine2Offset = 2105;
constexpr std::size_t kAxisLabelOffset = 2186;
constexpr std::size_t kLabelCapacity = 80;

}  // namespace

int interval_count(const OutputSeriesRecord& record) {
    // Written as a negation so that a NaN interval also gives 0, and placed before the division so
    // that the divisor is positive.
    if (!(record.interval_weeks > 0)) {
        return 0;
    }
    Real6 intervals =
        std::floor((record.last_update_time - record.start_time) / record.interval_weeks);
    // A start after the last update ends here: (10 - 20) / 4 is -2.5, whose floor is -3, so the
    // count is 0.
    if (!(intervals > 0)) {
        return 0;
    }
    // The cap is tested on the real, so a huge quotient is not cast to int. 530 weeks by 4 gives
    // 132 and returns 100.
    return intervals >= kMaxIntervals ? kMaxIntervals : static_cast<int>(intervals);
}

int checked_interval_weeks(const OutputSeriesRecord& record, const std::filesystem::path& file) {
    // The tests run in order and stop at the first failure: NaN and 1.7e38 fail the range, 2.5
    // fails the floor, and 3 reaches the list of allowed intervals and fails there.
    const Real6 weeks = record.interval_weeks;
    // Compared as a real first: only a value known to fit is converted.
    if (!(weeks >= 1.0L && weeks <= 26.0L) || weeks != std::floor(weeks) ||
        !is_allowed_collection_interval(static_cast<int>(weeks))) {
        throw FileError(file.string(), "read",
                        fmt::format("its data collection interval is {} weeks, not 1, 2, 4, 13 "
                                    "or 26",
                                    static_cast<double>(weeks)));
    }
    return static_cast<int>(weeks);
}

void check_patient_series_values(std::span<const OutputSeriesRecord> series,
                                 const std::filesystem::path& file) {
    for (std::size_t i = 0; i < series.size(); ++i) {
        // Pointers avoid copying five arrays per series; the names go into the error text.
        const std::pair<const char*, const IntervalValues*> arrays[] = {
            {"run value", &series[i].run_value},
            {"minimum", &series[i].minimum},
            {"maximum", &series[i].maximum},
            {"mean", &series[i].mean},
            {"standard deviation", &series[i].std_dev}};
        for (const auto& [name, values] : arrays) {
            for (int k = 1; k <= kMaxIntervals; ++k) {
                const Float4 value = (*values)[k];
                // NaN compares false with everything, so the negation refuses it. The bound is
                // inclusive because a cleared minimum holds exactly kMinimumStart.
                if (!(std::fabs(value) <= kMinimumStart)) {
                    throw FileError(file.string(), "read",
                                    fmt::format("series {} holds a {} of {} in interval {}, "
                                                "beyond any number of patients",
                                                i + 1, name, value, k));
                }
            }
        }
    }
}

Bytes encode_output_series(const OutputSeriesRecord& record) {
    // Zero-filled: the three labels are stored as zero bytes.
    Bytes bytes(kOutputSeriesRecordSize, 0);
    ByteWriter out(bytes);
    write_float4s(out, kRunValueOffset, record.run_value);
    write_float4s(out, kMinimumOffset, record.minimum);
    write_float4s(out, kMaximumOffset, record.maximum);
    write_float4s(out, kMeanOffset, record.mean);
    write_float4s(out, kStdDevOffset, record.std_dev);
    out.real6(kLastUpdateTimeOffset, record.last_update_time);
    out.real6(kIntervalWeeksOffset, record.interval_weeks);
    out.real6(kStartTimeOffset, record.start_time);
    out.real6(kLastChangeTimeOffset, record.last_change_time);
    return bytes;
}

OutputSeriesRecord decode_output_series(std::span<const std::uint8_t> bytes) {
    // A longer span is accepted and its tail ignored.
    if (bytes.size() < kOutputSeriesRecordSize) {
        throw std::invalid_argument("an output series record is 2267 bytes");
    }
    ByteReader in(bytes);
    OutputSeriesRecord record;
    read_float4s(in, kRunValueOffset, record.run_value);
    read_float4s(in, kMinimumOffset, record.minimum);
    read_float4s(in, kMaximumOffset, record.maximum);
    read_float4s(in, kMeanOffset, record.mean);
    read_float4s(in, kStdDevOffset, record.std_dev);
    record.last_update_time = in.real6(kLastUpdateTimeOffset);
    record.interval_weeks = in.real6(kIntervalWeeksOffset);
    record.start_time = in.real6(kStartTimeOffset);
    record.last_change_time = in.real6(kLastChangeTimeOffset);
    record.title_line_1 = in.counted_string(kTitleLine1Offset, kLabelCapacity);
    record.title_line_2 = in.counted_string(kTitleLine2Offset, kLabelCapacity);
    record.axis_label = in.counted_string(kAxisLabelOffset, kLabelCapacity);
    return record;
}

std::vector<OutputSeriesRecord> read_output_series(const std::filesystem::path& path) {
    Bytes bytes = read_whole_file(path);
    // Integer division drops a partial record at the end: 5000 bytes give 2 records and leave 466
    // bytes unread.
    std::size_t count = bytes.size() / kOutputSeriesRecordSize;
    std::vector<OutputSeriesRecord> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        records.push_back(decode_output_series(std::span<const std::uint8_t>(bytes).subspan(
            i * kOutputSeriesRecordSize, kOutputSeriesRecordSize)));
    }
    return records;
}

FileToSave output_series_file(const std::filesystem::path& path,
                              std::span<const OutputSeriesRecord> records) {
    Bytes bytes;
    bytes.reserve(records.size() * kOutputSeriesRecordSize);
    for (const OutputSeriesRecord& record : records) {
        Bytes one = encode_output_series(record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return file_of_bytes(path, std::move(bytes));
}

void save_output_series(const std::filesystem::path& path,
                        std::span<const OutputSeriesRecord> records) {
    // The argument is built first, so an encoding error is thrown before save_file runs.
    save_file(output_series_file(path, records));
}

}  // namespace formats
