#pragma once

// The resource allocation file (".ST" + model digit): one record of 164 x S bytes, where
// S is the number of allocation states (2, 6, 12), so 328, 984 or 1968 bytes:
//   monthly_amount   at 0:        Real6 for state s, kind t (0 personnel, 1 facilities),
//                                 resource r at 120 (s-1) + 60 t + 6 (r-1)
//   regime_includes  at 120 S:    byte for state s, regime g, drug r at
//                                 120 S + 40 (s-1) + 10 (g-1) + (r-1); 1 included, 0 not
//   regime_percent   at 160 S:    unsigned byte for state s, regime g at
//                                 160 S + 4 (s-1) + (g-1); 0..100

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "formats/file_io.h"
#include "formats/model_kind.h"
#include "formats/one_based.h"
#include "formats/real6.h"

namespace formats {

inline constexpr int kMaxAllocationStates = 12;
inline constexpr int kDrugRegimes = 4;
inline constexpr int kPersonnelKind = 0;
inline constexpr int kFacilitiesKind = 1;

/// Resource use per month of a patient in each allocation state. States 1..S of the model
/// are used; the entries of the states above S stay 0 and are not stored.
struct AllocationRecord {
    /// monthly_amount[s][t][r]: hours of personnel r (t = 0) or sessions of facility r
    /// (t = 1); t is counted from 0 as the kind of resource is.
    OneBased<std::array<OneBased<Real6, 10>, 2>, kMaxAllocationStates> monthly_amount;
    /// regime_includes[s][g][r]: 1 when drug r is part of regime g of state s.
    OneBased<OneBased<OneBased<std::uint8_t, 10>, kDrugRegimes>, kMaxAllocationStates>
        regime_includes;
    /// regime_percent[s][g]: the share of the patients of state s on regime g.
    OneBased<OneBased<std::uint8_t, kDrugRegimes>, kMaxAllocationStates> regime_percent;

    bool operator==(const AllocationRecord&) const = default;
};

/// 164 x S: 328, 984 or 1968 bytes.
constexpr std::size_t allocation_record_size(ModelKind model) {
    return 164 * static_cast<std::size_t>(allocation_state_count(model));
}

/// Throws Real6RangeError when an amount is too large for a six-byte real.
Bytes encode_allocation(const AllocationRecord& record, ModelKind model);
/// `bytes` must hold at least allocation_record_size(model) bytes.
AllocationRecord decode_allocation(std::span<const std::uint8_t> bytes, ModelKind model);

/// Throws FileError when the file is missing, unreadable or shorter than the record.
AllocationRecord load_allocation(const std::filesystem::path& path, ModelKind model);
void save_allocation(const std::filesystem::path& path, const AllocationRecord& record,
                     ModelKind model);

}  // namespace formats
