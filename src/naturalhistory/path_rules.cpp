/*
 * Each rule finds the group of the field just left and judges that group's percentages together. A
 * fully entered group that misses 100 is zeroed in the caller's record; a partly entered one is
 * zeroed once its paths pass 100 or, outside Stage IV, has its last path filled in. To the rules a
 * 0 means "not entered yet", whereas the final totalling checks simply add it in.
 */
#include "naturalhistory/path_rules.h"

namespace naturalhistory {

namespace {

// Both ends are included and count from 1, so {8, 8} is the single field 8.
struct Range {
    int first;
    int last;
};

template <std::size_t N>
bool all_above_zero(const formats::OneBased<std::int16_t, N>& p, Range r) {
    for (int k = r.first; k <= r.last; ++k) {
        if (p[k] <= 0) {
            return false;
        }
    }
    return true;
}

template <std::size_t N>
int total(const formats::OneBased<std::int16_t, N>& p, Range r) {
    int sum = 0;
    for (int k = r.first; k <= r.last; ++k) {
        sum += p[k];
    }
    return sum;
}

template <std::size_t N>
void clear(formats::OneBased<std::int16_t, N>& p, Range r) {
    for (int k = r.first; k <= r.last; ++k) {
        p[k] = 0;
    }
}

// Order matters: entry g belongs to enumerator g + 1, because `none` takes 0. Both the lookup and
// the rule convert between the two by that offset.
constexpr Range kProgressionGroups[] = {{1, 4}, {5, 7}, {8, 9}, {10, 11}};
constexpr Range kStageIvGroups[] = {{1, 3}, {4, 5}, {6, 8}};

}  // namespace

ProgressionGroup progression_group_of(int field) {
    for (int g = 0; g < 4; ++g) {
        if (field >= kProgressionGroups[g].first && field <= kProgressionGroups[g].last) {
            return static_cast<ProgressionGroup>(g + 1);
        }
    }
    return ProgressionGroup::none;
}

// The full-group test comes first and runs whichever field of the group was left: 40, 30, 20, 20
// makes 110 and is cleared even on leaving field 1. The later tests each need a 0 in the group, so
// they see only unfinished ones.
ProgressionRuleResult apply_progression_rule(formats::OneBased<std::int16_t, 11>& p,
                                             int field_left) {
    const ProgressionGroup group = progression_group_of(field_left);
    // `none` has no table entry; without this return the index below would be -1.
    if (group == ProgressionGroup::none) {
        return {};
    }
    const Range range = kProgressionGroups[static_cast<int>(group) - 1];
    if (all_above_zero(p, range) && total(p, range) != 100) {
        clear(p, range);
        return {group, true};
    }
    // The last path of a group filled in from the others, or those refused when they
    // already pass 100.
    auto complete = [&](Range known, int missing) -> ProgressionRuleResult {
        // Known paths of 60, 30 and 20 make 110 and leave no room, so they are cleared; 50, 20 and
        // 10 make 80, and the missing path becomes 20.
        if (total(p, known) > 100) {
            clear(p, known);
            return {group, true};
        }
        p[missing] = static_cast<std::int16_t>(100 - total(p, known));
        return {ProgressionGroup::none, true};
    };
    // With two paths still open nothing can be filled in, so 60 and 30 stand, but 60 and 50 can no
    // longer reach 100.
    if (field_left == 2 && all_above_zero(p, {1, 2}) && p[3] == 0 && p[4] == 0 &&
        p[1] + p[2] > 100) {
        clear(p, {1, 2});
        return {group, true};
    }
    if (field_left == 3 && all_above_zero(p, {1, 3}) && p[4] == 0) {
        return complete({1, 3}, 4);
    }
    if (field_left == 6 && all_above_zero(p, {5, 6}) && p[7] == 0) {
        return complete({5, 6}, 7);
    }
    if (field_left == 8 && p[8] > 0 && p[9] == 0) {
        return complete({8, 8}, 9);
    }
    if (field_left == 10 && p[10] > 0 && p[11] == 0) {
        return complete({10, 10}, 11);
    }
    return {};
}

bool progression_paths_total(const formats::OneBased<std::int16_t, 11>& p) {
    for (const Range& range : kProgressionGroups) {
        if (total(p, range) != 100) {
            return false;
        }
    }
    return true;
}

// A full set of three is tested whichever field was left; the third path is derived only on
// leaving field 2, as 70 and 20 giving 10.
FirstDiagnosisRuleResult apply_first_diagnosis_rule(formats::OneBased<std::int16_t, 3>& p,
                                                    int field_left) {
    if (all_above_zero(p, {1, 3}) && total(p, {1, 3}) != 100) {
        clear(p, {1, 3});
        return {true, true};
    }
    if (field_left == 2 && all_above_zero(p, {1, 2}) && p[3] == 0) {
        if (p[1] + p[2] <= 100) {
            p[3] = static_cast<std::int16_t>(100 - p[1] - p[2]);
            return {false, true};
        }
        clear(p, {1, 2});
        return {true, true};
    }
    return {};
}

StageIvGroup stage_iv_group_of(int field) {
    for (int g = 0; g < 3; ++g) {
        if (field >= kStageIvGroups[g].first && field <= kStageIvGroups[g].last) {
            return static_cast<StageIvGroup>(g + 1);
        }
    }
    return StageIvGroup::none;
}

StageIvGroup apply_stage_iv_rule(formats::OneBased<std::int16_t, 8>& p, int field_left) {
    const StageIvGroup group = stage_iv_group_of(field_left);
    if (group == StageIvGroup::none) {
        return group;
    }
    const Range range = kStageIvGroups[static_cast<int>(group) - 1];
    if (all_above_zero(p, range) && total(p, range) != 100) {
        clear(p, range);
        return group;
    }
    // Two paths of a group of three that already pass 100.
    const int second = range.first + 1;
    // The span test excludes the pair 4..5, which is judged only once both its fields are above 0.
    if (range.last - range.first == 2 && field_left == second &&
        all_above_zero(p, {range.first, second}) && p[range.last] == 0 &&
        p[range.first] + p[second] > 100) {
        clear(p, {range.first, second});
        return group;
    }
    return StageIvGroup::none;
}

// Groups are tried in field order, so when several miss 100 the lowest-numbered one is reported.
StageIvGroup stage_iv_group_not_totalling(const formats::OneBased<std::int16_t, 8>& p) {
    for (int g = 0; g < 3; ++g) {
        if (total(p, kStageIvGroups[g]) != 100) {
            return static_cast<StageIvGroup>(g + 1);
        }
    }
    return StageIvGroup::none;
}

}  // namespace naturalhistory
