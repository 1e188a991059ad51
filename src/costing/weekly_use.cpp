/*
 * Turns an allocation's monthly amounts and drug regimes into weekly use and cost for one patient
 * of a state. `state_weekly_cost` adds up `weekly_unit_cost` over the resource entries, and that
 * function calls `drug_share` for the drugs. The functions keep no state, but the points where
 * they round are part of the result.
 */
#include "costing/weekly_use.h"

namespace costing {

namespace {

// Multiplies a monthly figure to give a weekly one: 40 hours a month become 10 a week.
constexpr long double kWeeksPerMonth = 0.25L;

}  // namespace

formats::Real6 drug_share(const formats::AllocationRecord& allocation, int state, int drug) {
    const auto& percent = allocation.regime_percent[state];
    const auto& includes = allocation.regime_includes[state];
    // Slot 0 is unused, so that p is indexed by regime number like the 1-based arrays.
    long double p[formats::kDrugRegimes + 1] = {};
    for (int g = 1; g < formats::kDrugRegimes; ++g) {
        p[g] = percent[g] / 100.0L;
    }
    // With 50, 30 and 10 percent stored, regime 4 gets 0.1.
    p[4] = 1.0L - p[1] - p[2] - p[3];
    long double share = 0;
    for (int g = 1; g <= formats::kDrugRegimes; ++g) {
        share += p[g] * includes[g][drug];
    }
    return formats::to_real6(share);
}

formats::Real6 weekly_unit_cost(const formats::AllocationRecord& allocation,
                                const formats::ResourceTable& resources, int state, int entry) {
    const long double unit_cost = resources.entries[entry].unit_cost;
    if (entry >= kFirstDrugEntry) {
        // Entry 22 becomes drug 2. The share is already rounded to six bytes before it is
        // multiplied.
        const formats::Real6 share = drug_share(allocation, state, entry - kFirstDrugEntry + 1);
        return formats::to_real6(share * kWeeksPerMonth * unit_cost);
    }
    const int kind = entry <= kPersonnel ? formats::kPersonnelKind : formats::kFacilitiesKind;
    // Facilities are numbered from 1 within their kind, so entry 14 is facility 4.
    const int r = entry <= kPersonnel ? entry : entry - kPersonnel;
    return formats::to_real6(allocation.monthly_amount[state][kind][r] * kWeeksPerMonth *
                             unit_cost);
}

formats::Real6 weekly_hours(const formats::AllocationRecord& allocation, int state, int k) {
    return formats::to_real6(allocation.monthly_amount[state][formats::kPersonnelKind][k] *
                             kWeeksPerMonth);
}

formats::Float4 state_weekly_cost(const formats::AllocationRecord& allocation,
                                  const formats::ResourceTable& resources, int state) {
    formats::Float4 total = 0;
    for (int e = 1; e <= kResources; ++e) {
        // The cast rounds the running total at each step, so the order of the entries can affect
        // the last digits.
        total =
            static_cast<formats::Float4>(total + weekly_unit_cost(allocation, resources, state, e));
    }
    return total;
}

}  // namespace costing
