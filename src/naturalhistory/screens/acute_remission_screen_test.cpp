/*
 * Drives the screen with a queued script of keys and then examines both the record and the screens
 * captured along the way. Capture i is the display as it stood when key i was about to be read, so
 * capture 0 is the freshly drawn form, and what a key did appears in the next capture. Keys must
 * be queued before the run. Finding none left over afterwards shows that the forms opened and
 * closed in the expected order, since an extra or missing form would shift the script.
 */
#include "naturalhistory/screens/acute_remission_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "naturalhistory/screens/model_screen_test_support.h"
#include "ui/keys.h"

namespace naturalhistory {
namespace {

using formats::ModelKind;
using testing::cursor_in_field;
using testing::kAnyKey;
using testing::ModelScreenFixture;

const ui::TextColour kWhiteOnBlue{ui::kWhite, ui::kBlue};
// The first text line of the error window, at column 8 of row 7. Tests count its appearances to
// tell how often the check refused.
const std::string kPercentError = "The last percentage must be 100, since all patients in this state ";

// The 10, 5 and 50 are the remission weeks, acute days and terminal percentage. The episode count
// is separate from the list, so a record can hold percentages beyond the episodes in use, or fewer
// than it needs.
formats::AcuteRemissionCycle cycle_of(int episodes, std::vector<int> percents) {
    formats::AcuteRemissionCycle cycle{10, 5, 50, static_cast<std::int16_t>(episodes), {}};
    for (std::size_t i = 0; i < percents.size(); ++i) {
        cycle.episode_death_percent.values[i] = static_cast<std::int16_t>(percents[i]);
    }
    return cycle;
}

// The record already passes the percentage check, so a single F10 leaves the screen, and capture 0
// shows everything as first drawn.
TEST(AcuteRemissionScreen, DrawsTheLabelsAndTheEpisodeGridOfSevenEpisodes) {
    ModelScreenFixture f(ModelKind::who);
    f.block().who().aids_cycle = cycle_of(7, {5, 45, 10, 10, 10, 10, 100});
    f.console.key(ui::kF10);
    f.run(edit_acute_remission, CycleInstance::who_aids);
    EXPECT_EQ(f.console.keys_left(), 0u);

    const ui::Screen& s = f.console.seen_at_read(0);
    // These two bytes are the top-left and bottom-right corners of a double-line box in code page
    // 437. The frame ends on row 24, leaving row 25 for the key line.
    EXPECT_EQ(s.text(1, 1, 1), "\xC9");
    EXPECT_EQ(s.cell(1, 1).colour, (ui::TextColour{ui::kLightCyan, ui::kBlue}));
    EXPECT_EQ(s.text(80, 24, 1), "\xBC");
    EXPECT_EQ(s.text(31, 1, 19), " *** WHO Model *** ");
    EXPECT_EQ(s.text(60, 1, 17), " F10 to Continue ");
    EXPECT_EQ(s.row_text(25), ui::cursor_keys_line());
    EXPECT_EQ(s.cell(1, 25).colour, (ui::TextColour{ui::kYellow, ui::kGreen}));
    const std::string title = "Cycling between Acute episodes and Remission in Stage AIDS";
    // The title is 58 characters long, so centring it in 80 columns leaves 11 on the left and
    // starts it at column 12.
    EXPECT_EQ(s.text(12, 2, static_cast<int>(title.size())), title);
    EXPECT_EQ(s.cell(12, 2).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
    EXPECT_NE(s.row_text(3).find(" Patient group:  Drug users      Age group:  Old "),
              std::string::npos);
    EXPECT_EQ(s.text(5, 5, 29), "Mean remission time (WEEKS):-");
    EXPECT_EQ(s.cell(5, 5).colour, kWhiteOnBlue);
    EXPECT_EQ(s.text(45, 5, 27), "(Fixed) acute time (DAYS):-");
    EXPECT_EQ(s.text(5, 9, 59), "Maximum number of acute episodes (cannot be more than 18):-");
    EXPECT_NE(s.row_text(13).find(" Percentages who die after each acute episode "),
              std::string::npos);
    EXPECT_EQ(s.cell(40, 12).colour, (ui::TextColour{ui::kWhite, ui::kBlack}));
    // The four fields, and the first one's message.
    EXPECT_EQ(s.text(35, 5, 3), "10 ");
    EXPECT_EQ(s.text(73, 5, 3), "5  ");
    EXPECT_EQ(s.text(38, 7, 3), "50 ");
    EXPECT_EQ(s.text(65, 9, 3), "7  ");
    EXPECT_NE(s.row_text(11).find("Press F8 to edit % who die after each acute episode"),
              std::string::npos);
    // Six episodes in grid row 1, the seventh alone in row 2.
    EXPECT_EQ(s.text(5, 15, 9), "Episode 1");
    EXPECT_EQ(s.text(65, 15, 9), "Episode 6");
    EXPECT_EQ(s.text(5, 18, 9), "Episode 7");
    EXPECT_EQ(s.text(17, 18, 9), "         ") << "no episode 8";
    EXPECT_EQ(s.text(8, 16, 3), "5\xFA\xFA");
    EXPECT_EQ(s.text(20, 16, 3), "45\xFA");
    EXPECT_EQ(s.text(8, 19, 3), "100");
    EXPECT_EQ(s.cell(8, 16).colour, (ui::TextColour{ui::kLightGray, ui::kGreen}));
    EXPECT_EQ(s.cell(30, 20).colour, kWhiteOnBlue) << "the cleared grid area";
}

// The flag `c1` picks which of the two CDC records must receive the edit. The other must keep its
// 0 episodes, which would catch a mix-up between the instances.
TEST(AcuteRemissionScreen, TheCdcInstancesHaveTheirTitlesAndRecords) {
    const struct {
        CycleInstance instance;
        const char* title;
        bool c1;
    } cases[] = {
        {CycleInstance::cdc_c1, "Cycling between Acute episodes and Remission in Stage IV C1", true},
        {CycleInstance::cdc_c1_plus_d,
         "Cycling between Acute episodes and Remission in Stage IV C1 plus D", false},
    };
    for (const auto& k : cases) {
        ModelScreenFixture f(ModelKind::cdc);
        // Up to field 4: 1 episode, then Down to field 1 and F8 for its percentage.
        f.console.key(ui::kUp).type("1").key(ui::kDown).key(ui::kF8);
        // The first F10 closes the percentage form and the second the main one; both checks pass
        // because the single episode is 100.
        f.console.type("100").key(ui::kF10).key(ui::kF10);
        auto& edited = k.c1 ? f.block().cdc().c1_cycle : f.block().cdc().c1d_cycle;
        // The record may be set after the keys are queued, as they are not read until the run.
        // With 0 episodes at the start, F8 can open the grid only if the 1 typed in field 4 has
        // already reached the record.
        edited = cycle_of(0, {});
        f.run(edit_acute_remission, k.instance);
        EXPECT_EQ(f.console.keys_left(), 0u);
        EXPECT_NE(f.console.seen_at_read(0).row_text(2).find(k.title), std::string::npos);
        EXPECT_NE(f.console.seen_at_read(0).row_text(1).find(" *** CDC Model *** "),
                  std::string::npos);
        EXPECT_EQ(edited.max_episodes, 1);
        EXPECT_EQ(edited.episode_death_percent[1], 100);
        const auto& other = k.c1 ? f.block().cdc().c1d_cycle : f.block().cdc().c1_cycle;
        EXPECT_EQ(other.max_episodes, 0) << "the other cycle is left alone";
    }
}

// Seven episodes make the grid uneven: column 1 holds episodes 1 and 7, the other columns one
// each. That shows Up and Down wrapping within a column, and staying put in a column of one, while
// Ctrl-Right and Ctrl-Left wrap over the whole sequence.
TEST(AcuteRemissionScreen, TheEpisodeFormMovesRoundTheGridAndReturnsToTheLastField) {
    ModelScreenFixture f(ModelKind::who);
    f.block().who().aids_cycle = cycle_of(7, {5, 45, 10, 10, 10, 10, 100});
    f.console.keys({ui::kF8, ui::kUp, ui::kCtrlRight, ui::kCtrlRight, ui::kUp, ui::kDown,
                    ui::kCtrlLeft, ui::kCtrlLeft, ui::kF10, ui::kF10});
    f.run(edit_acute_remission, CycleInstance::who_aids);
    EXPECT_EQ(f.console.keys_left(), 0u);
    // One entry for each key, giving where the cursor waits before that key is read: entry 1 is
    // the effect of F8, entry 2 that of the first Up.
    const int cursor_at[][2] = {
        {35, 5},  // the main form's first field
        {8, 16},  // F8: episode 1
        {8, 19},  // Up: episode 7, the bottom of column 1
        {8, 16},  // Ctrl-Right from the last episode: the first
        {20, 16}, // Ctrl-Right: episode 2
        {20, 16}, // Up: column 2 has only episode 2
        {20, 16}, // Down: the same
        {8, 16},  // Ctrl-Left: episode 1
        {8, 19},  // Ctrl-Left from the first: the last
        {65, 9},  // back in the main form, on the number of episodes
    };
    for (std::size_t i = 0; i < std::size(cursor_at); ++i) {
        EXPECT_TRUE(cursor_in_field(f.console.seen_at_read(i), cursor_at[i][0], cursor_at[i][1], 3))
            << "read " << i << ": " << f.console.seen_at_read(i).cursor_col() << ","
            << f.console.seen_at_read(i).cursor_row();
    }
    // Capture 1 is the first one inside the percentage form, so it shows the swapped brightness
    // and the replaced message.
    const ui::Screen& editing = f.console.seen_at_read(1);
    EXPECT_NE(editing.row_text(11).find("Press F10 to finish editing percentages"),
              std::string::npos);
    EXPECT_EQ(editing.row_text(11).find("Press F8"), std::string::npos);
    EXPECT_EQ(editing.cell(5, 5).colour.fg, ui::kLightGray) << "upper labels dimmed";
    EXPECT_EQ(editing.cell(5, 15).colour.fg, ui::kWhite) << "episode labels bright";
    // Capture 9 follows the F10 that closed the percentage form, with the upper labels bright
    // again.
    const ui::Screen& back = f.console.seen_at_read(9);
    EXPECT_EQ(back.cell(5, 5).colour, kWhiteOnBlue);
}

// The first case breaks the rule with an early 100, the third with a last value of 99. Both are
// then corrected, so all three cases end with 10, 20 and 100 and can share the checks on the
// record.
TEST(AcuteRemissionScreen, OnlyTheLastEpisodeMayBeOneHundred) {
    struct Case {
        std::vector<std::string> typed;
        bool refused;
    };
    const Case cases[] = {
        {{"10", "100", "100"}, true},
        {{"10", "20", "100"}, false},
        {{"10", "20", "99"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed[1] + " " + k.typed[2]);
        ModelScreenFixture f(ModelKind::who);
        f.block().who().aids_cycle = cycle_of(3, {});
        f.console.key(ui::kF8);
        f.console.type(k.typed[0]).key(ui::kReturn).type(k.typed[1]).key(ui::kReturn);
        f.console.type(k.typed[2]).key(ui::kF10);
        if (k.refused) {
            // The error, then the form again from episode 1.
            f.console.key(kAnyKey);
            // The reopened form still holds the values typed before, so Return passes over the 10
            // and only episodes 2 and 3 are typed again.
            f.console.key(ui::kReturn).type("20").key(ui::kReturn).type("100").key(ui::kF10);
        }
        f.console.key(ui::kF10);
        f.run(edit_acute_remission, CycleInstance::who_aids);
        EXPECT_EQ(f.console.keys_left(), 0u);
        const auto& percent = f.block().who().aids_cycle.episode_death_percent;
        EXPECT_EQ(percent[1], 10);
        EXPECT_EQ(percent[2], 20);
        EXPECT_EQ(percent[3], 100);
        EXPECT_EQ(f.times_seen_on_row(kPercentError, 7), k.refused ? 1 : 0);
        if (k.refused) {
            const ui::Screen* error = f.first_seen(kPercentError, 8, 7);
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->text(8, 8, 62),
                      "will die. All the preceding percentages must be less than 100.");
            EXPECT_EQ(error->cell(8, 7).colour, (ui::TextColour{ui::kWhite, ui::kRed}));
            EXPECT_NE(error->row_text(5).find("*** I N P U T   E R R O R ***"), std::string::npos);
            EXPECT_NE(error->row_text(10).find("PRESS ANY KEY AND INPUT DATA AGAIN."),
                      std::string::npos);
            EXPECT_TRUE(f.speaker.tones.empty()) << "no alarm";
        }
    }
}

// Leaving directly from the main form runs the check as well: one episode with a percentage of 0
// is refused although the percentage form was never opened.
TEST(AcuteRemissionScreen, ANewCycleCannotBeLeftUntilItsLastEpisodeIsOneHundred) {
    ModelScreenFixture f(ModelKind::who);
    // Every value 0: the grid is empty. One episode typed, and the screen left at once.
    f.console.type("10").key(ui::kReturn).type("5").key(ui::kReturn).type("50");
    f.console.key(ui::kReturn).type("1").key(ui::kF10);
    f.console.key(kAnyKey);  // the percentage error; the screen again
    f.console.key(ui::kF8).type("100").key(ui::kF10).key(ui::kF10);
    f.run(edit_acute_remission, CycleInstance::who_aids);
    EXPECT_EQ(f.console.keys_left(), 0u);
    // Only the grid labels spell the word with a capital E; the title, the upper labels and the
    // heading use small letters, so this finds an episode label and nothing else.
    EXPECT_EQ(f.console.seen_at_read(0).dump().find("Episode"), std::string::npos);
    EXPECT_EQ(f.times_seen_on_row(kPercentError, 7), 1);
    // The typed 10, 5 and 50 match the fixed values of the helper, so one comparison covers the
    // whole record.
    EXPECT_EQ(f.block().who().aids_cycle, cycle_of(1, {100}));
}

TEST(AcuteRemissionScreen, F8KeepsTheRemissionTimeTypedBeforeItAndHoldsItToItsRange) {
    struct Case {
        const char* name;
        std::int16_t remission;  // in the record before
        std::vector<int> keys;   // from the first field: F8 and what follows
        std::int16_t kept;
        int refusals;
    };
    // The second case has a single F10 because the refused 0 keeps the percentage form from
    // opening. Its any-key closes the range message, after which 13 is typed into the same field.
    const Case cases[] = {
        {"typed, then F8", 10, {'2', '6', ui::kF8, ui::kF10, ui::kF10}, 26, 0},
        {"F8 on a value out of range", 0, {ui::kF8, kAnyKey, '1', '3', ui::kF10}, 13, 1},
        {"F8 on a value as it was", 10, {ui::kF8, ui::kF10, ui::kF10}, 10, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ModelScreenFixture f(ModelKind::who);
        formats::AcuteRemissionCycle cycle = cycle_of(1, {100});
        cycle.mean_remission_weeks = k.remission;
        f.block().who().aids_cycle = cycle;
        for (int key : k.keys) {
            f.console.key(key);
        }
        f.run(edit_acute_remission, CycleInstance::who_aids);
        EXPECT_EQ(f.console.keys_left(), 0u);
        // Only the remission time may differ from the record set up before the run; comparing the
        // whole cycle shows that F8 changed nothing else.
        cycle.mean_remission_weeks = k.kept;
        EXPECT_EQ(f.block().who().aids_cycle, cycle);
        EXPECT_EQ(f.times_seen_on_row("Please enter a number between 1 and 999", 7), k.refusals);
    }
}

// The count limits what is drawn and checked, not what is stored. The percentages of episodes 3 to
// 7 survive, including the 100 of episode 7, which no longer takes part in the check.
TEST(AcuteRemissionScreen, FewerEpisodesHideTheLaterPercentagesWithoutClearingThem) {
    ModelScreenFixture f(ModelKind::who);
    f.block().who().aids_cycle = cycle_of(7, {5, 45, 10, 10, 10, 10, 100});
    // Down to field 4; 2 episodes; the check now fails until episode 2 is 100.
    f.console.keys({ui::kUp}).type("2").key(ui::kF10).key(kAnyKey);
    // After the error the main form starts again on its first field, so F8 works at once. Return
    // then leaves the 5 of episode 1 and moves on to episode 2.
    f.console.key(ui::kF8).key(ui::kReturn).type("100").key(ui::kF10).key(ui::kF10);
    f.run(edit_acute_remission, CycleInstance::who_aids);
    EXPECT_EQ(f.console.keys_left(), 0u);
    const ui::Screen* again = f.first_seen("Episode 2", 17, 15);
    ASSERT_NE(again, nullptr);
    // Column 29 of row 15 is where the label of episode 3 would begin, 12 columns after that of
    // episode 2.
    EXPECT_EQ(f.console.shown().text(29, 15, 9), "         ") << "episode 3 hidden";
    EXPECT_EQ(f.block().who().aids_cycle, cycle_of(2, {5, 100, 10, 10, 10, 10, 100}));
}

TEST(AcuteRemissionScreen, F1ShowsTheCycleHelpInEveryInstance) {
    ModelScreenFixture f(ModelKind::who);
    f.block().who().aids_cycle = cycle_of(1, {100});
    f.console.keys({ui::kF1, kAnyKey, ui::kF10});
    f.run(edit_acute_remission, CycleInstance::who_aids);
    // Capture 1 is taken while the help waits for its key, capture 2 after it has closed.
    const ui::Screen& help = f.console.seen_at_read(1);
    const std::string first = " Stages IV C1 and IV C1 plus D are characterised by alternating periods ";
    EXPECT_EQ(help.text(5, 16, static_cast<int>(first.size())), first);
    EXPECT_EQ(help.text(5, 21, 20), " phase before death.");
    EXPECT_EQ(help.text(45, 22, 25), "Press any key to continue");
    EXPECT_EQ(help.cell(5, 16).colour, (ui::TextColour{ui::kYellow, ui::kMagenta}));
    // The help window covers rows 15 to 23, so finding this label again shows that the grid
    // beneath was put back.
    EXPECT_EQ(f.console.seen_at_read(2).text(5, 15, 9), "Episode 1") << "closed again";
}

}  // namespace
}  // namespace naturalhistory
