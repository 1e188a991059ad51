/*
 * Checks the estimation windows by replaying scripted keys and looking at the screen as it was at
 * each key read. That is needed because the windows have closed by the time the call returns. The
 * screen starts full of dots, and comparing its cells before and after shows whether a window
 * restored what it covered. Most cases run the real estimation, so the expected figures also
 * depend on its results.
 */
#include "naturalhistory/screens/estimation_window.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/scripted_console.h"

namespace naturalhistory {
namespace {

const ui::TextColour kWhiteOnCyan{ui::kWhite, ui::kCyan};
const ui::TextColour kWhiteOnRed{ui::kWhite, ui::kRed};
const std::string kPressKey = " ** Press any key to continue ** ";

/// A screen with something under the windows, to see that they restore it.
ui::Screen busy_screen() {
    ui::Screen screen;
    screen.set_colour(ui::kYellow, ui::kBlue);
    // Dots rather than blanks, so that an area merely cleared on closing would differ from one
    // restored.
    screen.fill(ui::kWholeScreen, '.');
    return screen;
}

TEST(AskRecalculate, WaitsForYOrNInEitherCase) {
    const struct {
        std::vector<int> keys;
        bool answer;
    } cases[] = {
        {{'Y'}, true},
        {{'y'}, true},
        {{'N'}, false},
        {{'n'}, false},
        {{ui::kReturn, ui::kEsc, 'x', ui::kF10, 'y'}, true},  // nothing else answers
    };
    for (const auto& c : cases) {
        ui::Screen screen = busy_screen();
        // A copy taken before the window opens, as the reference for the restored screen.
        const ui::Screen before = screen;
        ui::ScriptedConsole console(screen);
        for (int key : c.keys) {
            console.key(key);
        }
        EXPECT_EQ(ask_recalculate(screen, console), c.answer);
        // No key may be left over: in the last case the four keys before y must have been read and
        // ignored.
        EXPECT_EQ(console.keys_left(), 0u);
        EXPECT_EQ(screen.cells(), before.cells()) << "the window is closed";

        // The first read happens while the question is still open, so this picture shows the
        // window.
        const ui::Screen& asked = console.seen_at_read(0);
        // Code page 437 corners: C9 is the upper left and BC the lower right of a double frame.
        // Checking these two fixes the whole rectangle.
        EXPECT_EQ(asked.text(8, 5, 1), "\xC9");   // double border from column 8, row 5
        EXPECT_EQ(asked.text(50, 7, 1), "\xBC");  // to column 50, row 7
        EXPECT_EQ(asked.text(10, 6, 35), " Recalculate parameters now? (Y/N) ");
        EXPECT_EQ(asked.cell(12, 6).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
        EXPECT_EQ(asked.cursor_col(), 46);
        EXPECT_EQ(asked.cursor_row(), 6);
    }
}

TEST(CalculationWindow, SaysWhichSearchIsRunning) {
    const struct {
        formats::DistributionFamily family;
        std::string text;
    } cases[] = {
        {formats::DistributionFamily::gamma, "Calculating Gamma parameters ... please be patient."},
        {formats::DistributionFamily::weibull, "Calculating Weibull parameters ..."},
    };
    for (const auto& c : cases) {
        ui::Screen screen = busy_screen();
        ui::ScriptedConsole console(screen);
        ui::SilentSpeaker speaker;
        // Declared after the screen and so destroyed before it; the window left open by this test
        // closes while the screen still exists.
        CalculationWindow window({screen, console, speaker});
        window.search_started(c.family);
        // Exactly one show and no key read: the message must reach the user before the search
        // takes up the time.
        EXPECT_EQ(console.shows(), 1) << "shown before the search runs";
        EXPECT_EQ(screen.text(12, 15, 1), "\xC9");
        EXPECT_EQ(screen.text(68, 22, 1), "\xBC");
        EXPECT_EQ(screen.text(15, 17, c.text.size()), c.text);
        EXPECT_EQ(screen.cell(15, 17).colour, kWhiteOnCyan);
    }
}

TEST(CalculationWindow, ShowsBothFitsAndWaitsForAKeyAfterEach) {
    ui::Screen screen = busy_screen();
    const ui::Screen before = screen;
    // One key for the Gamma result and one for the Weibull result.
    ui::ScriptedConsole console(screen, {' ', ' '});
    ui::RecordingSpeaker speaker;
    // Mean 60, and 10 percent through by month 24. The expected Gamma figures agree with that
    // mean: 3.36 / 0.056 = 60.
    TransitionDuration times{60, 24, 10};
    Real6 r = 0, lamda = 0, alpha = 0, beta = 0;
    EXPECT_TRUE(estimate_with_window({screen, console, speaker}, {times, r, lamda, alpha, beta}));
    ASSERT_EQ(console.reads(), 2u);

    const ui::Screen& gamma = console.seen_at_read(0);
    // Five blanks, 23 characters of text and 24 blanks make up the 52 cells of the message row,
    // which proves that nothing of the longer running message is left.
    EXPECT_EQ(gamma.text(15, 17, 52), "     Calculation successful." + std::string(24, ' '));
    EXPECT_EQ(gamma.text(15, 18, 52), std::string(52, ' '));
    EXPECT_EQ(gamma.text(20, 19, 40), "Estimates: r = 3.3600 and lamda = 0.0560");
    // The prompt is 33 characters wide, so centring it on 80 columns starts it in column 24.
    EXPECT_EQ(gamma.text(24, 21, 33), kPressKey);
    EXPECT_EQ(gamma.cell(24, 21).colour, kWhiteOnRed);
    EXPECT_EQ(gamma.cell(20, 19).colour, kWhiteOnCyan);

    const ui::Screen& weibull = console.seen_at_read(1);
    // Unlike the Gamma result, a successful Weibull result keeps the running message above the
    // estimates.
    EXPECT_EQ(weibull.text(15, 17, 34), "Calculating Weibull parameters ...");
    EXPECT_EQ(weibull.text(20, 19, 44), "Estimates: alpha = 67.7484 and beta = 2.0900");
    EXPECT_EQ(weibull.text(24, 21, 33), kPressKey);

    // The alarm belongs to failures only, and two successful fits must be silent.
    EXPECT_TRUE(speaker.tones.empty());
    EXPECT_EQ(screen.cells(), before.cells());
}

TEST(CalculationWindow, AnUnreliableFitSoundsTheAlarmAndSaysSo) {
    ui::Screen screen = busy_screen();
    ui::ScriptedConsole console(screen, {' ', ' '});
    ui::RecordingSpeaker speaker;
    TransitionDuration times{10, 30, 95};
    // The 7s are markers: the Weibull values must be seen to change to 0, which a starting value
    // of 0 could not show.
    Real6 r = 0, lamda = 0, alpha = 7, beta = 7;
    EXPECT_FALSE(estimate_with_window({screen, console, speaker}, {times, r, lamda, alpha, beta}));
    ASSERT_EQ(console.reads(), 2u);

    const ui::Screen& weibull = console.seen_at_read(1);
    // Two blanks, 44 characters and six blanks again fill the 52 cells.
    EXPECT_EQ(weibull.text(15, 17, 52),
              "  These estimates are unreliable.  Do not use " + std::string(6, ' '));
    EXPECT_EQ(weibull.text(15, 18, 52),
              "  these values: try again with different ones." + std::string(6, ' '));
    EXPECT_EQ(weibull.text(24, 21, 33), kPressKey);
    // The two tones are a single alarm. A failed Gamma fit would have added another pair, so this
    // also shows that only the Weibull fit was refused.
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{{800, 150}, {600, 100}}));
    // A failed fit also clears M, T and P, which is what makes a durations screen ask for them
    // again.
    EXPECT_EQ(times, TransitionDuration{});
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(beta, 0);
}

TEST(CalculationWindow, AFailedGammaSearchShowsOneWindow) {
    ui::Screen screen = busy_screen();
    ui::ScriptedConsole console(screen, {' '});
    ui::RecordingSpeaker speaker;
    // No distribution can match these: if 99 percent take longer than 999 months, the mean is at
    // least 0.99 * 999, about 989, and not 1.
    TransitionDuration times{1, 999, 1};
    Real6 r = 0, lamda = 0, alpha = 7, beta = 7;
    EXPECT_FALSE(estimate_with_window({screen, console, speaker}, {times, r, lamda, alpha, beta}));
    // A single read means a single window: the estimation stops after the failed Gamma search, so
    // the one scripted key is enough.
    ASSERT_EQ(console.reads(), 1u);
    EXPECT_EQ(console.seen_at_read(0).text(17, 17, 44),
              "These estimates are unreliable.  Do not use ");
    EXPECT_EQ(speaker.tones.size(), 2u);
    EXPECT_EQ(alpha, 7) << "the Weibull search did not run";
}

}  // namespace
}  // namespace naturalhistory
