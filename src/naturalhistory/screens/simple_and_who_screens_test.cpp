/*
 * Plays scripted keys through the duration and path screens of the simple and WHO models and
 * checks the drawing, the movement between fields, the warnings and the stored values. Each test
 * makes its own fixture, fills the model block where it needs starting values, queues the keys and
 * only then runs the screen. Afterwards it looks at the block and at the screens recorded for each
 * key read, numbered from 0. A count of no keys left shows that the windows took as many keys as
 * the script expected, so a change that adds or drops a window upsets the scripts.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "naturalhistory/screens/model_screen_test_support.h"
#include "naturalhistory/screens/simple_screens.h"
#include "naturalhistory/screens/who_screens.h"
#include "ui/keys.h"

namespace naturalhistory {
namespace {

using formats::ModelKind;
using testing::cursor_in_field;
using testing::expect_diagram_states;
using testing::kAnyKey;
using testing::ModelScreenFixture;

const ui::TextColour kWhiteOnBlue{ui::kWhite, ui::kBlue};
const ui::TextColour kWhiteOnRed{ui::kWhite, ui::kRed};
const ui::TextColour kWhiteOnGreen{ui::kWhite, ui::kGreen};
const ui::TextColour kYellowOnRed{ui::kYellow, ui::kRed};
const std::string kQuestion = " Recalculate parameters now? (Y/N) ";
const std::string kZeroValues = "Zero values are not allowed.";

// Types a value and then the key that leaves the field; Return goes on to the next field in order.
void type_field(ui::ScriptedConsole& console, const std::string& value, int then = ui::kReturn) {
    console.type(value).key(then);
}

TEST(SimpleDurationsScreen, DrawsTheDiagramTheHelpAndTheFieldsInTheirColours) {
    ModelScreenFixture f(ModelKind::simple);
    // The three numbers of a transition are in field order: the mean M, the time T and the
    // percentage. Index 1 is HIV+ to AIDS and index 2 is AIDS to Death.
    f.block().simple().durations[1] = {60, 24, 10};
    f.block().simple().durations[2] = {60, 120, 90};
    f.console.key(ui::kF10);
    f.run(edit_simple_durations);

    const ui::Screen& s = f.console.seen_at_read(0);
    EXPECT_EQ(s.text(26, 1, 30), " *** Simple 3-state Model *** ");
    EXPECT_EQ(s.cell(26, 1).colour, kYellowOnRed);
    EXPECT_EQ(s.text(4, 1, 13), " F1 for Help ");
    EXPECT_EQ(s.text(60, 1, 17), " F10 to Continue ");
    const std::string category = " Patient group:  Drug users      Age group:  Old ";
    EXPECT_NE(s.row_text(3).find(category), std::string::npos);
    // The search result counts from 0 and columns from 1, so adding 2 gives the second character
    // of the text, the P after the leading blank.
    EXPECT_EQ(s.cell(static_cast<int>(s.row_text(3).find(category)) + 2, 3).colour, kWhiteOnRed);
    EXPECT_EQ(s.text(10, 10, 5), " HIV+");
    EXPECT_EQ(s.cell(10, 10).colour, (ui::TextColour{ui::kWhite, ui::kCyan}));
    EXPECT_EQ(s.text(15, 10, 1), "\xC4");
    EXPECT_EQ(s.text(36, 10, 1), "\x10") << "arrowhead";
    EXPECT_EQ(s.text(37, 10, 6), " AIDS ");
    EXPECT_EQ(s.text(65, 10, 1), "\x10");
    EXPECT_EQ(s.text(66, 10, 7), " Death ");
    EXPECT_EQ(s.text(13, 14, 56), "Please give the mean (average) time M and a time T (both");
    EXPECT_EQ(s.cell(13, 14).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
    EXPECT_EQ(s.text(42, 20, 10), "Percentage");
    EXPECT_EQ(s.row_text(25), ui::cursor_keys_line());
    EXPECT_EQ(s.cell(1, 25).colour, (ui::TextColour{ui::kWhite, ui::kMagenta}));
    // The six fields, the first being edited.
    EXPECT_EQ(s.text(20, 9, 4), "60  ");
    EXPECT_EQ(s.cell(20, 9).colour, kWhiteOnRed);
    // Columns and rows of fields 2 to 6. The field being edited is red, and these must stay green.
    const int other_fields[][2] = {{27, 9}, {27, 10}, {48, 9}, {55, 9}, {55, 10}};
    for (const auto& at : other_fields) {
        EXPECT_EQ(s.cell(at[0], at[1]).colour, kWhiteOnGreen) << at[0] << "," << at[1];
    }
    EXPECT_EQ(s.text(55, 10, 4), "90  ");
    EXPECT_EQ(s.cell(5, 5).colour, kWhiteOnBlue) << "the labels' background";
}

TEST(SimpleDurationsScreen, UsesTheBlackAndWhiteSchemeOnAMonochromeDisplay) {
    ModelScreenFixture f(ModelKind::simple);
    f.block().simple().durations[1] = {60, 24, 10};
    f.block().simple().durations[2] = {60, 120, 90};
    f.console.set_monochrome(true).key(ui::kF10);
    f.run(edit_simple_durations);
    const ui::Screen& s = f.console.seen_at_read(0);
    EXPECT_EQ(s.cell(5, 5).colour, (ui::TextColour{ui::kLightGray, ui::kBlack}));
    EXPECT_EQ(s.cell(20, 9).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));
    // Only the background is compared for another field, a state box and the title, which leaves
    // their text colour open. The field being edited is the one shown reversed.
    EXPECT_EQ(s.cell(27, 9).colour.bg, ui::kBlack);
    EXPECT_EQ(s.cell(10, 10).colour.bg, ui::kBlack);
    EXPECT_EQ(s.cell(26, 1).colour.bg, ui::kBlack);
}

TEST(SimpleDurationsScreen, MovesByTheLinksAndShowsTheHelpAtTheLowerRight) {
    ModelScreenFixture f(ModelKind::simple);
    f.block().simple().durations[1] = {60, 24, 10};
    f.block().simple().durations[2] = {60, 120, 90};
    // Ctrl-Left from field 1 goes to 6; Ctrl-Right from 6 to 1, from 1 to 2, from 2 to 3;
    // Up from 3 to 2; Down twice to 4.
    f.console.keys({ui::kCtrlLeft, ui::kCtrlRight, ui::kCtrlRight, ui::kCtrlRight, ui::kUp,
                    ui::kDown, ui::kDown, ui::kF1, kAnyKey, ui::kF10});
    f.run(edit_simple_durations);
    // Entry i is where the cursor stood when key i was read, so the first is the starting field
    // and the last is field 4, where F1 is pressed. The help is then on screen at read 8.
    const int cursor_at[][2] = {{20, 9}, {55, 10}, {20, 9}, {27, 9}, {27, 10},
                                {27, 9}, {27, 10}, {48, 9}};
    for (std::size_t i = 0; i < std::size(cursor_at); ++i) {
        EXPECT_TRUE(cursor_in_field(f.console.seen_at_read(i), cursor_at[i][0], cursor_at[i][1]))
            << "read " << i;
    }
    const ui::Screen& help = f.console.seen_at_read(8);
    const std::size_t at = help.row_text(23 - 6).find(" H E L P ");
    ASSERT_NE(at, std::string::npos) << help.dump();
    EXPECT_GT(static_cast<int>(at), 40) << "on the right";
    EXPECT_NE(help.dump().find("F1,F10, or <ESC> to quit HELP"), std::string::npos);
    EXPECT_EQ(f.console.keys_left(), 0u);
}

// Covers two passes over the screen. In the first, 10, 30 and 95 give a Gamma fit but no Weibull
// fit, and the cleared fields keep the form from being left. In the second, both transitions are
// typed, the question is declined, and the estimates are made when the form ends.
TEST(SimpleDurationsScreen, ARunAwayWeibullClearsTheTransitionAndTheScreenComesBack) {
    ModelScreenFixture f(ModelKind::simple);
    ui::ScriptedConsole& keys = f.console;
    // With M, T and P all typed, leaving the third field brings up the question that Y answers.
    type_field(keys, "10");
    type_field(keys, "30");
    type_field(keys, "95");
    keys.keys({'Y', kAnyKey, kAnyKey});  // the question, the Gamma and the Weibull results
    // The fields now hold 0, so F10 opens the zero-value window instead of ending the screen.
    keys.key(ui::kF10);
    keys.key(kAnyKey);  // the zero-value window
    // The screen again: both transitions typed, the question declined each time.
    type_field(keys, "60");
    type_field(keys, "24");
    type_field(keys, "10");
    // Declined, the question comes back each time a field is left.
    keys.key('N');
    type_field(keys, "60");
    keys.key('N');
    type_field(keys, "120");
    keys.key('N');
    keys.type("90").key(ui::kF10);
    // Two results, Gamma and Weibull, for each of the two transitions.
    keys.keys({kAnyKey, kAnyKey, kAnyKey, kAnyKey});  // both estimated without asking
    f.run(edit_simple_durations);
    EXPECT_EQ(keys.keys_left(), 0u);

    {
        SCOPED_TRACE("the zero-value window and the cleared fields");
        // After the failed Weibull search the fields show 0 and the Gamma fit stays.
        const ui::Screen* after = f.first_seen(kZeroValues, 27, 12);
        ASSERT_NE(after, nullptr);
        // One Y and three N answers make four questions.
        EXPECT_EQ(f.times_seen_on_row(kQuestion, 6), 4);
        EXPECT_EQ(f.times_seen_on_row("These estimates are unreliable.", 17), 1);
        EXPECT_EQ(after->text(7, 10, 1), "\xC9") << "the window from column 7, row 10";
        EXPECT_EQ(after->text(74, 14, 1), "\xBC");
        // Read 12 is the F10 after nine typed keys, the answer and the two results.
        const ui::Screen& cleared = keys.seen_at_read(12);
        EXPECT_EQ(cleared.text(20, 9, 4), "0   ");
        EXPECT_EQ(cleared.text(27, 9, 4), "0   ");
        EXPECT_EQ(cleared.text(27, 10, 4), "0   ");
        EXPECT_EQ(f.speaker.tones.size(), 2u) << "only the failed search sounds the alarm";
    }

    {
        SCOPED_TRACE("the saved durations and fits");
        const formats::SimpleModelData& d = f.block().simple();
        EXPECT_EQ(d.durations[1], (formats::TransitionDuration{60, 24, 10}));
        EXPECT_EQ(d.durations[2], (formats::TransitionDuration{60, 120, 90}));
        // Each fit takes two slots per transition, so those of transition 2 start at index 3. The
        // Gamma pair gives back the typed mean: 3.36 / 0.056 = 60.
        EXPECT_NEAR(static_cast<double>(d.gamma_params[1]), 3.36, 1e-6);
        EXPECT_NEAR(static_cast<double>(d.gamma_params[2]), 0.056, 1e-6);
        // The Weibull pair is stored the other way round, with the scale at 1 and the shape at 2.
        // Its mean is the scale times the gamma function of 1 + 1/2.09, about 67.75 x 0.886 = 60,
        // again the typed mean.
        EXPECT_NEAR(static_cast<double>(d.weibull_params[2]), 2.09, 1e-6);
        EXPECT_NEAR(static_cast<double>(d.weibull_params[1]), 67.75, 0.01);
        EXPECT_NEAR(static_cast<double>(d.gamma_params[3]), 1.51, 1e-6);
        EXPECT_NEAR(static_cast<double>(d.weibull_params[4]), 1.38, 1e-6);
    }
}

TEST(SimpleDurationsScreen, TheRunAwayWeibullAloneKeepsTheGammaFit) {
    ModelScreenFixture f(ModelKind::simple);
    // Transition 2 is complete and unchanged, so it is not estimated and needs no keys in the
    // script.
    f.block().simple().durations[2] = {60, 120, 90};
    f.block().simple().weibull_params[1] = 5;  // an earlier fit, to see it cleared
    // F10 straight from the third field: the changed transition is estimated without the question,
    // so no Y or N is queued here.
    f.console.type("10").key(ui::kReturn).type("30").key(ui::kReturn).type("95").key(ui::kF10);
    f.console.keys({kAnyKey, kAnyKey, kAnyKey});  // Gamma, Weibull, the zero-value window
    f.console.key(ui::kF10);                      // left at 0: the window again
    f.console.key(kAnyKey);
    f.console.type("12").key(ui::kReturn).type("12").key(ui::kReturn).type("50").key(ui::kF10);
    f.console.keys({kAnyKey, kAnyKey});
    f.run(edit_simple_durations);
    const formats::SimpleModelData& d = f.block().simple();
    // Once after the failed Weibull search, and once more when F10 is pressed with the fields
    // still at 0.
    EXPECT_EQ(f.times_seen_on_row(kZeroValues, 12), 2);
    EXPECT_EQ(f.times_seen_on_row(kQuestion, 6), 0) << "leaving the form never asks";
    EXPECT_EQ(d.durations[1], (formats::TransitionDuration{12, 12, 50}));
    EXPECT_GT(d.gamma_params[1], 0);
    EXPECT_GT(d.weibull_params[2], 0);
    EXPECT_EQ(f.console.keys_left(), 0u);
}

TEST(SimpleDurationsScreen, AnUnchangedOrIncompleteTransitionIsNeverEstimated) {
    ModelScreenFixture f(ModelKind::simple);
    // A reference into the block itself, so it shows whatever the screen stores during the run.
    formats::SimpleModelData& d = f.block().simple();
    d.durations[1] = {60, 24, 10};
    d.durations[2] = {60, 120, 90};
    // An estimate from 60, 24 and 10 would put 3.36 here, as the test above finds, so a 7 that
    // survives proves that none was made.
    d.gamma_params[1] = 7;  // not what 60, 24, 10 gives: kept because nothing changed
    // Through every field without typing, round to the first, and out.
    f.console.keys({ui::kReturn, ui::kReturn, ui::kReturn, ui::kReturn, ui::kReturn,
                    ui::kReturn, ui::kF10});
    f.run(edit_simple_durations);
    EXPECT_EQ(f.console.keys_left(), 0u);
    EXPECT_EQ(d.gamma_params[1], 7);
    EXPECT_EQ(f.times_seen_on_row(kQuestion, 6), 0);
}

TEST(WhoPathsScreen, EachStatesPathsMustTotalOneHundred) {
    struct Case {
        // The first three are the paths out of HIV+ and the last two those out of PGL; the two
        // groups are totalled separately.
        const char* typed[5];
        bool hiv_refused;
        bool pgl_refused;
        // Keys on the screen shown again, which still holds the values as typed.
        std::function<void(ui::ScriptedConsole&)> mend;
    };
    // The second case gives HIV+ 40 + 30 + 20 = 90 and the third gives PGL 50 + 40 = 90, each
    // refused once. In the third, Up from the first field wraps round to the fifth. All zeros fail
    // both totals and open two windows.
    const Case cases[] = {
        {{"40", "30", "30", "50", "50"}, false, false, {}},
        {{"40", "30", "20", "50", "50"}, true, false,
         [](ui::ScriptedConsole& k) {
             // Two Returns pass over 40 and 30, which are still there, to reach the 20.
             k.keys({ui::kReturn, ui::kReturn}).type("30").key(ui::kF10);
         }},
        {{"40", "30", "30", "50", "40"}, false, true,
         [](ui::ScriptedConsole& k) { k.key(ui::kUp).type("50").key(ui::kF10); }},
        {{"0", "0", "0", "0", "0"}, true, true,
         [](ui::ScriptedConsole& k) {
             // The fifth value is typed after the loop because it is followed by F10 instead of
             // Return.
             for (const char* v : {"40", "30", "30", "50"}) {
                 k.type(v).key(ui::kReturn);
             }
             k.type("50").key(ui::kF10);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.typed[2]) + " " + k.typed[4]);
        ModelScreenFixture f(ModelKind::who);
        for (int i = 0; i < 4; ++i) {
            type_field(f.console, k.typed[i]);
        }
        f.console.type(k.typed[4]).key(ui::kF10);
        // Each refused state opens one window, and each window takes one key to close.
        const int windows = k.hiv_refused + k.pgl_refused;
        for (int i = 0; i < windows; ++i) {
            f.console.key(kAnyKey);
        }
        // The accepted case has no function to call, as its form ends at the first F10.
        if (k.mend) {
            k.mend(f.console);
        }
        f.run(edit_who_paths);
        EXPECT_EQ(f.console.keys_left(), 0u);
        // Whatever was typed first, the corrections bring every case to the same five percentages.
        EXPECT_EQ(f.block().who().path_percent,
                  (formats::OneBased<std::int16_t, 5>{{40, 30, 30, 50, 50}}));
        EXPECT_EQ(f.times_seen_on_row(" HIV+ ", 20), k.hiv_refused ? 1 : 0);
        EXPECT_EQ(f.times_seen_on_row(" PGL", 20), k.pgl_refused ? 1 : 0);
        EXPECT_EQ(f.speaker.tones.size(), 2u * static_cast<std::size_t>(windows)) << "the alarm";
        const ui::Screen* refused = f.first_seen("*** E R R O R ***", 12, 18);
        // Stops the test if a window is missing or unexpected; the check that follows skips the
        // window's text in the accepted case, where there is none.
        ASSERT_EQ(refused != nullptr, windows > 0);
        if (refused != nullptr) {
            EXPECT_EQ(refused->text(13, 19, 14), "All Paths From");
            EXPECT_EQ(refused->text(13, 21, 14), "MUST add up to");
            EXPECT_EQ(refused->text(19, 22, 3), "100");
            EXPECT_EQ(refused->cell(13, 19).colour, kYellowOnRed);
            EXPECT_EQ(refused->text(4, 18, 1), "\xC9");
            EXPECT_EQ(refused->text(36, 23, 1), "\xBC");
        }
    }
}

TEST(WhoPathsScreen, DrawsTheDiagramAndTheFieldsWhereTheTransitionsAre) {
    ModelScreenFixture f(ModelKind::who);
    // 40 + 30 + 30 and 50 + 50 both total 100, so the last F10 ends the form without an error
    // window.
    f.block().who().path_percent = {{40, 30, 30, 50, 50}};
    f.console.keys({ui::kCtrlRight, ui::kCtrlLeft, ui::kF1, kAnyKey, ui::kF10});
    f.run(edit_who_paths);
    const ui::Screen& s = f.console.seen_at_read(0);
    EXPECT_EQ(s.text(31, 1, 19), " *** WHO Model *** ");
    expect_diagram_states(s, {{4, 5, " HIV+ "},
                              {30, 5, " PGL "},
                              {30, 11, " ARC "},
                              {48, 15, " AIDS "},
                              {71, 15, " Term "},
                              {70, 22, " Death "}});
    // The paths leave HIV+ along row 5 and down column 11; PGL to ARC down column 32.
    EXPECT_EQ(s.text(10, 5, 2), "\xC4\xC2");
    EXPECT_EQ(s.text(11, 15, 1), "\xC0");
    EXPECT_EQ(s.text(29, 11, 1), "\x10");
    EXPECT_EQ(s.text(32, 10, 1), "\x1F");
    EXPECT_EQ(s.text(52, 14, 1), "\x1F") << "PGL to AIDS";
    EXPECT_EQ(s.text(74, 21, 1), "\x1F") << "Term to Death";
    // In the order of the stored percentages: HIV+ to PGL, to ARC and to AIDS, then PGL to AIDS
    // and to ARC. The fifth field lies beside the downward path, above ARC.
    const int fields[][2] = {{19, 5}, {19, 11}, {19, 15}, {41, 5}, {31, 8}};
    const char* values[] = {"40 ", "30 ", "30 ", "50 ", "50 "};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.text(fields[i][0], fields[i][1], 3), values[i]) << "field " << i + 1;
    }
    // Column 6 is blank and the sentence starts in column 7, so it is found at offset 1.
    EXPECT_EQ(s.text(6, 19, 28).find("Please give the percentage"), 1u);
    // Ctrl-Right from field 1 to 4 and back.
    EXPECT_TRUE(cursor_in_field(f.console.seen_at_read(1), 41, 5, 3));
    EXPECT_TRUE(cursor_in_field(f.console.seen_at_read(2), 19, 5, 3));
    const ui::Screen& help = f.console.seen_at_read(3);
    const std::size_t at = help.row_text(17).find(" H E L P ");
    ASSERT_NE(at, std::string::npos) << help.dump();
    // The simple model's screen puts its help on the right, but here it belongs on the left.
    EXPECT_LT(static_cast<int>(at), 20) << "on the left";
}

TEST(WhoDurationsScreen, AMinimumAboveTheMaximumIsWarnedAndStoredAsTyped) {
    ModelScreenFixture f(ModelKind::who);
    formats::WhoModelData& d = f.block().who();
    // Six transitions of three fields take numbers 1 to 18, which makes the minimum and maximum
    // days fields 19 and 20.
    for (int k = 1; k <= 6; ++k) {
        d.durations[k] = {60, 24, 10};  // as if estimated: nothing to ask
    }
    // Up from field 1 to the maximum (20); 5 there, then the minimum (19): 10.
    f.console.key(ui::kUp).type("5").key(ui::kUp);
    f.console.type("10").key(ui::kReturn);
    f.console.key(kAnyKey);  // the warning on leaving the minimum
    // The warning does not hold the cursor: Return has moved on to the maximum, and F10 leaves
    // that field with 10 still above 5.
    f.console.key(ui::kF10);
    f.console.key(kAnyKey);  // and on leaving the maximum
    f.run(edit_who_durations);
    EXPECT_EQ(f.console.keys_left(), 0u);
    // The pair is only warned about, not refused or put in order, so the form ends with the values
    // as typed.
    EXPECT_EQ(d.terminal_days, (formats::TerminalDays{10, 5}));
    EXPECT_EQ(f.times_seen_on_row("Min value must be <= max", 5), 2);
    EXPECT_EQ(f.speaker.tones.size(), 4u);
    const ui::Screen* warned = f.first_seen("Min value must be <= max", 44, 5);
    ASSERT_NE(warned, nullptr);
    EXPECT_EQ(warned->text(44, 6, 25), "Press any key to continue");
    EXPECT_EQ(warned->cell(44, 5).colour, kYellowOnRed);
    EXPECT_EQ(warned->text(42, 4, 1), "\xC9");
    EXPECT_EQ(warned->text(70, 7, 1), "\xBC");
    const ui::Screen& s = f.console.seen_at_read(0);
    EXPECT_EQ(s.text(68, 18, 4), "Min ");
    EXPECT_EQ(s.text(75, 20, 4), "days");
    EXPECT_EQ(s.text(16, 5, 4), "60  ");
    EXPECT_EQ(s.text(33, 9, 4), "10  ") << "P of PGL to ARC";
    EXPECT_EQ(s.text(6, 18, 41), "Please give the mean (average) time M and");
}

TEST(WhoDurationsScreen, DaysInOrderOrAtZeroGiveNoWarning) {
    // Equal values pass, and so does 10 with 0: a maximum of 0 raises no warning although the
    // minimum is larger.
    const struct {
        const char* min;
        const char* max;
    } cases[] = {{"5", "10"}, {"7", "7"}, {"10", "0"}, {"0", "5"}};
    for (const auto& k : cases) {
        ModelScreenFixture f(ModelKind::who);
        formats::WhoModelData& d = f.block().who();
        for (int i = 1; i <= 6; ++i) {
            d.durations[i] = {60, 24, 10};
        }
        // The maximum is typed first because Up from field 1 reaches it first. F10 then leaves the
        // minimum with both values in place, which is when a wrong pair would be reported.
        f.console.key(ui::kUp).type(k.max).key(ui::kUp).type(k.min).key(ui::kF10);
        f.run(edit_who_durations);
        EXPECT_EQ(f.times_seen_on_row("Min value must be <= max", 5), 0) << k.min << " " << k.max;
        EXPECT_EQ(d.terminal_days.terminal_min_days, std::stoi(k.min));
    }
}

}  // namespace
}  // namespace naturalhistory
