/*
 * Builds natural history records that pass the checks, spoils them and compares what is reported.
 * One builder per model supplies valid data, and the fault tables then change a fresh copy for
 * each case, so a builder that stopped passing would fail the fault tests too. The whole-file
 * tests fill all 4 by 3 blocks from the WHO builder and copy the group names into them before
 * spoiling anything. Expected messages quote totals and field values that follow from the
 * builders' numbers, so the two must be changed together.
 */
#include "naturalhistory/natural_history_checks.h"

#include <functional>

#include <gtest/gtest.h>
#include <fmt/format.h>

#include "formats/natural_history_file.h"

namespace naturalhistory {
namespace {

using formats::AcuteRemissionCycle;
using formats::CdcModelData;
using formats::ModelKind;
using formats::NaturalHistory;
using formats::SimpleModelData;
using formats::WhoModelData;

template <typename Data>
void fill_transitions(Data& data) {
    // Transitions count from 1, so the loop includes size() itself.
    for (std::size_t k = 1; k <= data.durations.size(); ++k) {
        data.durations[k] = {60, 90, 85};
        formats::set_transition_params(data, static_cast<int>(k), {3.98L, 0.066L, 67.7L, 2.24L});
    }
}

AcuteRemissionCycle valid_cycle() {
    AcuteRemissionCycle cycle;
    cycle.mean_remission_weeks = 16;
    cycle.acute_days = 21;
    cycle.terminal_percent = 40;
    cycle.max_episodes = 3;
    cycle.episode_death_percent[1] = 10;
    cycle.episode_death_percent[2] = 30;
    cycle.episode_death_percent[3] = 100;
    cycle.episode_death_percent[4] = 100;  // beyond max_episodes: ignored
    return cycle;
}

SimpleModelData valid_simple() {
    SimpleModelData data;
    fill_transitions(data);
    return data;
}

// The first three paths leave HIV+ (40 + 25 + 35) and the last two leave PGL (60 + 40); each set
// has to total 100 on its own.
WhoModelData valid_who() {
    WhoModelData data;
    data.path_percent = {{40, 25, 35, 60, 40}};
    fill_transitions(data);
    data.aids_cycle = valid_cycle();
    data.terminal_days = {14, 56};
    return data;
}

CdcModelData valid_cdc() {
    CdcModelData data;
    data.stage_iv_first_percent = {{40, 40, 20}};
    data.c1_cycle = valid_cycle();
    data.c1d_cycle = valid_cycle();
    // Four sets that each total 100: entries 1-4 from II, 5-7 from IIA, 8-9 from III entered from
    // II, and 10-11 from III entered from IIA.
    data.progression_percent = {{10, 25, 30, 35, 10, 40, 50, 10, 90, 10, 90}};
    // Entries 1-3 leave ARC (10 + 60 + 30), 4-5 leave IV C1 (75 + 25) and 6-8 leave IV D (30 + 20
    // + 50).
    data.stage_iv_percent = {{10, 60, 30, 75, 25, 30, 20, 50}};
    fill_transitions(data);
    data.terminal_days[1] = {14, 56};
    data.terminal_days[2] = {14, 42};
    data.terminal_days[3] = {21, 70};
    return data;
}

TEST(EpisodePercentages, LastInUseMustBeTheOnlyHundred) {
    struct Case {
        std::vector<std::int16_t> percents;
        bool passes;
    };
    const Case cases[] = {
        {{}, false},              // a new file: no episodes
        {{100}, true},            // one episode
        {{50}, false},            // the last is not certain
        {{10, 100, 100}, false},  // an earlier 100
        {{10, 20, 100}, true},
        {std::vector<std::int16_t>(17, 99), false},  // 17 episodes, none certain
    };
    for (const Case& c : cases) {
        AcuteRemissionCycle cycle;
        // The number of percentages listed doubles as max_episodes, so the empty case stands for a
        // cycle with 0 episodes.
        cycle.max_episodes = static_cast<std::int16_t>(c.percents.size());
        for (std::size_t i = 0; i < c.percents.size(); ++i) {
            // The record numbers episodes from 1, the vector from 0.
            cycle.episode_death_percent[i + 1] = c.percents[i];
        }
        EXPECT_EQ(check_episode_percentages(cycle), c.passes) << "episodes " << c.percents.size();
    }
    // The upper end of the range: 18 episodes pass when only the 18th is certain.
    AcuteRemissionCycle eighteen;
    eighteen.max_episodes = 18;
    eighteen.episode_death_percent = decltype(eighteen.episode_death_percent)::filled(99);
    eighteen.episode_death_percent[18] = 100;
    EXPECT_TRUE(check_episode_percentages(eighteen));
    // The percentages stay as they were, so going from 18 to 19 is the sole change behind the
    // refusal.
    eighteen.max_episodes = 19;  // beyond the screen's range
    EXPECT_FALSE(check_episode_percentages(eighteen));
}

// The fault tests below expect exactly one problem per change, which holds only while these
// records give none. Comparing with an empty list, rather than testing for emptiness, prints the
// unexpected messages on failure.
TEST(ModelDataChecks, ValidDataOfEveryModelPasses) {
    EXPECT_EQ(check_model_data(valid_simple()), Problems{});
    EXPECT_EQ(check_model_data(valid_who()), Problems{});
    EXPECT_EQ(check_model_data(valid_cdc()), Problems{});
}

/// One fault, made in otherwise valid data, and the words its message must hold.
template <typename Data>
struct Fault {
    const char* what;
    // Edits the copy in place; the valid record it came from is kept for the next fault.
    std::function<void(Data&)> make;
    const char* message;
};

// Starts each fault from an unspoiled copy, so faults cannot add up. Demanding exactly one problem
// also shows that a single mistake does not set off a second message from another check.
template <typename Data>
void expect_each_fault_reported(Data valid, const std::vector<Fault<Data>>& faults) {
    for (const auto& fault : faults) {
        Data data = valid;
        fault.make(data);
        Problems problems = check_model_data(data);
        // ASSERT rather than EXPECT: it leaves the function, so problems[0] is not read from an
        // empty list. The faults after a failing one are then not tried.
        ASSERT_EQ(problems.size(), 1u) << fault.what;
        EXPECT_NE(problems[0].find(fault.message), std::string::npos)
            << fault.what << ": " << problems[0];
    }
}

// Parameters lie in pairs, transition k at 2k - 1 and 2k. Index 4 of the Weibull array is
// therefore the second value of transition 2, AIDS to Death, and index 2 of the Gamma array the
// second value of transition 1.
TEST(ModelDataChecks, SimpleFaults) {
    expect_each_fault_reported<SimpleModelData>(
        valid_simple(),
        {
            {"a zero P", [](auto& d) { d.durations[2].percent_by_time = 0; },
             "transition AIDS to Death: M = 60, T = 90, P = 0"},
            {"M above 999", [](auto& d) { d.durations[1].mean_months = 1000; },
             "transition HIV+ to AIDS: M = 1000"},
            {"P above 100", [](auto& d) { d.durations[1].percent_by_time = 101; },
             "transition HIV+ to AIDS"},
            {"no Weibull shape", [](auto& d) { d.weibull_params[4] = 0; },
             "transition AIDS to Death: the Gamma and Weibull parameters have not been"},
            {"no Gamma rate", [](auto& d) { d.gamma_params[2] = 0; },
             "transition HIV+ to AIDS: the Gamma"},
        });
}

// Totals follow from the builder: lowering path 3 from 35 to 25 leaves HIV+ at 90, and raising
// path 5 from 40 to 50 takes PGL to 110. With no episodes the single message quotes the cycle's
// settings, and no second one about the last episode's percentage may follow.
TEST(ModelDataChecks, WhoFaults) {
    expect_each_fault_reported<WhoModelData>(
        valid_who(),
        {
            {"HIV+ paths short", [](auto& d) { d.path_percent[3] = 25; },
             "paths from HIV+ total 90, not 100"},
            {"PGL paths over", [](auto& d) { d.path_percent[5] = 50; },
             "paths from PGL total 110, not 100"},
            {"negative path",
             [](auto& d) {
                 // 140 - 40 + 0 is still 100, so the total alone would let this through; the range
                 // of each percentage has to be tested as well.
                 d.path_percent = {{140, -40, 0, 60, 40}};
             },
             "paths from HIV+: every percentage must be 0..100"},
            {"ARC to AIDS incomplete", [](auto& d) { d.durations[6].time_months = 0; },
             "transition ARC to AIDS"},
            {"terminal days out of range", [](auto& d) { d.terminal_days.terminal_max_days = 100; },
             "Term: the minimum and maximum days"},
            {"last episode not certain",
             [](auto& d) { d.aids_cycle.episode_death_percent[3] = 90; },
             "AIDS cycle: the last episode's death percentage must be 100"},
            {"an earlier certain episode",
             [](auto& d) { d.aids_cycle.episode_death_percent[1] = 100; }, "AIDS cycle"},
            {"no episodes", [](auto& d) { d.aids_cycle.max_episodes = 0; },
             "AIDS cycle: remission 16 weeks, acute 21 days, terminal 40%, 0 episodes"},
            {"no remission", [](auto& d) { d.aids_cycle.mean_remission_weeks = 0; }, "AIDS cycle"},
            {"acute days over 99", [](auto& d) { d.aids_cycle.acute_days = 100; }, "AIDS cycle"},
            {"terminal share over 100", [](auto& d) { d.aids_cycle.terminal_percent = 101; },
             "AIDS cycle"},
        });
}

// Fixes where the rules stop: the minimum and maximum days are held to their ranges but not
// compared with each other, and percentages after the third episode are not looked at.
TEST(ModelDataChecks, WhoAcceptsWhatTheEditorOnlyWarnsAbout) {
    WhoModelData data = valid_who();
    data.terminal_days = {10, 5};                  // minimum above maximum: a warning only
    data.aids_cycle.episode_death_percent[5] = 7;  // beyond max_episodes
    EXPECT_EQ(check_model_data(data), Problems{});
}

// Each path fault moves one set off 100, for example II to 10 + 25 + 30 + 30 = 95. Transition
// numbers run on from the progression screen into stage IV, so 7 and 12 reach different screens
// through the same durations array.
TEST(ModelDataChecks, CdcFaults) {
    expect_each_fault_reported<CdcModelData>(
        valid_cdc(),
        {
            {"II paths", [](auto& d) { d.progression_percent[4] = 30; },
             "paths from II total 95, not 100"},
            {"IIA paths", [](auto& d) { d.progression_percent[7] = 40; },
             "paths from IIA total 90"},
            {"III from II", [](auto& d) { d.progression_percent[9] = 80; },
             "paths from III (entered from II) total 90"},
            {"III from IIA", [](auto& d) { d.progression_percent[10] = 0; },
             "paths from III (entered from IIA) total 90"},
            {"first diagnosis", [](auto& d) { d.stage_iv_first_percent[3] = 30; },
             "first diagnoses in Group IV total 110"},
            {"ARC paths", [](auto& d) { d.stage_iv_percent[1] = 0; }, "paths from ARC total 90"},
            {"C1 paths", [](auto& d) { d.stage_iv_percent[5] = 0; }, "paths from IV C1 total 75"},
            {"D paths", [](auto& d) { d.stage_iv_percent[8] = 30; }, "paths from IV D total 80"},
            {"progression duration", [](auto& d) { d.durations[7].mean_months = 0; },
             "transition III (from IIA) to IV"},
            {"stage IV duration", [](auto& d) { d.durations[12].percent_by_time = 0; },
             "transition IV D to Term D"},
            {"stage IV fit", [](auto& d) { d.weibull_params[17] = 0; },  // alpha of transition 9
             "transition ARC to IV D: the Gamma"},
            {"C1 cycle", [](auto& d) { d.c1_cycle.episode_death_percent[3] = 0; }, "IV C1 cycle"},
            {"C1 plus D cycle", [](auto& d) { d.c1d_cycle.max_episodes = 19; },
             "IV C1 plus D cycle"},
            {"Term D days", [](auto& d) { d.terminal_days[3].terminal_min_days = -1; },
             "Term D: the minimum"},
        });
}

NaturalHistory who_history() {
    NaturalHistory history;
    history.patient_group_names = {{"Group one", "Group two", "Group three", "Group four"}};
    history.age_group_names = {{"Young", "Middle", "Older"}};
    for (auto& row : history.data) {
        for (auto& block : row) {
            block.model_data = valid_who();
        }
    }
    // Must follow the naming above: blocks are compared with the name tables, and a block without
    // its copy would be reported.
    formats::copy_group_names_into_blocks(history);
    return history;
}

// Also fixes the order of the report: problems of the names come first, under patient group 0,
// then those of the categories by patient group and age group.
TEST(NaturalHistoryCheck, NamesCategoriesAndModel) {
    NaturalHistory history = who_history();
    EXPECT_TRUE(check_natural_history(history, ModelKind::who).empty());

    history.data[2][3].who().path_percent[1] = 0;
    history.data[4][1].model_data = valid_simple();
    history.age_group_names[3] = "Forty-five and over";  // 19 characters: the screen takes 10
    // Copies the long name into the blocks too, so it counts as one fault of length and not also
    // as a mismatch in the blocks of age group 3.
    formats::copy_group_names_into_blocks(history);
    // Has to come after the copy, which would overwrite it.
    history.data[1][2].patient_group_name = "Another name";

    auto problems = check_natural_history(history, ModelKind::who);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].patient_group, 0);
    EXPECT_EQ(problems[0].text, "age group name 3 is longer than 10 characters");
    EXPECT_EQ(problems[1].text,
              "the block of patient group 1, age group 2 carries other group names");
    EXPECT_EQ(problems[2].patient_group, 2);
    EXPECT_EQ(problems[2].age_group, 3);
    EXPECT_EQ(problems[2].text, "paths from HIV+ total 60, not 100");
    EXPECT_EQ(problems[3].patient_group, 4);
    EXPECT_EQ(problems[3].text, "the block holds the data of another model");
}

