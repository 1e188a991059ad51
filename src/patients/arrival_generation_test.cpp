/*
 * Exercises generate_new_patients with default-constructed random streams and then looks at the
 * records or at the state of the streams. The tests that need a rule start from set_up_for and
 * override the fields that matter to them. The constant rule has exact start times to compare
 * with, while the random rules are checked by replaying the same draws or against a tolerance of
 * four standard deviations. Since default-constructed streams start alike, a second one can serve
 * as a replay or as the untouched state.
 */
#include "patients/arrival_generation.h"

#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "sim/variates.h"

namespace patients {
namespace {

using formats::ModelKind;
using formats::PatientRecord;

/// A set-up with every new patient in category 1 and state 1 unless a test says otherwise.
ArrivalSetUp set_up_for(ArrivalRule rule) {
    // 100 in the first entry of both tables satisfies the rule that percentages add up to 100. The
    // intervals stay 0, which arrival_problem refuses, so a test of the constant or poisson rule
    // has to set its own.
    ArrivalSetUp set_up;
    set_up.arrival_rule = rule;
    set_up.category_percent[1] = 100;
    set_up.state_percent[1] = 100;
    return set_up;
}

std::vector<Real6> start_times(const std::vector<PatientRecord>& patients) {
    std::vector<Real6> times;
    for (const auto& patient : patients) {
        times.push_back(patient.start_time);
    }
    return times;
}

// Start times are the multiples of the interval strictly below years * 52. For 999 weeks and 40
// years the end is week 2080, so 999 and 1998 are kept and 2997 is dropped. A run of 0 years ends
// at week 0: the loop still draws one arrival, at week 13, and drops it.
TEST(ArrivalGeneration, ConstantRuleArrivesEveryIntervalBeforeTheRunEnd) {
    struct Case {
        int weeks;
        int years;
        std::vector<Real6> expected;
    };
    const Case cases[] = {
        {13, 1, {13, 26, 39}},  // week 52 is the run end itself: not written
        {52, 1, {}},           {13, 0, {}}, {20, 2, {20, 40, 60, 80, 100}}, {999, 40, {999, 1998}},
    };
    for (const auto& c : cases) {
        ArrivalSetUp set_up = set_up_for(ArrivalRule::constant);
        set_up.constant_interval_weeks = c.weeks;
        sim::RandomStreams streams;
        auto patients = generate_new_patients(set_up, ModelKind::simple, c.years, streams);
        EXPECT_EQ(start_times(patients), c.expected)
            << c.weeks << " weeks, " << c.years << " years";
    }
}

// The default set-up has percentages that add up to 0, which another rule would refuse. The none
// rule returns before that check and before the first draw, so the arrival stream still equals a
// fresh one.
TEST(ArrivalGeneration, NoRuleGivesNoPatientsAndDrawsNothing) {
    sim::RandomStreams streams;
    auto patients = generate_new_patients(ArrivalSetUp{}, ModelKind::cdc, 10, streams);
    EXPECT_TRUE(patients.empty());
    EXPECT_EQ(streams.state(sim::kArrivalStream), sim::RandomStreams{}.state(sim::kArrivalStream));
}

// With an interval of 0 the clock would stay at 0 and the loop would run on, so the exception has
// to come before the loop starts.
TEST(ArrivalGeneration, RefusesASetUpThatCouldNotEnd) {
    ArrivalSetUp set_up = set_up_for(ArrivalRule::constant);
    set_up.constant_interval_weeks = 0;
    sim::RandomStreams streams;
    EXPECT_THROW(generate_new_patients(set_up, ModelKind::simple, 1, streams),
                 std::invalid_argument);
}

TEST(ArrivalGeneration, CategoryAndStateFollowASinglePercentage) {
    ArrivalSetUp set_up = set_up_for(ArrivalRule::poisson);
    set_up.mean_interval_weeks = 3;
    // set_up_for gave entry 1 the full 100; unless it is cleared the sum would be 200 and the
    // set-up refused. Points start at 1, so an entry of 0 percent at the front is passed over.
    set_up.category_percent[1] = 0;
    set_up.category_percent[5] = 100;
    set_up.state_percent[1] = 0;
    set_up.state_percent[2] = 100;
    sim::RandomStreams streams;
    auto patients = generate_new_patients(set_up, ModelKind::simple, 2, streams);
    ASSERT_FALSE(patients.empty());
    for (const auto& patient : patients) {
        // Category 5 splits into patient group (5 - 1) / 3 + 1 = 2 and age group (5 - 1) % 3 + 1 =
        // 2.
        EXPECT_EQ(patient.patient_group, 2);
        EXPECT_EQ(patient.age_group, 2);
        EXPECT_EQ(patient.initial_state, 2);
    }
}

// Each arrival takes three numbers of stream 5 in the order interval, category, state; a
// second generator seeded alike replays them.
TEST(ArrivalGeneration, DrawsIntervalCategoryAndStateInThatOrderFromStreamFive) {
    ArrivalSetUp set_up = set_up_for(ArrivalRule::poisson);
    set_up.mean_interval_weeks = 6;
    set_up.category_percent[1] = 50;
    set_up.category_percent[12] = 50;
    set_up.state_percent[1] = 50;
    set_up.state_percent[4] = 50;
    sim::RandomStreams streams;
    auto patients = generate_new_patients(set_up, ModelKind::who, 3, streams);

    sim::RandomStreams replay;
    Real6 clock = 0;
    std::size_t matched = 0;
    // The loop has the same condition as the generator's, with 156 = 3 * 52 weeks. Both random
    // points are drawn before the clock is compared with the end, because the generator also
    // spends them on an arrival it drops; drawing them later would leave the two streams in
    // different states.
    while (clock <= 156) {
        clock = formats::to_real6(clock + sim::negexp(6, replay, 5));
        int p = static_cast<int>(std::trunc(sim::uniform_between(1, 101, replay, 5)));
        int q = static_cast<int>(std::trunc(sim::uniform_between(1, 101, replay, 5)));
        if (clock >= 156) {
            continue;
        }
        // The fatal form stops the test here, before patients is indexed past its end.
        ASSERT_LT(matched, patients.size());
        const PatientRecord& patient = patients[matched++];
        EXPECT_EQ(patient.start_time, std::trunc(clock));
        // A point up to 50 gives category 1, which is group 1 and age group 1. A higher one runs
        // through the zero entries to category 12: group 11 / 3 + 1 = 4, age group 11 % 3 + 1 = 3.
        EXPECT_EQ(patient.patient_group, p <= 50 ? 1 : 4);
        EXPECT_EQ(patient.age_group, p <= 50 ? 1 : 3);
        EXPECT_EQ(patient.initial_state, q <= 50 ? 1 : 4);
    }
    EXPECT_EQ(matched, patients.size());
    EXPECT_GT(matched, 10u);
    // Equal states show that nothing beyond the replayed numbers was drawn, the dropped last
    // arrival included; the other streams must not have moved at all.
    EXPECT_EQ(streams.state(5), replay.state(5));
    for (int other : {1, 2, 3, 4, 6}) {
        EXPECT_EQ(streams.state(other), sim::RandomStreams{}.state(other)) << other;
    }
}

TEST(ArrivalGeneration, PoissonStartTimesAreWholeWeeksInArrivalOrder) {
    ArrivalSetUp set_up = set_up_for(ArrivalRule::poisson);
    set_up.mean_interval_weeks = 1;
    sim::RandomStreams streams;
    auto patients = generate_new_patients(set_up, ModelKind::simple, 20, streams);
    // About 1040 arrivals; four standard deviations either side.
    EXPECT_NEAR(static_cast<double>(patients.size()), 1040.0, 4 * std::sqrt(1040.0));
    // Truncating to whole weeks makes arrivals at, say, 7.2 and 7.9 both start in week 7, so the
    // order is checked with "not later than" and at least one such pair is expected.
    bool equal_weeks = false;
    for (std::size_t k = 0; k < patients.size(); ++k) {
        EXPECT_EQ(patients[k].start_time, std::trunc(patients[k].start_time));
        EXPECT_LT(patients[k].start_time, 1040);
        if (k > 0) {
            EXPECT_LE(patients[k - 1].start_time, patients[k].start_time);
            equal_weeks = equal_weeks || patients[k - 1].start_time == patients[k].start_time;
        }
    }
    EXPECT_TRUE(equal_weeks) << "two arrivals in one week should share their start time";
}

TEST(ArrivalGeneration, CategoriesAndStatesFollowThePercentages) {
    ArrivalSetUp set_up = set_up_for(ArrivalRule::constant);
    set_up.constant_interval_weeks = 1;
    set_up.category_percent[1] = 25;
    set_up.category_percent[6] = 25;
    set_up.category_percent[12] = 50;
    set_up.state_percent[1] = 10;
    set_up.state_percent[3] = 30;
    set_up.state_percent[7] = 60;
    sim::RandomStreams streams;
    auto patients = generate_new_patients(set_up, ModelKind::cdc, 40, streams);
    // One arrival a week for 40 * 52 = 2080 weeks, less the one at week 2080, which is the run
    // end.
    ASSERT_EQ(patients.size(), 2079u);

    std::map<int, double> category_share;
    std::map<int, double> state_share;
    const double n = static_cast<double>(patients.size());
    for (const auto& patient : patients) {
        // category_index joins the two group numbers back into the category they were split from,
        // so the shares can be compared with the percentages.
        category_share[formats::category_index(patient.patient_group, patient.age_group)] += 1 / n;
        state_share[patient.initial_state] += 1 / n;
    }
    // Four standard deviations of a share p among n patients; for p = 0.25 and n = 2079 that is
    // about 0.038.
    auto tolerance = [n](double p) { return 4 * std::sqrt(p * (1 - p) / n); };
    // The number of keys is checked before the lookups below, since operator[] on a map adds a key
    // that is absent.
    EXPECT_EQ(category_share.size(), 3u);
    EXPECT_NEAR(category_share[1], 0.25, tolerance(0.25));
    EXPECT_NEAR(category_share[6], 0.25, tolerance(0.25));
    EXPECT_NEAR(category_share[12], 0.50, tolerance(0.50));
    EXPECT_EQ(state_share.size(), 3u);
    EXPECT_NEAR(state_share[1], 0.10, tolerance(0.10));
    EXPECT_NEAR(state_share[3], 0.30, tolerance(0.30));
    EXPECT_NEAR(state_share[7], 0.60, tolerance(0.60));
}

TEST(ArrivalGeneration, TimeDependentRuleUsesTheRateOfEachYear) {
    ArrivalSetUp set_up = set_up_for(ArrivalRule::time_dependent_poisson);
    set_up.yearly_arrival_rate[1] = 90;
    set_up.yearly_arrival_rate[2] = 10;
    set_up.yearly_arrival_rate[3] = 60;
    sim::RandomStreams streams;
    auto patients = generate_new_patients(set_up, ModelKind::simple, 3, streams);
    std::map<int, int> per_year;
    for (const auto& patient : patients) {
        // Dividing by 52 and cutting off the fraction puts week 51 in year 1 and week 52 in year
        // 2.
        ++per_year[static_cast<int>(patient.start_time / 52) + 1];
    }
    EXPECT_NEAR(per_year[1], 90, 4 * std::sqrt(90.0));
    EXPECT_NEAR(per_year[2], 10, 4 * std::sqrt(10.0));
    EXPECT_NEAR(per_year[3], 60, 4 * std::sqrt(60.0));
    EXPECT_EQ(per_year.size(), 3u);
}

// Stream 5 starts with -ln(U) = 1.5621, 1.1686 (after two draws), 0.2518 (after two more).
// Year 1 (mean 52 / 0.6 weeks) puts the first arrival at week 135.4, in year 3. The year
// index only moves on to year 2, so the second arrival comes at the rate of year 2 (mean
// 0.52 weeks: week 135.99), not year 3; the third, at the rate of year 3 (mean 5200
// weeks), is long after the run.
TEST(ArrivalGeneration, TimeDependentYearMovesOnOneYearPerArrival) {
    ArrivalSetUp set_up = set_up_for(ArrivalRule::time_dependent_poisson);
    // These go through to_real6 as the limits in rate_problem do, so 0.01 and 99.99 are accepted
    // as the exact ends of the range. Years 4 and 5 of the run keep the starting rate 0.01, which
    // is accepted too.
    set_up.yearly_arrival_rate[1] = formats::to_real6(0.6L);
    set_up.yearly_arrival_rate[2] = formats::to_real6(99.99L);
    set_up.yearly_arrival_rate[3] = formats::to_real6(0.01L);
    sim::RandomStreams streams;
    auto patients = generate_new_patients(set_up, ModelKind::simple, 5, streams);
    EXPECT_EQ(start_times(patients), (std::vector<Real6>{135, 135}));
}

}  // namespace
}  // namespace patients
