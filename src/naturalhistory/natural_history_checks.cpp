/*
 * Checks natural history data against the ranges and totals it must keep and describes each
 * violation as text. Small checks each cover one group of related entries and return their own
 * list; check_simple, check_who and check_cdc join these lists for a model, and check_model_data
 * picks among them by the alternative the data holds. check_natural_history applies that to each
 * patient and age group and adds the position. natural_history_problem_lines then filters the
 * result by message text and shortens it, so the wording of some messages is part of the logic.
 */
#include "naturalhistory/natural_history_checks.h"

#include <fmt/format.h>
#include <array>
#include <span>

namespace naturalhistory {

using formats::AcuteRemissionCycle;
using formats::CdcModelData;
using formats::ModelKind;
using formats::SimpleModelData;
using formats::TerminalDays;
using formats::WhoModelData;

namespace {

// Transition k is entry k - 1 of these lists, so their order must match the order of the model's
// durations.
constexpr std::array<std::string_view, 2> kSimpleTransitions = {"HIV+ to AIDS", "AIDS to Death"};
constexpr std::array<std::string_view, 6> kWhoTransitions = {
    "HIV+ to PGL", "HIV+ to ARC", "HIV+ to AIDS", "PGL to AIDS", "PGL to ARC", "ARC to AIDS"};
constexpr std::array<std::string_view, 12> kCdcTransitions = {"II to IIA",
                                                              "II to IV",
                                                              "II to III",
                                                              "IIA to III",
                                                              "IIA to IV",
                                                              "III (from II) to IV",
                                                              "III (from IIA) to IV",
                                                              "ARC to IV C1",
                                                              "ARC to IV D",
                                                              "IV D to IV C1 plus D",
                                                              "IV D to death",
                                                              "IV D to Term D"};

// Also the upper limit for the weeks of remission in check_acute_remission.
constexpr int kMaxMonths = 999;
constexpr int kMaxPercent = 100;
constexpr int kMaxDays = 99;
constexpr int kMaxEpisodes = 18;

bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

/// Entries first..last of a percentage array that must total 100, as one screen group.
struct PercentGroup {
    std::string_view what;  // "paths from HIV+"
    int first;
    int last;
};

// Reports at most one problem for a group. The range comes first because a wrong entry can hide in
// a correct total: 120, -20 and 0 add up to 100. Entries 50, 30 and 10 are in range and give
// "total 90, not 100".
template <std::size_t N>
void check_percent_groups(const formats::OneBased<std::int16_t, N>& entries,
                          std::span<const PercentGroup> groups, Problems& problems) {
    for (const PercentGroup& group : groups) {
        int total = 0;
        bool entries_in_range = true;
        for (int k = group.first; k <= group.last; ++k) {
            entries_in_range = entries_in_range && in_range(entries[k], 0, kMaxPercent);
            total += entries[k];
        }
        if (!entries_in_range) {
            problems.push_back(fmt::format("{}: every percentage must be 0..100", group.what));
        } else if (total != kMaxPercent) {
            problems.push_back(fmt::format("{} total {}, not 100", group.what, total));
        }
    }
}

// Checks transitions first..last, both included, and reports at most one problem for each: either
// its times are wrong or its parameters are not fitted.
template <typename Data>
void check_transitions(const Data& data, ModelKind model, int first, int last, Problems& problems) {
    for (int k = first; k <= last; ++k) {
        const formats::TransitionDuration& times = data.durations[k];
        if (!times.is_complete() || !in_range(times.mean_months, 1, kMaxMonths) ||
            !in_range(times.time_months, 1, kMaxMonths) ||
            !in_range(times.percent_by_time, 1, kMaxPercent)) {
            // Both messages of this function must begin with "transition ", because
            // natural_history_problem_lines recognises them by that prefix.
            problems.push_back(fmt::format(
                "transition {}: M = {}, T = {}, P = {} (M and T must be 1..999, P 1..100)",
                transition_name(model, k), times.mean_months, times.time_months,
                times.percent_by_time));
        } else if (!is_complete_and_fitted(times, formats::transition_params(data, k))) {
            // The times have passed the same limits above, so what fails here is a fitted
            // parameter that is not above 0. A failed search does not normally end here, since it
            // also clears M, T and P and so gives the message above.
            problems.push_back(
                fmt::format("transition {}: the Gamma and Weibull parameters "
                            "have not been estimated",
                            transition_name(model, k)));
        }
    }
}

// Tests each bound by itself, so a minimum of 80 with a maximum of 20 gives no problem.
void check_terminal_days(const TerminalDays& days, std::string_view state, Problems& problems) {
    // A minimum above the maximum is only warned about by the editor and stored as typed.
    if (!in_range(days.terminal_min_days, 0, kMaxDays) ||
        !in_range(days.terminal_max_days, 0, kMaxDays)) {
        problems.push_back(fmt::format("{}: the minimum and maximum days must be 0..99", state));
    }
}

// Takes the second list by value, so its strings can be moved out without touching a list the
// caller still uses.
void append(Problems& to, Problems from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

Problems check_simple(const SimpleModelData& data) {
    return check_simple_durations(data);
}

// A problem in one part does not stop the next, so the result lists the faults of the paths, the
// durations and the cycle together, in that order.
Problems check_who(const WhoModelData& data) {
    Problems problems = check_who_paths(data);
    append(problems, check_who_durations(data));
    append(problems, check_acute_remission(data.aids_cycle, "AIDS"));
    return problems;
}

Problems check_cdc(const CdcModelData& data) {
    Problems problems = check_cdc_progression_paths(data);
    append(problems, check_cdc_progression_durations(data));
    append(problems, check_cdc_first_diagnosis(data));
    append(problems, check_acute_remission(data.c1_cycle, "IV C1"));
    append(problems, check_acute_remission(data.c1d_cycle, "IV C1 plus D"));
    append(problems, check_cdc_stage_iv_paths(data));
    append(problems, check_cdc_stage_iv_durations(data));
    return problems;
}

// Relies on the order of the alternatives in ModelData. Reordering them without changing this
// switch would make the std::get calls in check_model_data throw. It never returns
// ModelKind::none.
ModelKind model_of(const formats::ModelData& data) {
    switch (data.index()) {
        case 0:
            return ModelKind::simple;
        case 1:
            return ModelKind::who;
        default:
            return ModelKind::cdc;
    }
}

}  // namespace

std::string_view transition_name(ModelKind model, int k) {
    // The parameter is generic because the three lists have different lengths and so different
    // types. A k outside 1..size gives "?" instead of reading past the list: for the CDC model, 12
    // is the last valid number.
    auto pick = [k](auto& names) -> std::string_view {
        return k >= 1 && k <= static_cast<int>(names.size()) ? names[k - 1] : "?";
    };
    switch (model) {
        case ModelKind::simple:
            return pick(kSimpleTransitions);
        case ModelKind::who:
            return pick(kWhoTransitions);
        case ModelKind::cdc:
            return pick(kCdcTransitions);
        case ModelKind::none:
            break;
    }
    return "?";
}

// With three episodes, 20, 40, 100 passes, while 20, 100, 100 fails because the second episode
// would already end the cycle for everyone.
bool check_episode_percentages(const AcuteRemissionCycle& cycle) {
    const int n = cycle.max_episodes;
    // The count is tested first because it is then used as an index.
    if (!in_range(n, 1, kMaxEpisodes) || cycle.episode_death_percent[n] != kMaxPercent) {
        return false;
    }
    for (int c = 1; c < n; ++c) {
        // Only equality with 100 is tested here, so an earlier entry of 120 passes;
        // check_acute_remission tests the range 0..100 itself.
        if (cycle.episode_death_percent[c] == kMaxPercent) {
            return false;
        }
    }
    return true;
}

bool is_complete_and_fitted(const formats::TransitionDuration& times,
                            const formats::DistributionParams& params) {
    // Zero marks a parameter that has no estimate, as a failed search stores it, so each of the
    // four must be strictly above 0.
    return in_range(times.mean_months, 1, kMaxMonths) &&
           in_range(times.time_months, 1, kMaxMonths) &&
           in_range(times.percent_by_time, 1, kMaxPercent) && params.gamma_r > 0 &&
           params.gamma_lamda > 0 && params.weibull_alpha > 0 && params.weibull_beta > 0;
}

Problems check_simple_durations(const SimpleModelData& data) {
    Problems problems;
    check_transitions(data, ModelKind::simple, 1, 2, problems);
    return problems;
}

Problems check_who_paths(const WhoModelData& data) {
    // Entries 1..3 and 4..5 must each total 100 on their own, as they leave different states.
    static constexpr PercentGroup kGroups[] = {{"paths from HIV+", 1, 3}, {"paths from PGL", 4, 5}};
    Problems problems;
    check_percent_groups(data.path_percent, kGroups, problems);
    return problems;
}

Problems check_who_durations(const WhoModelData& data) {
    Problems problems;
    check_transitions(data, ModelKind::who, 1, 6, problems);
    check_terminal_days(data.terminal_days, "Term", problems);
    return problems;
}

// Checks the four plain figures first, then the death percentages of the episodes.
Problems check_acute_remission(const AcuteRemissionCycle& cycle, std::string_view stage) {
    Problems problems;
    if (!in_range(cycle.mean_remission_weeks, 1, kMaxMonths) ||
        !in_range(cycle.acute_days, 1, kMaxDays) ||
        !in_range(cycle.terminal_percent, 0, kMaxPercent) ||
        !in_range(cycle.max_episodes, 1, kMaxEpisodes)) {
        problems.push_back(fmt::format(
            "{} cycle: remission {} weeks, acute {} days, terminal {}%, {} episodes (allowed: "
            "1..999 weeks, 1..99 days, 0..100%, 1..18 episodes)",
            stage, cycle.mean_remission_weeks, cycle.acute_days, cycle.terminal_percent,
            cycle.max_episodes));
        // Leaves before the loop below, which uses max_episodes as its limit and needs it to be
        // within 1..18.
        return problems;
    }
    bool percentages_in_range = true;
    // Entries after max_episodes are not looked at, so leftovers from a longer cycle do no harm.
    for (int c = 1; c <= cycle.max_episodes; ++c) {
        percentages_in_range =
            percentages_in_range && in_range(cycle.episode_death_percent[c], 0, kMaxPercent);
    }
    if (!percentages_in_range || !check_episode_percentages(cycle)) {
        problems.push_back(fmt::format(
            "{} cycle: the last episode's death percentage must be 100 and every earlier one "
            "below 100",
            stage));
    }
    return problems;
}

Problems check_cdc_progression_paths(const CdcModelData& data) {
    // Stage III appears twice because its onward percentages depend on the stage it was entered
    // from. The four groups together cover entries 1..11 without a gap.
    static constexpr PercentGroup kGroups[] = {{"paths from II", 1, 4},
                                               {"paths from IIA", 5, 7},
                                               {"paths from III (entered from II)", 8, 9},
                                               {"paths from III (entered from IIA)", 10, 11}};
    Problems problems;
    check_percent_groups(data.progression_percent, kGroups, problems);
    return problems;
}

Problems check_cdc_progression_durations(const CdcModelData& data) {
    Problems problems;
    // Transitions 1..7 are checked here and 8..12 in check_cdc_stage_iv_durations; together they
    // cover the names in kCdcTransitions.
    check_transitions(data, ModelKind::cdc, 1, 7, problems);
    return problems;
}

Problems check_cdc_first_diagnosis(const CdcModelData& data) {
    static constexpr PercentGroup kGroups[] = {{"first diagnoses in Group IV", 1, 3}};
    Problems problems;
    check_percent_groups(data.stage_iv_first_percent, kGroups, problems);
    return problems;
}

Problems check_cdc_stage_iv_paths(const CdcModelData& data) {
    static constexpr PercentGroup kGroups[] = {
        {"paths from ARC", 1, 3}, {"paths from IV C1", 4, 5}, {"paths from IV D", 6, 8}};
    Problems problems;
    check_percent_groups(data.stage_iv_percent, kGroups, problems);
    return problems;
}

Problems check_cdc_stage_iv_durations(const CdcModelData& data) {
    Problems problems;
    check_transitions(data, ModelKind::cdc, 8, 12, problems);
    check_terminal_days(data.terminal_days[1], "Term C1", problems);
    check_terminal_days(data.terminal_days[2], "Term C1 plus D", problems);
    check_terminal_days(data.terminal_days[3], "Term D", problems);
    return problems;
}

Problems check_model_data(const formats::ModelData& data) {
    // model_of derives the model from the alternative in use, so each std::get below asks for the
    // type that is present.
    switch (model_of(data)) {
        case ModelKind::simple:
            return check_simple(std::get<SimpleModelData>(data));
        case ModelKind::who:
            return check_who(std::get<WhoModelData>(data));
        default:
            return check_cdc(std::get<CdcModelData>(data));
    }
}

// Checks the lengths of the shared names, then that each block repeats the names of its own
// patient and age group.
Problems check_group_names(const formats::NaturalHistory& history) {
    Problems problems;
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        if (history.patient_group_names[g].size() > kMaxPatientGroupNameLength) {
            problems.push_back(
                fmt::format("patient group name {} is longer than 30 characters", g));
        }
    }
    for (int a = 1; a <= formats::kAgeGroups; ++a) {
        if (history.age_group_names[a].size() > kMaxAgeGroupNameLength) {
            problems.push_back(fmt::format("age group name {} is longer than 10 characters", a));
        }
    }
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        for (int a = 1; a <= formats::kAgeGroups; ++a) {
            const formats::NaturalHistoryRecord& block = history.data[g][a];
            // Each block carries its own copy of both names. One message is given for a block even
            // when both differ, and natural_history_problem_lines searches for part of its
            // wording.
            if (block.patient_group_name != history.patient_group_names[g] ||
                block.age_group_name != history.age_group_names[a]) {
                problems.push_back(fmt::format(
                    "the block of patient group {}, age group {} carries other group names", g, a));
            }
        }
    }
    return problems;
}

