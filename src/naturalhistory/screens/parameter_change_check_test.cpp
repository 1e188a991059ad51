/*
 * Edits the durations directly, as a form would, and calls the check's two hooks by hand. The
 * scripted keys stand for the answers to the question and for closing the two windows that follow
 * each estimate. A missing key throws and a leftover one shows in `keys_left()`, so the key count
 * proves how often the user was asked.
 */
#include "naturalhistory/screens/parameter_change_check.h"

#include <string>

#include <gtest/gtest.h>

#include "ui/scripted_console.h"

namespace naturalhistory {
namespace {

constexpr int kAnyKey = ' ';
const std::string kQuestion = " Recalculate parameters now? (Y/N) ";

/// A Simple model durations screen: transition 1 fits well, transition 2 is complete.
struct DurationsScreen {
    DurationsScreen() {
        data.durations[1] = {60, 24, 10};
        data.durations[2] = {60, 120, 90};
    }
    // The slots refer to `data`, so edits made after this call are seen by the check, while the
    // values at this moment become the remembered ones.
    ParameterChangeCheck check() {
        return ParameterChangeCheck({screen, console, speaker},
                                    {transition_slots(data, 1), transition_slots(data, 2)});
    }
    bool asked_at_read(std::size_t i) const {
        return console.seen_at_read(i).text(10, 6, kQuestion.size()) == kQuestion;
    }

    formats::SimpleModelData data;
    ui::Screen screen;
    // Needs `screen` to be constructed first, so the order of these members matters.
    ui::ScriptedConsole console{screen};
    ui::SilentSpeaker speaker;
};

TEST(ParameterChangeCheck, AsksNothingWhileNothingChanged) {
    DurationsScreen s;
    ParameterChangeCheck check = s.check();
    EXPECT_FALSE(check.after_field_left());  // no keys: a question would throw
    check.before_leaving();
    EXPECT_EQ(s.data.gamma_params[1], 0);
    EXPECT_TRUE(check.all_complete());
}

TEST(ParameterChangeCheck, IgnoresATransitionWithAZero) {
    DurationsScreen s;
    ParameterChangeCheck check = s.check();
    s.data.durations[1].percent_by_time = 0;
    EXPECT_FALSE(check.after_field_left());
    check.before_leaving();
    EXPECT_FALSE(check.all_complete());
}

TEST(ParameterChangeCheck, EstimatesOnYesAndRemembersTheNewValues) {
    DurationsScreen s;
    ParameterChangeCheck check = s.check();
    s.data.durations[2] = {60, 24, 10};
    // One answer and two windows: transition 1 is unchanged and must not ask for a key.
    s.console.keys({'y', kAnyKey, kAnyKey});
    EXPECT_TRUE(check.after_field_left());
    EXPECT_TRUE(s.asked_at_read(0));
    // Transition 2 owns parameters 3 and 4 of each kind, transition 1 owns 1 and 2.
    EXPECT_NEAR(static_cast<double>(s.data.gamma_params[3]), 3.36, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.data.weibull_params[4]), 2.09, 1e-9);
    EXPECT_EQ(s.data.gamma_params[1], 0) << "transition 1 did not change";
    EXPECT_FALSE(check.after_field_left()) << "the new values are remembered";
    // Finds no difference either, so it opens no window; the script has no keys left for one.
    check.before_leaving();
    EXPECT_EQ(s.console.keys_left(), 0u);
}

TEST(ParameterChangeCheck, OnNoAsksAgainAtTheNextFieldAndEstimatesWhenLeaving) {
    DurationsScreen s;
    ParameterChangeCheck check = s.check();
    s.data.durations[1].time_months = 120;
    s.data.durations[1].percent_by_time = 90;
    s.console.keys({'n', 'N'});
    EXPECT_FALSE(check.after_field_left());
    EXPECT_FALSE(check.after_field_left());
    EXPECT_TRUE(s.asked_at_read(0));
    EXPECT_TRUE(s.asked_at_read(1));
    EXPECT_EQ(s.data.gamma_params[1], 0);

    // Leaving the screen estimates without asking, and remembers nothing: the next check
    // asks again.
    s.console.keys({kAnyKey, kAnyKey, 'n'});
    // Reads 0 and 1 were the declined questions. The two windows take reads 2 and 3, and the
    // question asked afterwards is read 4.
    check.before_leaving();
    EXPECT_FALSE(s.asked_at_read(2));
    EXPECT_NEAR(static_cast<double>(s.data.gamma_params[1]), 1.51, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.data.weibull_params[2]), 1.38, 1e-9);
    EXPECT_FALSE(check.after_field_left());
    EXPECT_TRUE(s.asked_at_read(4));
    EXPECT_EQ(s.console.keys_left(), 0u);
}

TEST(ParameterChangeCheck, AFailedFitLeavesZerosThatKeepTheScreenOpen) {
    DurationsScreen s;
    ParameterChangeCheck check = s.check();
    s.data.durations[2] = {10, 30, 95};
    s.console.keys({'y', kAnyKey, kAnyKey});
    // True although the search failed: the form still has to redraw, since the durations are now
    // 0.
    EXPECT_TRUE(check.after_field_left());
    EXPECT_EQ(s.data.durations[2], TransitionDuration{});
    // The gamma search found a value and the Weibull search did not; one failure is enough to
    // clear the durations.
    EXPECT_NEAR(static_cast<double>(s.data.gamma_params[3]), 0.85, 1e-9);
    EXPECT_EQ(s.data.weibull_params[3], 0);
    EXPECT_FALSE(check.all_complete());
    // The zeros are remembered and have a 0 among them: nothing more is asked.
    EXPECT_FALSE(check.after_field_left());
    check.before_leaving();
    EXPECT_EQ(s.console.keys_left(), 0u);
}

TEST(ParameterChangeCheck, ExaminesTheTransitionsInOrder) {
    DurationsScreen s;
    ParameterChangeCheck check = s.check();
    s.data.durations[1] = {10, 30, 95};
    s.data.durations[2] = {60, 24, 10};
    // Transition 1: no. Transition 2: yes, then the two windows.
    s.console.keys({'n', 'y', kAnyKey, kAnyKey});
    // Declining transition 1 does not end the round. Its 10, 30, 95 would not fit, but it is never
    // estimated here, so its parameters stay 0.
    EXPECT_TRUE(check.after_field_left());
    EXPECT_TRUE(s.asked_at_read(0));
    EXPECT_TRUE(s.asked_at_read(1));
    EXPECT_EQ(s.data.gamma_params[1], 0);
    EXPECT_NEAR(static_cast<double>(s.data.gamma_params[3]), 3.36, 1e-9);
}

}  // namespace
}  // namespace naturalhistory