// The CDC model ends at transition 12, so 13 tests the answer for a number out of range.
TEST(TransitionNames, EveryModelNamesEachTransition) {
    EXPECT_EQ(transition_name(ModelKind::simple, 2), "AIDS to Death");
    EXPECT_EQ(transition_name(ModelKind::who, 5), "PGL to ARC");
    EXPECT_EQ(transition_name(ModelKind::cdc, 11), "IV D to death");
    EXPECT_EQ(transition_name(ModelKind::cdc, 13), "?");
}

TEST(NaturalHistoryCheck, LinesForARunNameTheCategoryAndStopAtTheirLimit) {
    NaturalHistory history = who_history();
    EXPECT_TRUE(natural_history_problem_lines(history, ModelKind::who).empty());

    // A percentage out of range is reported in place of the total, so this gives one line although
    // the HIV+ paths now add up to 1060.
    history.data[1][1].who().path_percent[1] = 1000;
    EXPECT_EQ(natural_history_problem_lines(history, ModelKind::who),
              std::vector<std::string>{
                  "patient group 1, age group 1: paths from HIV+: every percentage must be 0..100"});

    // The path fault in the first block stays, so 12 blocks without episodes bring the problems to
    // more than 12.
    for (int g = 1; g <= 4; ++g) {
        for (int a = 1; a <= 3; ++a) {
            history.data[g][a].who().aids_cycle.max_episodes = 0;
        }
    }
    // A limit of 4 leaves room for three problems and the closing count.
    const std::vector<std::string> lines = natural_history_problem_lines(history, ModelKind::who, 4);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("patient group 1, age group 1: paths from HIV+")) << lines[0];
    // The full check can serve as the count here because the names and the M, T and P values,
    // which the lines leave out, have no faults in this record.
    const std::size_t all = check_natural_history(history, ModelKind::who).size();
    EXPECT_GT(all, 12u);
    EXPECT_EQ(lines[3], fmt::format("... and {} more", all - 3));
}

}  // namespace
}  // namespace naturalhistory
