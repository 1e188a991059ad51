/*
 * Table-driven checks of the three field rules and of the totalling checks. Each case builds a
 * record, applies the rule for one field left, then compares the whole record, so a change outside
 * the expected group fails as well. The reported group or flag is checked beside the values.
 */
#include "naturalhistory/path_rules.h"

#include <vector>

#include <gtest/gtest.h>

namespace naturalhistory {
namespace {

// The list counts from 0 and the record from 1: v[0] becomes field 1. The list must not be longer
// than N, since the copy runs over the list's length.
template <std::size_t N>
formats::OneBased<std::int16_t, N> values(std::vector<int> v) {
    formats::OneBased<std::int16_t, N> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        out.values[i] = static_cast<std::int16_t>(v[i]);
    }
    return out;
}

// The rows cover, for the progression groups, a path filled in, a partial group refused, a full
// group refused and values left standing. `left` matters as much as the values: 30 and 60 in group
// C are refused from either field, but a lone 30 is completed only from field 8.
TEST(ProgressionRule, ClearsOrCompletesTheGroupOfTheFieldLeft) {
    struct Case {
        std::vector<int> before;
        int left;
        std::vector<int> after;
        ProgressionGroup refused;
    };
    const Case cases[] = {
        // Group A: the fourth path filled in on leaving field 3, or the paths refused.
        {{50, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0}, 3, {50, 20, 10, 20, 0, 0, 0, 0, 0, 0, 0},
         ProgressionGroup::none},
        {{60, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         ProgressionGroup::from_ii},
        {{60, 30, 20, 0, 0, 0, 0, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         ProgressionGroup::from_ii},
        {{40, 30, 20, 20, 0, 0, 0, 0, 0, 0, 0}, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         ProgressionGroup::from_ii},
        // Leaving field 2 with two paths that leave room fills in nothing.
        {{60, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, {60, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         ProgressionGroup::none},
        // Group B completes on field 6, C on field 8, D on field 10.
        {{0, 0, 0, 0, 30, 30, 0, 0, 0, 0, 0}, 6, {0, 0, 0, 0, 30, 30, 40, 0, 0, 0, 0},
         ProgressionGroup::none},
        {{0, 0, 0, 0, 70, 40, 0, 0, 0, 0, 0}, 6, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         ProgressionGroup::from_iia},
        {{0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0}, 8, {0, 0, 0, 0, 0, 0, 0, 30, 70, 0, 0},
         ProgressionGroup::none},
        {{0, 0, 0, 0, 0, 0, 0, 30, 60, 0, 0}, 9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         ProgressionGroup::from_iii_via_ii},
        {{0, 0, 0, 0, 0, 0, 0, 30, 60, 0, 0}, 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         ProgressionGroup::from_iii_via_ii},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 0}, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 75},
         ProgressionGroup::none},
        // Another group's fault is not this field's business.
        {{60, 50, 0, 0, 0, 0, 0, 30, 0, 0, 0}, 9, {60, 50, 0, 0, 0, 0, 0, 30, 0, 0, 0},
         ProgressionGroup::none},
    };
    // The rule edits its argument, so each case works on a fresh record and keeps `before` intact
    // for the comparison below.
    for (const Case& c : cases) {
        auto p = values<11>(c.before);
        const ProgressionRuleResult result = apply_progression_rule(p, c.left);
        EXPECT_EQ(p, values<11>(c.after)) << "field " << c.left;
        EXPECT_EQ(result.refused, c.refused) << "field " << c.left;
        // The expected flag is derived from the two lists instead of being a column of its own.
        // That works because each filled-in path here is above 0 and so shows up as a difference.
        EXPECT_EQ(result.changed, c.before != c.after) << "field " << c.left;
    }
}

// Zeros are allowed here: 100, 0, 0 is a valid group B and 0, 100 a valid group D. The second
// record differs only in its last field, so one group at 99 is enough to fail the whole.
TEST(ProgressionRule, TotalsOfEveryGroup) {
    EXPECT_TRUE(progression_paths_total(values<11>({25, 25, 25, 25, 100, 0, 0, 30, 70, 0, 100})));
    EXPECT_FALSE(progression_paths_total(values<11>({25, 25, 25, 25, 100, 0, 0, 30, 70, 0, 99})));
}

TEST(FirstDiagnosisRule, FillsTheThirdOrRefuses) {
    auto p = values<3>({70, 20, 0});
    EXPECT_FALSE(apply_first_diagnosis_rule(p, 2).refused);
    EXPECT_EQ(p, values<3>({70, 20, 10}));

    p = values<3>({70, 40, 0});
    EXPECT_TRUE(apply_first_diagnosis_rule(p, 2).refused);
    EXPECT_EQ(p, values<3>({0, 0, 0}));

    // All three are entered and make 110, so leaving field 1 is enough for a refusal; no
    // particular field is required once the set is full.
    p = values<3>({50, 30, 30});
    EXPECT_TRUE(apply_first_diagnosis_rule(p, 1).refused);
    EXPECT_EQ(p, values<3>({0, 0, 0}));

    p = values<3>({70, 20, 0});
    EXPECT_FALSE(apply_first_diagnosis_rule(p, 1).changed) << "only leaving field 2 completes";
}

// In the row starting 70, 20, 20 the ARC group makes 110 and is cleared, while the 5 and 5 of C1
// stay although they make only 10: a rule touches just the group of the field left. The row with
// 60 and 30 shows that the remaining 10 is not filled in.
TEST(StageIvRule, ClearsTheFieldsConcernedAndNeverFillsIn) {
    struct Case {
        std::vector<int> before;
        int left;
        std::vector<int> after;
        StageIvGroup refused;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 50, 30, 30}, 8, {0, 0, 0, 0, 0, 0, 0, 0}, StageIvGroup::d},
        {{0, 0, 0, 0, 0, 60, 50, 0}, 7, {0, 0, 0, 0, 0, 0, 0, 0}, StageIvGroup::d},
        {{0, 0, 0, 0, 0, 60, 30, 0}, 7, {0, 0, 0, 0, 0, 60, 30, 0}, StageIvGroup::none},
        {{70, 40, 0, 0, 0, 0, 0, 0}, 2, {0, 0, 0, 0, 0, 0, 0, 0}, StageIvGroup::arc},
        {{70, 20, 20, 5, 5, 0, 0, 0}, 3, {0, 0, 0, 5, 5, 0, 0, 0}, StageIvGroup::arc},
        {{0, 0, 0, 60, 50, 0, 0, 0}, 5, {0, 0, 0, 0, 0, 0, 0, 0}, StageIvGroup::c1},
        {{0, 0, 0, 60, 40, 0, 0, 0}, 4, {0, 0, 0, 60, 40, 0, 0, 0}, StageIvGroup::none},
    };
    for (const Case& c : cases) {
        auto p = values<8>(c.before);
        EXPECT_EQ(apply_stage_iv_rule(p, c.left), c.refused) << "field " << c.left;
        EXPECT_EQ(p, values<8>(c.after)) << "field " << c.left;
    }
    // ARC makes 100 and D makes 100, so the 60 and 0 of C1 are what is reported; raising the 0 to
    // 40 leaves no group to report.
    EXPECT_EQ(stage_iv_group_not_totalling(values<8>({50, 25, 25, 60, 0, 20, 30, 50})),
              StageIvGroup::c1);
    EXPECT_EQ(stage_iv_group_not_totalling(values<8>({50, 25, 25, 60, 40, 20, 30, 50})),
              StageIvGroup::none);
}

}  // namespace
}  // namespace naturalhistory
