#pragma once

// What one patient of an allocation state uses per week, from the monthly figures of the
// allocation and the unit costs of the resource list. A month counts as four weeks.
// Products are formed in extended precision; the values are six-byte reals, as the
// costing stores its weights.

#include "formats/allocation_record.h"
#include "formats/bytes.h"
#include "formats/real6.h"
#include "formats/resource_table.h"

namespace costing {

inline constexpr int kResources = 30;
inline constexpr int kPersonnel = 10;
inline constexpr int kDrugs = 10;
inline constexpr int kFirstDrugEntry = 21;

/// The share (0..1) of the patients of `state` who take drug `drug` (1..10): the regime
/// percentages of the regimes that include it, where regime 4 takes whatever regimes 1 to
/// 3 leave of the whole, not its own stored percentage.
formats::Real6 drug_share(const formats::AllocationRecord& allocation, int state, int drug);

/// The weekly cost for one patient of `state` of resource entry `entry` (1..30): hours or
/// sessions per month of personnel and facilities, the drug share for drugs, times 0.25
/// and the unit cost.
formats::Real6 weekly_unit_cost(const formats::AllocationRecord& allocation,
                                const formats::ResourceTable& resources, int state, int entry);

/// The hours per week for one patient of `state` of personnel `k` (1..10).
formats::Real6 weekly_hours(const formats::AllocationRecord& allocation, int state, int k);

/// The weekly cost of all 30 resources for one patient of `state`, summed in single
/// precision.
formats::Float4 state_weekly_cost(const formats::AllocationRecord& allocation,
                                  const formats::ResourceTable& resources, int state);

}  // namespace costing
