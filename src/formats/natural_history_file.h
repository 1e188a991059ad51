#pragma once

// The natural history file (".AD" + model digit): one record of 6684 bytes, the 12 blocks
// of 557 bytes in category order, no header. Block (g, a) starts at 1671 (g-1) + 557 (a-1).
//
// Block layout (offsets within the block; int = 16-bit signed, real = Real6):
//     0  31  patient_group_name    CountedString[30]
//    31  21  age_group_name        CountedString[20]
//    52   1  reserved              written 0, never read
//    53 504  model data, one of the three variants below; bytes after the end of the
//            selected model's variant are written 0 and never read.
//
// SimpleModelData (ends at 112):          WhoModelData (ends at 290):
//    53  gamma_params[1..4]    4 real        53  path_percent[1..5]    5 int
//    77  weibull_params[1..4]  4 real        63  gamma_params[1..12]  12 real
//   101  durations[1..2]       2 time       135  weibull_params[1..12] 12 real
//                                           207  durations[1..6]       6 time
//                                           243  aids_cycle            cycle
//                                           287  terminal_days         days
// CdcModelData (ends at 556):
//    53  stage_iv_first_percent[1..3]  3 int     185  gamma_params[1..24]   24 real
//    59  c1_cycle                      cycle     329  weibull_params[1..24] 24 real
//   103  c1d_cycle                     cycle     473  durations[1..12]      12 time
//   147  progression_percent[1..11]   11 int     545  terminal_days[1..3]    3 days
//   169  stage_iv_percent[1..8]        8 int
//
// time  (6 bytes): mean_months, time_months, percent_by_time, 3 int.
// cycle (44 bytes): mean_remission_weeks, acute_days, terminal_percent, max_episodes,
//                   episode_death_percent[1..18], 22 int.
// days  (4 bytes): terminal_min_days, terminal_max_days, 2 int.
// Parameter pairs: transition k has its pair at the array's offset + 12 (k-1), the second
// value 6 bytes after the first.

#include <cstddef>
#include <filesystem>

#include "formats/file_io.h"
#include "formats/natural_history.h"

namespace formats {

inline constexpr std::size_t kNaturalHistoryBlockSize = 557;
inline constexpr std::size_t kNaturalHistoryFileSize = 12 * kNaturalHistoryBlockSize;  // 6684

/// Byte offset of block (patient group, age group) in the file.
constexpr std::size_t natural_history_block_offset(int patient_group, int age_group) {
    return 1671 * static_cast<std::size_t>(patient_group - 1) +
           kNaturalHistoryBlockSize * static_cast<std::size_t>(age_group - 1);
}

/// The 6684 bytes of a file. Every block receives the names of `patient_group_names` and
/// `age_group_names` (block (g, a) gets names g and a), whatever names its record holds.
/// Throws Real6RangeError when a parameter is too large for a six-byte real.
Bytes encode_natural_history(const NaturalHistory& history);

/// Reads the blocks with the variant of `model` (the file does not say which it is). Each
/// block keeps the names stored in it; the group name tables come from blocks (g, 1) and
/// (1, a). `bytes` must hold at least 6684 bytes.
NaturalHistory decode_natural_history(std::span<const std::uint8_t> bytes, ModelKind model);

/// Gives every block the names of the tables, as a save does on disk: block (g, a) gets
/// patient group name g and age group name a.
void copy_group_names_into_blocks(NaturalHistory& history);

/// Throws FileError when the file is missing, unreadable or shorter than 6684 bytes.
NaturalHistory load_natural_history(const std::filesystem::path& path, ModelKind model);

/// Writes the whole file through a temporary file; on failure the old file is untouched.
void save_natural_history(const std::filesystem::path& path, const NaturalHistory& history);

}  // namespace formats
