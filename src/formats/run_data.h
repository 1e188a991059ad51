#pragma once

// The run data file (".RDT"): one record of 4 bytes, no header.
//     0  2  run_length_years           16-bit signed, 0..40
//     2  2  collection_interval_weeks  16-bit signed, 1, 2, 4, 13 or 26

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/file_io.h"

namespace formats {

inline constexpr std::size_t kRunDataRecordSize = 4;
inline constexpr int kMaxCollectionIntervals = 100;
/// The program's year: run lengths, arrival rates and the display's clock count 52 weeks.
inline constexpr int kWeeksPerYear = 52;

struct RunDataRecord {
    std::int16_t run_length_years = 0;
    std::int16_t collection_interval_weeks = 0;
    bool operator==(const RunDataRecord&) const = default;
};

inline int run_length_weeks(const RunDataRecord& record) {
    return record.run_length_years * kWeeksPerYear;
}

/// Why a run data record cannot be used; the first of these that applies is reported.
enum class RunDataProblem {
    run_length_out_of_range,  // below 0 or above 40 years
    no_interval,              // interval 0
    interval_not_allowed,     // not one of 1, 2, 4, 13, 26
    too_many_intervals,       // (years x 52) div interval above 100
};

/// Nothing when the record satisfies the run data invariant.
std::optional<RunDataProblem> check_run_data(const RunDataRecord& record);

/// One line saying what is wrong, for logs and the command-line front end.
std::string describe(RunDataProblem problem);

/// Whether `weeks` is one of 1, 2, 4, 13, 26 (the divisors of 52 up to 26).
bool is_allowed_collection_interval(int weeks);

Bytes encode_run_data(const RunDataRecord& record);
RunDataRecord decode_run_data(std::span<const std::uint8_t> bytes);

/// Throws FileError when the file is missing, unreadable or shorter than 4 bytes.
RunDataRecord load_run_data(const std::filesystem::path& path);
void save_run_data(const std::filesystem::path& path, const RunDataRecord& record);

}  // namespace formats