std::vector<CategoryProblem> check_natural_history(const formats::NaturalHistory& history,
                                                   ModelKind model) {
    std::vector<CategoryProblem> problems;
    for (std::string& text : check_group_names(history)) {
        // Position 0, 0 marks a problem of the names, which belongs to no single block; real
        // groups count from 1.
        problems.push_back({0, 0, std::move(text)});
    }
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        for (int a = 1; a <= formats::kAgeGroups; ++a) {
            const formats::ModelData& data = history.data[g][a].model_data;
            // A block of another model gets this one problem and no further checks, since its
            // contents would be judged by the rules of a model that was not asked for. With
            // ModelKind::none, each block is reported this way.
            if (model_of(data) != model) {
                problems.push_back({g, a, "the block holds the data of another model"});
                continue;
            }
            for (std::string& text : check_model_data(data)) {
                problems.push_back({g, a, std::move(text)});
            }
        }
    }
    return problems;
}

std::vector<std::string> natural_history_problem_lines(const formats::NaturalHistory& history,
                                                       ModelKind model, std::size_t most) {
    // What a run reads: the paths, cycles and terminal days, and the block's model. The
    // names only label the screens, and of the durations the engine reads only the fitted
    // parameters, which the set-up check holds to what it can simulate.
    std::vector<CategoryProblem> problems = check_natural_history(history, model);
    // Filtering comes before the limit is applied, so the count in the last line covers only
    // problems that matter to a run. The tests depend on the exact wording in check_transitions
    // and check_group_names, so the texts must be changed together.
    std::erase_if(problems, [](const CategoryProblem& problem) {
        return problem.patient_group == 0 || problem.text.starts_with("transition ") ||
               problem.text.find("carries other group names") != std::string::npos;
    });
    std::vector<std::string> lines;
    for (const CategoryProblem& problem : problems) {
        // Gives up the last allowed line for a summary when there are too many problems: with 12
        // problems and most = 10, nine are listed, followed by "... and 3 more". Exactly 10
        // problems are listed in full. With most = 0 the condition is never met, so the list is
        // not shortened.
        if (lines.size() + 1 == most && problems.size() > most) {
            lines.push_back(fmt::format("... and {} more", problems.size() - lines.size()));
            break;
        }
        lines.push_back(problem.patient_group == 0
                            ? problem.text
                            : fmt::format("patient group {}, age group {}: {}",
                                          problem.patient_group, problem.age_group, problem.text));
    }
    return lines;
}

}  // namespace naturalhistory
