/*
 * Tries the checks at their limits and just past them, comparing whole message lists so that an
 * extra or a missing line fails too. The allocation tests start from the valid record that
 * confirmed builds and change one thing at a time. The last test passes the output of
 * check_allocation to first_problems to see how a long list is cut.
 */
#include "costing/resource_checks.h"

#include <functional>

#include <gtest/gtest.h>

namespace costing {
namespace {

using formats::AllocationRecord;
using formats::ModelKind;
using formats::ResourceTable;

TEST(ResourceTableCheck, NamesAndCostsWithinTheFields) {
    ResourceTable table;  // a new list: every entry empty, cost 0
    EXPECT_EQ(check_resource_table(table), Problems{});

    table.entries[1] = {std::string(30, 'n'), 999.99L};  // both at their limits
    table.entries[13] = {"Day care", 120};
    EXPECT_EQ(check_resource_table(table), Problems{});

    // Entry 1 stays at both limits and still passes, so the three messages belong to the entries
    // set here, in the order of their numbers.
    table.entries[2] = {std::string(31, 'n'), 10};
    table.entries[14] = {"Scan", 1000};
    table.entries[25] = {"Drug", -1};
    EXPECT_EQ(check_resource_table(table),
              (Problems{"resource 2: the name is longer than 30 characters",
                        "resource 14: the unit cost must be 0..999.99",
                        "resource 25: the unit cost must be 0..999.99"}));
}

/// Every state on regime 1 alone, with no drugs and no resources: the smallest valid record.
AllocationRecord confirmed(ModelKind model) {
    AllocationRecord record;
    for (int s = 1; s <= formats::allocation_state_count(model); ++s) {
        // The other three regimes stay at 0, which leaves the total at exactly 100.
        record.regime_percent[s][1] = 100;
    }
    return record;
}

TEST(AllocationCheck, EveryStateOfTheModelMustTotalHundred) {
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        EXPECT_EQ(check_allocation(confirmed(model), model), Problems{});
        // Amounts and inclusions of 0 are valid, so a record of zeros gives one line for each
        // state, for its total of 0.
        EXPECT_EQ(check_allocation(AllocationRecord{}, model).size(),
                  static_cast<std::size_t>(formats::allocation_state_count(model)));
    }
    // States above the model's count are not stored and not checked.
    EXPECT_EQ(check_allocation(confirmed(ModelKind::simple), ModelKind::who).size(), 4u);
}

TEST(AllocationCheck, Faults) {
    struct Fault {
        const char* what;
        // Changes one part of a record that was valid before.
        std::function<void(AllocationRecord&)> make;
        std::string message;  // empty: accepted
    };
    const Fault faults[] = {
        {"percentages 50, 30, 10, 5",
         [](auto& r) {
             r.regime_percent[5] = {{50, 30, 10, 5}};
         },
         "state 5: the regime percentages total 95, not 100"},
        {"shared out over four regimes",
         [](auto& r) {
             r.regime_percent[2] = {{40, 30, 20, 10}};
         },
         ""},
        {"an inclusion of 2", [](auto& r) { r.regime_includes[3][2][7] = 2; },
         "state 3: a drug is either in a regime (1) or not (0)"},
        {"hours above 999.99", [](auto& r) { r.monthly_amount[6][0][1] = 1000; },
         "state 6: every monthly amount must be 0..999.99"},
        {"negative sessions", [](auto& r) { r.monthly_amount[1][1][10] = -0.5L; },
         "state 1: every monthly amount must be 0..999.99"},
        {"the largest amount", [](auto& r) { r.monthly_amount[4][1][3] = 999.99L; }, ""},
        {"a regime of no drugs", [](auto& r) { r.regime_includes[4][1] = {}; }, ""},
    };
    for (const Fault& fault : faults) {
        // A new record for each case, so that faults do not add up from one to the next.
        AllocationRecord record = confirmed(ModelKind::who);
        fault.make(record);
        Problems problems = check_allocation(record, ModelKind::who);
        if (fault.message.empty()) {
            EXPECT_EQ(problems, Problems{}) << fault.what;
        } else {
            // The whole list must match, so the five states left alone must give no line.
            EXPECT_EQ(problems, Problems{fault.message}) << fault.what;
        }
    }
}

TEST(AllocationCheck, AllocationOfNothingRefusedInAFewLines) {
    // Every state of a CDC record of zeros fails: 12 lines are cut to 8, the last counting.
    const Problems all = check_allocation(AllocationRecord{}, ModelKind::cdc);
    ASSERT_EQ(all.size(), 12u);
    const Problems shown = first_problems(all);
    // Asserted before the use of end() - 1 and back(), which need a filled list.
    ASSERT_EQ(shown.size(), 8u);
    // Seven lines stay as they were, and the eighth counts the other 12 - 7 = 5.
    EXPECT_EQ(Problems(shown.begin(), shown.end() - 1), Problems(all.begin(), all.begin() + 7));
    EXPECT_EQ(shown.back(), "... and 5 more");
    // Exactly 8 lines fit, so they come back without a count.
    EXPECT_EQ(first_problems(Problems(all.begin(), all.begin() + 8)),
              Problems(all.begin(), all.begin() + 8));
    // With room for 2, one line stays and 12 - 1 = 11 are counted.
    EXPECT_EQ(first_problems(all, 2), (Problems{all[0], "... and 11 more"}));
}

}  // namespace
}  // namespace costing
