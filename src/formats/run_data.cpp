/*
 * Validates a run's length and collection interval, and converts them to and from a four-byte
 * record. Encoding and decoding only move bytes and apply no range rules, so a loaded record can
 * hold any two 16-bit values until check_run_data has looked at it. That check stops at the first
 * problem it meets, which describe turns into a sentence.
 */
#include "formats/run_data.h"

#include <stdexcept>

#include "formats/bytes.h"

namespace formats {

bool is_allowed_collection_interval(int weeks) {
    return weeks == 1 || weeks == 2 || weeks == 4 || weeks == 13 || weeks == 26;
}

std::optional<RunDataProblem> check_run_data(const RunDataRecord& record) {
    if (record.run_length_years < 0 || record.run_length_years > 40) {
        return RunDataProblem::run_length_out_of_range;
    }
    // Zero gets its own answer ahead of the general test. Both tests must stay before the division
    // below, which would otherwise meet a zero divisor.
    if (record.collection_interval_weeks == 0) {
        return RunDataProblem::no_interval;
    }
    if (!is_allowed_collection_interval(record.collection_interval_weeks)) {
        return RunDataProblem::interval_not_allowed;
    }
    // An interval that gets here divides 52, so the division is exact: 25 years at 13 weeks is
    // 1300 / 13 = 100 and passes, 26 years gives 104 and fails.
    if (run_length_weeks(record) / record.collection_interval_weeks > kMaxCollectionIntervals) {
        return RunDataProblem::too_many_intervals;
    }
    return std::nullopt;
}

std::string describe(RunDataProblem problem) {
    switch (problem) {
        case RunDataProblem::run_length_out_of_range:
            return "the run length must be 0 to 40 years";
        case RunDataProblem::no_interval:
            return "no data collection interval is given";
        case RunDataProblem::interval_not_allowed:
            return "the data collection interval must be 1, 2, 4, 13 or 26 weeks";
        case RunDataProblem::too_many_intervals:
            return "the run has more than 100 data collection intervals";
    }
    return "the run data are not valid";
}

Bytes encode_run_data(const RunDataRecord& record) {
    Bytes bytes(kRunDataRecordSize, 0);
    ByteWriter out(bytes);
    out.int16(0, record.run_length_years);
    out.int16(2, record.collection_interval_weeks);
    return bytes;
}

RunDataRecord decode_run_data(std::span<const std::uint8_t> bytes) {
    // Only a short span is refused; bytes past the fourth are ignored.
    if (bytes.size() < kRunDataRecordSize) {
        throw std::invalid_argument("a run data record is 4 bytes");
    }
    ByteReader in(bytes);
    return {in.int16(0), in.int16(2)};
}

RunDataRecord load_run_data(const std::filesystem::path& path) {
    return decode_run_data(read_record_file(path, kRunDataRecordSize));
}

void save_run_data(const std::filesystem::path& path, const RunDataRecord& record) {
    save_whole_file(path, encode_run_data(record));
}

}  // namespace formats
