/*
 * Drives the CDC screens from scripted keystrokes and checks the stored model data, the screen
 * contents and the speaker tones. A test queues all its keys first, then runs the screen function,
 * which consumes them; snapshots are afterwards picked by the number of the key read at which they
 * were visible, counted from 0. A script that ends with the screen finished must leave no keys
 * over, while one that stops in mid-edit is expected to throw ScriptExhausted. Snapshot numbers
 * therefore depend on the exact count of keys queued before them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "naturalhistory/screens/cdc_first_diagnosis_screen.h"
#include "naturalhistory/screens/cdc_progression_screens.h"
#include "naturalhistory/screens/cdc_stage_iv_screens.h"
#include "naturalhistory/screens/model_screen_test_support.h"
#include "ui/keys.h"

namespace naturalhistory {
namespace {

using formats::ModelKind;
using testing::cursor_in_field;
using testing::expect_diagram_states;
using testing::kAnyKey;
using testing::ModelScreenFixture;

// The colours expected of the refusal messages on both path screens.
const ui::TextColour kYellowOnRed{ui::kYellow, ui::kRed};

/// Each value typed into the next field, Return after all but the last.
void type_fields(ui::ScriptedConsole& console, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        console.type(values[i]);
        // The last field is not left here, so the caller decides whether Return or F10 follows.
        if (i + 1 < values.size()) {
            console.key(ui::kReturn);
        }
    }
}

// Copies the stored values into a plain vector of int, so that whole groups can be compared in one
// expectation. Element 1 of the source becomes index 0 of the result.
template <std::size_t N>
std::vector<int> as_vector(const formats::OneBased<std::int16_t, N>& values) {
    return {values.begin(), values.end()};
}

/// Groups B, C and D of the II to IV paths already total 100.
void fill_other_progression_groups(formats::CdcModelData& d) {
    // Fields 5 to 7 hold 50, 25, 25, fields 8 and 9 hold 30, 70, and fields 10 and 11 hold 40, 60.
    // With these in order, only the first group can keep the screen from finishing.
    const std::int16_t others[] = {50, 25, 25, 30, 70, 40, 60};
    for (int k = 5; k <= 11; ++k) {
        d.progression_percent[static_cast<std::size_t>(k)] = others[k - 5];
    }
}

// Covers the group of four paths. With 50, 20 and 10 entered the fourth becomes 20, whereas 60 and
// 50, or 60, 30 and 20, come to 110 and clear the group. With 60 and 30 the third path is still
// open, so nothing is filled in and nothing is refused.
TEST(CdcProgressionPaths, CompletesTheFourthPathOrRefusesTheGroup) {
    struct Case {
        std::vector<std::string> typed;  // two digits each, into fields 1.. in order
        std::vector<int> group_a;        // fields 1..4 once the last typed field is left
        const char* message;             // the paths message, or none
    };
    const Case cases[] = {
        {{"50", "20", "10"}, {50, 20, 10, 20}, nullptr},
        {{"60", "50"}, {0, 0, 0, 0}, "All paths from II"},
        {{"60", "30", "20"}, {0, 0, 0, 0}, "All paths from II"},
        {{"60", "30"}, {60, 30, 0, 0}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed[0] + " " + k.typed[1]);
        ModelScreenFixture f(ModelKind::cdc);
        fill_other_progression_groups(f.block().cdc());
        for (const std::string& value : k.typed) {
            f.console.type(value).key(ui::kReturn);
        }
        // A refusal waits for a key of its own before editing goes on.
        if (k.message) {
            f.console.key(kAnyKey);
        }
        f.console.key(ui::kF10);
        // In these cases a fourth value other than 0 occurs only when the rule has completed the
        // group, so it also tells whether the first F10 ends the screen.
        const bool complete = k.group_a[3] != 0;
        if (!complete) {
            // The input error, then the screen again: group A typed afresh.
            f.console.key(kAnyKey);
            type_fields(f.console, {"25", "25", "25", "25"});
            f.console.key(ui::kF10);
        }
        f.run(edit_cdc_progression_paths);
        EXPECT_EQ(f.console.keys_left(), 0u);

        // Each value costs three reads, two digits and Return, and a message one more. Three
        // values without a message use reads 0 to 8, so read 9 shows the screen as F10 is about to
        // be taken.
        const ui::Screen& left = f.console.seen_at_read(3 * k.typed.size() + (k.message ? 1 : 0));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(std::stoi(left.text(20, 5 + 3 * i, 4)), k.group_a[static_cast<std::size_t>(i)])
                << "field " << i + 1;
        }
        if (k.message) {
            // The message is 17 characters wide and centred in columns 40 to 70, hence column 47.
            const ui::Screen* shown = f.first_seen(k.message, 47, 21);
            ASSERT_NE(shown, nullptr) << k.message;
            EXPECT_EQ(shown->text(46, 22, 19), "MUST add up to 100.");
            EXPECT_EQ(shown->cell(47, 21).colour, kYellowOnRed);
            // The double-line corners at top left and bottom right pin down the window's
            // rectangle.
            EXPECT_EQ(shown->text(40, 20, 1), "\xC9");
            EXPECT_EQ(shown->text(70, 23, 1), "\xBC");
        }
        EXPECT_EQ(f.times_seen_on_row("*** I N P U T   E R R O R ***", 14), complete ? 0 : 1);
        const std::vector<int> group_a =
            complete ? k.group_a : std::vector<int>{25, 25, 25, 25};
        // The seven values of the other groups must come through unchanged.
        std::vector<int> all = group_a;
        all.insert(all.end(), {50, 25, 25, 30, 70, 40, 60});
        EXPECT_EQ(as_vector(f.block().cdc().progression_percent), all);
        EXPECT_TRUE(f.speaker.tones.empty()) << "no alarm on this screen";
    }
}

// Covers the remaining groups, starting from values of 0. In a group of two the first entry
// already settles the second: 30 gives 70. Typing 60 over that 70 makes 90, which is refused, so a
// total below 100 is an error too once the last path is left.
TEST(CdcProgressionPaths, CompletesGroupsBCAndDAndRefusesIII) {
    struct Case {
        int first_field;
        std::vector<std::string> typed;
        std::vector<int> after;  // fields 5..11 once the last typed field is left
        const char* message;
    };
    const Case cases[] = {
        {5, {"30", "30"}, {30, 30, 40, 0, 0, 0, 0}, nullptr},
        {5, {"70", "40"}, {0, 0, 0, 0, 0, 0, 0}, "All paths from IIA"},
        {8, {"30"}, {0, 0, 0, 30, 70, 0, 0}, nullptr},
        {8, {"30", "60"}, {0, 0, 0, 0, 0, 0, 0}, "All paths from III"},
        {10, {"25"}, {0, 0, 0, 0, 0, 25, 75}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.first_field);
        ModelScreenFixture f(ModelKind::cdc);
        // Moving down over fields that hold 0 must neither fill them in nor raise a message.
        for (int i = 1; i < k.first_field; ++i) {
            f.console.key(ui::kDown);
        }
        for (const std::string& value : k.typed) {
            f.console.type(value).key(ui::kReturn);
        }
        if (k.message) {
            f.console.key(kAnyKey);
        }
        // The script has no F10, so the screen is still being edited when the keys run out. The
        // values are in the block by then, because the fields and the rule write to it directly.
        EXPECT_THROW(f.run(edit_cdc_progression_paths), ui::ScriptExhausted);
        // An offset of 4 from the start is field 5, the first one this test looks at.
        std::vector<int> after(f.block().cdc().progression_percent.begin() + 4,
                               f.block().cdc().progression_percent.end());
        EXPECT_EQ(after, k.after);
        // When no message is expected, the shared beginning of the texts is searched for, so a
        // refusal of any group would be caught.
        EXPECT_EQ(f.times_seen_on_row(k.message ? k.message : "All paths", 21), k.message ? 1 : 0);
    }
}

TEST(CdcProgressionPaths, DrawsTheDiagramAndMovesUpWithinAColumn) {
    ModelScreenFixture f(ModelKind::cdc);
    // Up from field 1 to the bottom of its column (4), Ctrl-Right to the next column (8),
    // Up to 7; Ctrl-Right from 5's row: 10.
    f.console.keys({ui::kUp, ui::kCtrlRight, ui::kUp, ui::kUp, ui::kUp, ui::kCtrlRight,
                    ui::kF1, kAnyKey});
    EXPECT_THROW(f.run(edit_cdc_progression_paths), ui::ScriptExhausted);
    const ui::Screen& s = f.console.seen_at_read(0);
    EXPECT_EQ(s.text(31, 1, 19), " *** CDC Model *** ");
    EXPECT_NE(s.row_text(2).find("Progression of patients from CDC Group II to Group IV "),
              std::string::npos);
    expect_diagram_states(s, {{3, 9, " II  "},
                              {26, 5, " II  "},
                              {26, 8, " IIA "},
                              {26, 11, " IV  "},
                              {26, 14, " III "},
                              {49, 5, " IIA "},
                              {49, 8, " III "},
                              {49, 11, " IV  "},
                              {49, 14, " III "},
                              {49, 17, " IV  "},
                              {73, 5, " III "},
                              {73, 8, " IV  "}});
    EXPECT_EQ(s.text(4, 19, 29), "II  : asymptomatic HIV+      ");
    EXPECT_EQ(s.text(4, 22, 35), "IV  : AIDS Related Complex and AIDS");
    EXPECT_EQ(s.text(50, 22, 27), "each state must total 100. ");
    // One entry for each of reads 0 to 6: the starting field, then the place reached by each of
    // the six movement keys.
    const int cursor_at[][2] = {{20, 5}, {20, 14}, {43, 14}, {43, 11}, {43, 8}, {43, 5}, {67, 5}};
    for (std::size_t i = 0; i < std::size(cursor_at); ++i) {
        EXPECT_TRUE(cursor_in_field(f.console.seen_at_read(i), cursor_at[i][0], cursor_at[i][1]))
            << "read " << i;
    }
    // F1 is taken at read 6, so the help page is what read 7 sees. The control codes in the
    // expected text are the left and right arrow glyphs of the PC character set.
    const ui::Screen& help = f.console.seen_at_read(7);
    EXPECT_NE(help.dump().find("Press any key to quit HELP"), std::string::npos);
    EXPECT_NE(help.dump().find("<Ctrl> \x1b, <Ctrl> \x1a and <RET>"), std::string::npos);
}

// Entering 70 and 20 fills in 10, while 70 and 40 exceed 100 and clear all three. The refused case
// then goes on through the input error to a valid set, so one run exercises both windows.
TEST(CdcFirstDiagnosis, FillsTheThirdOrRefusesWithTheAlarm) {
    struct Case {
        const char* first;
        const char* second;
        std::vector<int> after;
        bool refused;
    };
    const Case cases[] = {
        {"70", "20", {70, 20, 10}, false},
        {"70", "40", {0, 0, 0}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.second);
        ModelScreenFixture f(ModelKind::cdc);
        f.console.type(k.first).key(ui::kReturn).type(k.second).key(ui::kReturn);
        if (k.refused) {
            f.console.key(kAnyKey);
            f.console.key(ui::kF10).key(kAnyKey);  // the input error: nothing totals 100
            // The Return after these two values leaves the second field, which makes the rule
            // supply the missing 20.
            type_fields(f.console, {"50", "30"});
            f.console.key(ui::kReturn);
        }
        f.console.key(ui::kF10);
        f.run(edit_cdc_first_diagnosis);
        EXPECT_EQ(f.console.keys_left(), 0u);
        // Two values of two digits, each with Return, take reads 0 to 5, and the key that closes
        // the message takes one more.
        const ui::Screen& left = f.console.seen_at_read(6 + (k.refused ? 1 : 0));
        EXPECT_EQ(std::stoi(left.text(19, 12, 4)), k.after[0]);
        EXPECT_EQ(std::stoi(left.text(39, 12, 4)), k.after[1]);
        EXPECT_EQ(std::stoi(left.text(59, 12, 4)), k.after[2]);
        const std::vector<int> stored = k.refused ? std::vector<int>{50, 30, 20} : k.after;
        EXPECT_EQ(as_vector(f.block().cdc().stage_iv_first_percent), stored);
        // Two tones in all: they come from the one refusal, and the input error that follows adds
        // none.
        EXPECT_EQ(f.speaker.tones.size(), k.refused ? 2u : 0u);
        // The text is 26 characters wide in a window spanning columns 23 to 56, so it starts at
        // 27.
        const ui::Screen* message = f.first_seen(" ARC + IV C1 + IV D = 100 ", 27, 15);
        ASSERT_EQ(message != nullptr, k.refused);
        if (message) {
            EXPECT_EQ(message->cell(27, 15).colour, (ui::TextColour{ui::kWhite, ui::kGreen}));
            EXPECT_EQ(message->cell(23, 14).colour, (ui::TextColour{ui::kYellow, ui::kGreen}));
            const ui::Screen* error = f.first_seen("  You have made an input error.", 25, 16);
            ASSERT_NE(error, nullptr);
            EXPECT_NE(error->row_text(19).find("PRESS ANY KEY AND INPUT DATA AGAIN"),
                      std::string::npos);
        }
    }
}

TEST(CdcFirstDiagnosis, DrawsTheHeadingsAndTheExplanations) {
    ModelScreenFixture f(ModelKind::cdc);
    // A single key lets the first screen be captured at read 0, and the next read then ends the
    // run.
    f.console.key(kAnyKey);
    EXPECT_THROW(f.run(edit_cdc_first_diagnosis), ui::ScriptExhausted);
    const ui::Screen& s = f.console.seen_at_read(0);
    EXPECT_NE(s.row_text(3).find("Initial Diagnosis of Stage IV disease"), std::string::npos);
    EXPECT_NE(s.row_text(5).find(" Patient group:  Drug users"), std::string::npos);
    EXPECT_NE(s.row_text(7).find(" Please give the percentages of patients who are first diagnosed "),
              std::string::npos);
    EXPECT_EQ(s.text(17, 10, 7), "  ARC  ");
    EXPECT_EQ(s.text(37, 10, 7), " IV C1 ");
    EXPECT_EQ(s.text(57, 10, 7), " IV D  ");
    EXPECT_EQ(s.cell(37, 10).colour, (ui::TextColour{ui::kWhite, ui::kRed}));
    EXPECT_EQ(s.text(24, 15, 32), " The Numbers MUST Add Up To 100 ");
    EXPECT_EQ(s.text(35, 19, 22), "diarrhoea,weight loss.");
    EXPECT_EQ(s.text(14, 21, 14), "CMV infection.");
}

/// The ARC, C1 and D groups of the stage IV paths, totalling 100 each.
const std::int16_t kGoodStageIv[] = {50, 25, 25, 60, 40, 20, 30, 50};

// On this screen a group is refused as soon as it exceeds 100, even with a field still to come: 60
// and 50 in the D group are enough. A refusal clears that group alone and puts the cursor back on
// its first field. The last case shows that 30 and 20 leave the third path at 0 instead of making
// it 50.
TEST(CdcStageIvPaths, RefusesAGroupNamingItAndNeverFillsIn) {
    struct Case {
        std::vector<std::string> typed;  // into the first fields of the group, from scratch
        int first_field;                 // of the group: 1 ARC, 4 C1, 6 D
        const char* group;               // named in the error, or none
        std::vector<int> after;
        int cursor_col, cursor_row;  // where the cursor then is
    };
    const Case cases[] = {
        {{"50", "30", "30"}, 6, " D ", {50, 25, 25, 60, 40, 0, 0, 0}, 26, 14},
        {{"60", "50"}, 6, " D ", {50, 25, 25, 60, 40, 0, 0, 0}, 26, 14},
        {{"70", "40"}, 1, " ARC ", {0, 0, 0, 60, 40, 20, 30, 50}, 14, 3},
        {{"60", "50"}, 4, " C1 ", {50, 25, 25, 0, 0, 20, 30, 50}, 32, 6},
        {{"30", "20"}, 1, nullptr, {30, 20, 0, 60, 40, 20, 30, 50}, 14, 18},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed[0] + " " + k.typed[1]);
        ModelScreenFixture f(ModelKind::cdc);
        auto& percent = f.block().cdc().stage_iv_percent;
        // The groups are fields 1 to 3, 4 and 5, and 6 to 8.
        const int group_end = k.first_field == 1 ? 3 : k.first_field == 4 ? 5 : 8;
        for (int i = 1; i <= 8; ++i) {
            const bool in_group = i >= k.first_field && i <= group_end;
            // Only the group under test starts empty. The others already total 100, so passing
            // through them with Down raises no error.
            percent[static_cast<std::size_t>(i)] = in_group ? 0 : kGoodStageIv[i - 1];
        }
        for (int i = 1; i < k.first_field; ++i) {
            f.console.key(ui::kDown);
        }
        for (const std::string& value : k.typed) {
            f.console.type(value).key(ui::kReturn);
        }
        if (k.group) {
            f.console.key(kAnyKey);
        }
        EXPECT_THROW(f.run(edit_cdc_stage_iv_paths), ui::ScriptExhausted);
        EXPECT_EQ(as_vector(percent), k.after);
        // Taken from the final screen, as the cursor's place after the last key is what matters
        // here.
        EXPECT_TRUE(cursor_in_field(f.console.shown(), k.cursor_col, k.cursor_row, 3));
        // Where no error is expected, the name of the group being typed is searched for and must
        // not be found.
        const std::string name = k.group ? k.group : " ARC ";
        // The name is centred in 32 columns starting at 2, so its column depends on its length: 15
        // for the five characters of ARC and 16 for the three of D.
        const ui::Screen* error =
            f.first_seen(name, 2 + (32 - static_cast<int>(name.size())) / 2, 21);
        ASSERT_EQ(error != nullptr, k.group != nullptr);
        if (error) {
            EXPECT_EQ(error->text(9, 19, 17), "*** E R R O R ***");
            EXPECT_EQ(error->text(11, 20, 14), "All Paths From");
            EXPECT_EQ(error->text(11, 22, 14), "MUST add up to");
            EXPECT_EQ(error->cell(11, 20).colour, kYellowOnRed);
            EXPECT_TRUE(f.speaker.tones.empty()) << "no alarm";
        }
    }
}

// The group stands at 60 and 0, which is not refused until F10 tries to finish. The screen then
// returns with the cursor on field 1, so four Downs reach field 5, where 40 completes the group
// and the second F10 is accepted.
TEST(CdcStageIvPaths, AGroupShortOfOneHundredAtTheEndIsNamedAndTheScreenComesBack) {
    ModelScreenFixture f(ModelKind::cdc);
    auto& percent = f.block().cdc().stage_iv_percent;
    for (int i = 1; i <= 8; ++i) {
        percent[static_cast<std::size_t>(i)] = kGoodStageIv[i - 1];
    }
    percent[5] = 0;  // C1: 60 and 0
    f.console.key(ui::kF10).key(kAnyKey);
    f.console.keys({ui::kDown, ui::kDown, ui::kDown, ui::kDown}).type("40").key(ui::kF10);
    f.run(edit_cdc_stage_iv_paths);
    EXPECT_EQ(f.console.keys_left(), 0u);
    EXPECT_EQ(f.times_seen_on_row("All Paths From", 20), 1);
    EXPECT_NE(f.first_seen(" C1 ", 16, 21), nullptr);
    EXPECT_EQ(percent[5], 40);
}

TEST(CdcStageIvScreens, DrawTheDiagramWithTheCategoryOnRowTwo) {
    ModelScreenFixture f(ModelKind::cdc);
    f.console.key(kAnyKey);
    EXPECT_THROW(f.run(edit_cdc_stage_iv_paths), ui::ScriptExhausted);
    const ui::Screen& s = f.console.seen_at_read(0);
    EXPECT_NE(s.row_text(1).find(" Patients with stage IV disease "), std::string::npos);
    EXPECT_NE(s.row_text(2).find("   Patient group:  Drug users      Age group:  Old "),
              std::string::npos);
    // Columns are where each label begins, including its leading blanks, so labels of different
    // lengths start in different columns around the same centre.
    expect_diagram_states(s, {{3, 6, " ARC "},
                              {25, 3, " ARC "},
                              {25, 6, " C1  "},
                              {22, 12, " C1 & D "},
                              {25, 18, "  D  "},
                              {49, 6, " Term "},
                              {49, 12, " Term "},
                              {49, 18, " Term "},
                              {72, 12, "  Death "}});
    EXPECT_EQ(s.text(49, 23, 24), " Term : Terminal illness");
    // Every branch to Death meets column 70; Term C1 & D goes straight on into it.
    EXPECT_EQ(s.text(70, 3, 1), "\xBF");
    EXPECT_EQ(s.text(70, 12, 3), "\xC5\x10 ");
    EXPECT_EQ(s.text(70, 18, 1), "\xD9");
    EXPECT_EQ(s.text(27, 11, 1), "\x1F") << "C1 down to C1 & D";
    EXPECT_EQ(s.text(27, 13, 1), "\x1E") << "D up to C1 & D";
    EXPECT_NE(s.row_text(23).find("each state must total 100.  "), std::string::npos);
    const int fields[][2] = {{14, 3}, {14, 6}, {14, 18}, {32, 6}, {26, 8}, {26, 14}, {39, 15},
                             {39, 18}};
    // Only the first field has the red background of the field being edited; the rest are green.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(s.cell(fields[i][0], fields[i][1]).colour.bg, i == 0 ? ui::kRed : ui::kGreen);
    }
}

// The terminal days are checked in pairs when a field is left. A maximum of 5 with a minimum of 0
// passes, but raising the minimum to 10 brings the warning. The values typed are kept, and F10
// still ends the screen.
TEST(CdcStageIvDurations, WarnsOfEachTerminalPairOnLeavingEitherDay) {
    ModelScreenFixture f(ModelKind::cdc);
    formats::CdcModelData& d = f.block().cdc();
    // Transitions 8 to 12 get non-zero values, so that the day fields are the only thing in
    // question.
    for (int k = 8; k <= 12; ++k) {
        d.durations[static_cast<std::size_t>(k)] = {60, 24, 10};
    }
    // Up from field 1 to 21 (Term D maximum): 5; Up to 20 (minimum): 10, warned on leaving.
    f.console.key(ui::kUp).type("5").key(ui::kUp).type("10").key(ui::kUp).key(kAnyKey);
    f.console.key(ui::kF10);
    f.run(edit_cdc_stage_iv_durations);
    EXPECT_EQ(f.console.keys_left(), 0u);
    EXPECT_EQ(d.terminal_days[3], (formats::TerminalDays{10, 5}));
    // An untouched pair of zeros counts as being in order, because the minimum may equal the
    // maximum.
    EXPECT_EQ(d.terminal_days[2], (formats::TerminalDays{0, 0}));
    EXPECT_EQ(f.times_seen_on_row("Min value must be <= max", 5), 1);
    EXPECT_EQ(f.speaker.tones.size(), 2u);
    const ui::Screen& s = f.console.seen_at_read(0);
    EXPECT_EQ(s.text(59, 17, 4), "Min ");
    EXPECT_EQ(s.text(65, 18, 5), " days");
    // Numbers are shown left-aligned and padded with blanks to the four columns of the field.
    EXPECT_EQ(s.text(12, 5, 4), "60  ");
    EXPECT_EQ(s.text(40, 18, 4), "10  ") << "P of IV D to Term D";
    EXPECT_EQ(s.text(4, 20, 40), "Give the mean M and a time T (in MONTHS)");
}

// Transition 7 starts with a P of 0, so the first F10 is turned down. Once 10 is entered the
// screen can finish, and only the transition that was changed has its parameters estimated.
TEST(CdcProgressionDurations, PlacesTheSevenTransitionsAndWantsThemAllNonZero) {
    ModelScreenFixture f(ModelKind::cdc);
    formats::CdcModelData& d = f.block().cdc();
    for (int k = 1; k <= 7; ++k) {
        d.durations[static_cast<std::size_t>(k)] = {60, 24, 10};
    }
    d.durations[7].percent_by_time = 0;
    // Up from field 1 to 21, P of III (from IIA) to IV: left at 0, the zero-value window.
    f.console.key(ui::kF10).key(kAnyKey);
    f.console.key(ui::kUp).type("10").key(ui::kF10);
    // Both keys are consumed after the final F10, before the screen returns.
    f.console.keys({kAnyKey, kAnyKey});  // estimated without asking
    f.run(edit_cdc_progression_durations);
    EXPECT_EQ(f.console.keys_left(), 0u);
    EXPECT_EQ(f.times_seen_on_row("Zero values are not allowed.", 12), 1);
    // The first parameter of transition k is at 2k - 1 here, so index 13 belongs to transition 7
    // and index 1 to transition 1.
    EXPECT_NEAR(static_cast<double>(d.gamma_params[13]), 3.36, 1e-6);
    EXPECT_EQ(d.gamma_params[1], 0) << "unchanged transitions are not estimated";
    const ui::Screen& s = f.console.seen_at_read(0);
    // The places of M, in transition order. T is on the same row five columns further right, as
    // the loop checks.
    const int m_places[][2] = {{12, 7}, {12, 10}, {12, 13}, {35, 7}, {35, 10}, {35, 16}, {59, 7}};
    for (const auto& at : m_places) {
        EXPECT_EQ(s.text(at[0], at[1], 4), "60  ") << at[0] << "," << at[1];
        EXPECT_EQ(s.text(at[0] + 5, at[1], 4), "24  ");
    }
    // Read 0 comes before the correction, so P of transition 7 still shows 0, one row below its T.
    EXPECT_EQ(s.text(64, 8, 4), "0   ");
    EXPECT_EQ(s.text(4, 22, 18), "IV  : ARC and AIDS");
    EXPECT_EQ(s.text(38, 19, 40), "Give the mean M and a time T (in MONTHS)");
}

}  // namespace
}  // namespace naturalhistory
