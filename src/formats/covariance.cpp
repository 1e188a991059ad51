/*
 * Converts covariance records to and from their 26400 bytes, and moves those bytes to and from
 * files. Loading checks the length but not the values, so check_covariance_values is a separate
 * step for the caller to run before using them.
 */
#include "formats/covariance.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "formats/array_codec.h"

namespace formats {

void check_covariance_values(const CovarianceRecord& record, const std::filesystem::path& file) {
    for (int a = 1; a <= static_cast<int>(record.slots.size()); ++a) {
        for (int k = 1; k <= kCovarianceSlots; ++k) {
            const Float4 value = record.slots[a][k];
            // The negated comparison also catches NaN, for which <= is false; writing it as >
            // would let NaN through.
            if (!(std::fabs(value) <= kLargestCovariance)) {
                throw FileError(file.string(), "read",
                                fmt::format("interval {} holds a covariance of {} (pair {}), "
                                            "beyond what a simulation gives",
                                            a, value, k));
            }
        }
    }
}

Bytes encode_covariance(const CovarianceRecord& record) {
    Bytes bytes(kCovarianceRecordSize, 0);
    ByteWriter out(bytes);
    for (std::size_t a = 1; a <= record.slots.size(); ++a) {
        // Block 100 starts at 264 x 99 = 26136 and ends exactly at the record's end.
        write_float4s(out, kCovarianceBlockSize * (a - 1), record.slots[a]);
    }
    return bytes;
}

CovarianceRecord decode_covariance(std::span<const std::uint8_t> bytes) {
    // Longer input is accepted and its tail ignored. load_covariance cannot trigger this, because
    // read_record_file returns exactly the record size or throws.
    if (bytes.size() < kCovarianceRecordSize) {
        throw std::invalid_argument("a covariance record is 26400 bytes");
    }
    ByteReader in(bytes);
    CovarianceRecord record;
    for (std::size_t a = 1; a <= record.slots.size(); ++a) {
        read_float4s(in, kCovarianceBlockSize * (a - 1), record.slots[a]);
    }
    return record;
}

CovarianceRecord load_covariance(const std::filesystem::path& path) {
    return decode_covariance(read_record_file(path, kCovarianceRecordSize));
}

void save_covariance(const std::filesystem::path& path, const CovarianceRecord& record) {
    save_whole_file(path, encode_covariance(record));
}

}  // namespace formats
