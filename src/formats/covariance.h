#pragma once

// The covariance file (".COV", "TEMP.COV"): one record of 26400 bytes, 100 interval blocks
// of 264 bytes. Block a (1..100) starts at 264 (a-1) and holds 66 Float4 slots, slot k at
// 4 (k-1). Slot k belongs to the k-th pair (i, j), 1 <= i < j <= S, of the living series in
// the order (1,2), (1,3), ..., (1,S), (2,3), ..., (S-1,S); slots after the last pair are 0.

#include <cstddef>
#include <filesystem>

#include "formats/bytes.h"
#include "formats/file_io.h"
#include "formats/one_based.h"

namespace formats {

inline constexpr int kCovarianceSlots = 66;
inline constexpr std::size_t kCovarianceBlockSize = 4 * kCovarianceSlots;         // 264
inline constexpr std::size_t kCovarianceRecordSize = 100 * kCovarianceBlockSize;  // 26400

struct CovarianceRecord {
    /// slots[interval 1..100][slot 1..66].
    OneBased<OneBased<Float4, kCovarianceSlots>, 100> slots;
    bool operator==(const CovarianceRecord&) const = default;
};

/// The number of pairs of S living series: S (S-1) / 2.
constexpr int pair_count(int living_series) {
    return living_series * (living_series - 1) / 2;
}

/// The slot (1-based) of the pair (i, j), 1 <= i < j <= S, among S living series.
constexpr int pair_slot(int i, int j, int living_series) {
    return (i - 1) * living_series - (i - 1) * i / 2 + (j - i);
}

/// The largest covariance a simulation can give: that of two series both at kMinimumStart.
inline constexpr double kLargestCovariance = 1e22;

/// Checks, before they are costed, that the covariances read from `file` are numbers a
/// simulation could have written: finite and no larger in size than kLargestCovariance.
/// Throws FileError naming the interval, the slot and the value.
void check_covariance_values(const CovarianceRecord& record, const std::filesystem::path& file);

Bytes encode_covariance(const CovarianceRecord& record);
/// `bytes` must hold at least 26400 bytes.
CovarianceRecord decode_covariance(std::span<const std::uint8_t> bytes);

/// Throws FileError when the file is missing, unreadable or shorter than 26400 bytes.
CovarianceRecord load_covariance(const std::filesystem::path& path);
void save_covariance(const std::filesystem::path& path, const CovarianceRecord& record);

}  // namespace formats
