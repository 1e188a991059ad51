/*
 * Checks the weekly figures on small allocations worked out by hand, with the parts not set left
 * at zero. Exact comparison is used where the values are exact in binary or the expected value is
 * rounded the same way as the result.
 */
#include "costing/weekly_use.h"

#include <gtest/gtest.h>

namespace costing {
namespace {

using formats::AllocationRecord;
using formats::ResourceTable;

TEST(DrugShare, RegimesThatIncludeTheDrug) {
    AllocationRecord allocation;
    allocation.regime_percent[1] = {{100, 0, 0, 0}};
    allocation.regime_includes[1][1][2] = 1;
    allocation.regime_includes[1][1][5] = 1;
    allocation.regime_percent[2] = {{50, 50, 0, 0}};
    allocation.regime_includes[2][1][3] = 1;
    // Drug 3 is in both halves and so reaches everyone, 0.5 + 0.5 = 1, while drug 4 is in the
    // second half alone and gets 0.5.
    allocation.regime_includes[2][2][3] = 1;
    allocation.regime_includes[2][2][4] = 1;
    for (int drug = 1; drug <= kDrugs; ++drug) {
        EXPECT_EQ(drug_share(allocation, 1, drug), drug == 2 || drug == 5 ? 1 : 0) << drug;
    }
    EXPECT_EQ(drug_share(allocation, 2, 3), 1);
    EXPECT_EQ(drug_share(allocation, 2, 4), formats::to_real6(0.5L));
    EXPECT_EQ(drug_share(allocation, 2, 1), 0);
}

TEST(DrugShare, RegimeFourTakesWhatTheFirstThreeLeave) {
    AllocationRecord allocation;
    allocation.regime_percent[1] = {{50, 30, 10, 5}};  // the stored 5 is not used
    allocation.regime_includes[1][4][7] = 1;
    allocation.regime_includes[1][2][7] = 1;
    // The subtractions follow the order used in `drug_share`, so both sides round alike and can be
    // compared exactly.
    EXPECT_EQ(drug_share(allocation, 1, 7), formats::to_real6(0.3L + (1 - 0.5L - 0.3L - 0.1L)));
    EXPECT_NEAR(static_cast<double>(drug_share(allocation, 1, 7)), 0.4, 1e-11);
}

TEST(WeeklyUse, FortyHoursAMonthAtTenAnHour) {
    ResourceTable resources;
    resources.entries[3] = {"Nurse", 10};
    resources.entries[14] = {"Clinic", 250};
    resources.entries[22] = {"Zidovudine", 120};
    AllocationRecord allocation;
    allocation.monthly_amount[2][formats::kPersonnelKind][3] = 40;
    allocation.monthly_amount[2][formats::kFacilitiesKind][4] = 2;
    allocation.regime_percent[2] = {{25, 75, 0, 0}};
    allocation.regime_includes[2][2][2] = 1;

    // 40 x 0.25 x 10 = 100 for the nurse.
    EXPECT_EQ(weekly_unit_cost(allocation, resources, 2, 3), 100);
    EXPECT_EQ(weekly_hours(allocation, 2, 3), 10);
    // Entry 14 reads facility 4: 2 x 0.25 x 250 = 125.
    EXPECT_EQ(weekly_unit_cost(allocation, resources, 2, 14), 125);
    // Regime 2 holds 75 percent and includes drug 2: 0.75 x 0.25 x 120 = 22.5.
    EXPECT_EQ(weekly_unit_cost(allocation, resources, 2, 22), 22.5L);
    EXPECT_EQ(weekly_unit_cost(allocation, resources, 1, 3), 0);  // another state
    // The sum of the three costs above, 100 + 125 + 22.5; the other entries add zero.
    EXPECT_EQ(state_weekly_cost(allocation, resources, 2), 247.5f);

    resources.entries[3].unit_cost = 0;  // a resource that costs nothing
    EXPECT_EQ(weekly_unit_cost(allocation, resources, 2, 3), 0);
    // Hours do not depend on the unit cost, so they remain when the cost is zero.
    EXPECT_EQ(weekly_hours(allocation, 2, 3), 10);
}

TEST(WeeklyUse, StateCostIsSummedInSinglePrecision) {
    ResourceTable resources;
    AllocationRecord allocation;
    for (int k = 1; k <= 10; ++k) {
        resources.entries[k].unit_cost = 0.1L;
        allocation.monthly_amount[1][formats::kPersonnelKind][k] = 1;
    }
    formats::Float4 expected = 0;
    for (int k = 1; k <= 10; ++k) {
        // A quarter of the rounded 0.1 equals the rounded 0.025, since dividing by four leaves the
        // binary digits alone. Adding it ten times in single precision repeats the rounding of the
        // running total, which 10 x 0.025 would not.
        expected = static_cast<formats::Float4>(expected + formats::to_real6(0.025L));
    }
    EXPECT_EQ(state_weekly_cost(allocation, resources, 1), expected);
}

}  // namespace
}  // namespace costing
