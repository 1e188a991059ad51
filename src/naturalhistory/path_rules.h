#pragma once

// What the CDC proportion screens do when the cursor leaves one of their fields: a group
// of paths that cannot total 100 is cleared so that the user types it again, and on some
// screens the last path of a group is filled in from the others. Pure functions of the
// record; the screens show the messages.

#include <cstdint>

#include "formats/natural_history.h"

namespace naturalhistory {

/// The groups of `progression_percent`: A from II (1..4), B from IIA (5..7), C from III
/// entered from II (8..9), D from III entered from IIA (10..11).
enum class ProgressionGroup { none, from_ii, from_iia, from_iii_via_ii, from_iii_via_iia };

/// The group whose paths were cleared (none when the values stand) and whether any value
/// changed, filled in or cleared.
struct ProgressionRuleResult {
    ProgressionGroup refused = ProgressionGroup::none;
    bool changed = false;
};

ProgressionGroup progression_group_of(int field);
ProgressionRuleResult apply_progression_rule(formats::OneBased<std::int16_t, 11>& percent,
                                             int field_left);
/// Every group totals 100 (the fields' range keeps each value in 0..100).
bool progression_paths_total(const formats::OneBased<std::int16_t, 11>& percent);

/// First diagnosis: true when the three were refused (and cleared); `changed` when the
/// third was filled in or values cleared.
struct FirstDiagnosisRuleResult {
    bool refused = false;
    bool changed = false;
};
FirstDiagnosisRuleResult apply_first_diagnosis_rule(formats::OneBased<std::int16_t, 3>& percent,
                                                    int field_left);

/// The groups of `stage_iv_percent`: ARC (1..3), C1 (4..5), D (6..8).
enum class StageIvGroup { none, arc, c1, d };
StageIvGroup stage_iv_group_of(int field);
/// The group whose fields concerned were cleared, or none. Nothing is ever filled in.
StageIvGroup apply_stage_iv_rule(formats::OneBased<std::int16_t, 8>& percent, int field_left);
/// The first group that does not total 100, or none.
StageIvGroup stage_iv_group_not_totalling(const formats::OneBased<std::int16_t, 8>& percent);

}  // namespace naturalhistory
