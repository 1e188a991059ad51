/*
 * Runs arrival_problem over a table of small changes to a set-up that is otherwise accepted, and
 * checks the starting values of ArrivalSetUp. Each case names its rule, the change and the exact
 * message, so both the choice of check and its wording are fixed here.
 */
#include "patients/arrival_rule.h"

#include <gtest/gtest.h>

namespace patients {
namespace {

using formats::ModelKind;

// Both intervals are filled in so that one set-up suits each rule, and the rates keep their
// accepted starting value. State 4 is the last one the who model uses, so the 50 there counts
// towards the sum.
ArrivalSetUp valid_set_up(ArrivalRule rule) {
    ArrivalSetUp set_up;
    set_up.arrival_rule = rule;
    set_up.constant_interval_weeks = 4;
    set_up.mean_interval_weeks = 4;
    set_up.category_percent[3] = 60;
    set_up.category_percent[12] = 40;
    set_up.state_percent[1] = 50;
    set_up.state_percent[4] = 50;
    return set_up;
}

TEST(ArrivalProblem, NamesWhatIsWrong) {
    struct Case {
        const char* name;
        void (*change)(ArrivalSetUp&);
        ArrivalRule rule;
        const char* problem;  // nullptr: accepted
    };
    const Case cases[] = {
        {"valid", [](ArrivalSetUp&) {}, ArrivalRule::constant, nullptr},
        {"interval 0", [](ArrivalSetUp& s) { s.constant_interval_weeks = 0; },
         ArrivalRule::constant, "the interval between new patients is 0 weeks, not in 1..999"},
        {"interval 1000", [](ArrivalSetUp& s) { s.mean_interval_weeks = 1000; },
         ArrivalRule::poisson, "the interval between new patients is 1000 weeks, not in 1..999"},
        {"other rule's interval", [](ArrivalSetUp& s) { s.mean_interval_weeks = 0; },
         ArrivalRule::constant, nullptr},
        {"categories 99", [](ArrivalSetUp& s) { s.category_percent[3] = 59; },
         ArrivalRule::constant,
         "the 12 category percentages do not add up to 100 (they add up to 99)"},
        {"category above 100",
         [](ArrivalSetUp& s) {
             // 140 - 40 + 0 is still 100, so only the range check on the single entry can catch
             // this.
             s.category_percent[3] = 140;
             s.category_percent[12] = -40;
         },
         ArrivalRule::constant, "category percentage 3 is 140, not in 0..100"},
        {"states 101", [](ArrivalSetUp& s) { s.state_percent[2] = 1; }, ArrivalRule::poisson,
         "the 4 state percentages do not add up to 100 (they add up to 101)"},
        {"state beyond the model", [](ArrivalSetUp& s) { s.state_percent[5] = 10; },
         ArrivalRule::poisson, nullptr},
        {"rate 0 in the run", [](ArrivalSetUp& s) { s.yearly_arrival_rate[3] = 0; },
         ArrivalRule::time_dependent_poisson,
         "the arrival rate of year 3 is 0, not in 0.01..99.99"},
        {"rate 100 after the run", [](ArrivalSetUp& s) { s.yearly_arrival_rate[4] = 100; },
         ArrivalRule::time_dependent_poisson, nullptr},
        {"nothing checked without a rule", [](ArrivalSetUp& s) { s.category_percent[3] = 0; },
         ArrivalRule::none, nullptr},
    };
    for (const auto& c : cases) {
        ArrivalSetUp set_up = valid_set_up(c.rule);
        c.change(set_up);
        // A run of 3 years makes a rate of 0 in year 3 a problem, while a rate of 100 in year 4
        // goes unnoticed.
        auto problem = arrival_problem(set_up, ModelKind::who, 3);
        if (c.problem == nullptr) {
            EXPECT_FALSE(problem) << c.name << ": " << problem.value_or("");
        } else {
            // The fallback text makes a problem that was missed show up as a readable mismatch,
            // where reading an empty optional would not be allowed.
            EXPECT_EQ(problem.value_or("accepted"), c.problem) << c.name;
        }
    }
}

// A starting value of 0 would lie outside the accepted range, so untouched years must hold 0.01 as
// rounded by to_real6.
TEST(ArrivalSetUp, StartsWithEveryYearlyRateAtTheLowestValue) {
    ArrivalSetUp set_up;
    EXPECT_EQ(set_up.arrival_rule, ArrivalRule::none);
    for (Real6 rate : set_up.yearly_arrival_rate) {
        EXPECT_EQ(rate, formats::to_real6(0.01L));
    }
}

}  // namespace
}  // namespace patients
