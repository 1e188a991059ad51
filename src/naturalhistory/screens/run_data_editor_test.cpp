/*
 * Plays scripted keys through the run data form and the file command, then checks the resulting
 * record, the saved bytes, the alarm tones and the screens on the way. Keys are queued before the
 * run, because the form takes them as it goes. Screens are looked up by the number of the key
 * read, counting from 0, so read 0 shows the screen before any key has acted. A script must
 * therefore hold one key for every window that opens, or the later keys land in the wrong place.
 */
#include "naturalhistory/screens/run_data_editor.h"

#include <string>

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace naturalhistory {
namespace {

using formats::ModelKind;
using formats::RunDataRecord;

const std::string kInputError = "*** I N P U T   E R R O R ***";
const std::string kIntervalWarning = " ** Must be 1, 2, 4, 13 or 26. Press any key to continue ** ";

// Joins the shared editor fixture to two ways in: the form alone on a record in memory, and the
// whole command working on files in the test folder.
class RunDataEditorTest : public ::testing::Test, public testsupport::EditorFixture {
  protected:
    // Takes the record by value and returns the edited copy. The file name is only for display
    // here; nothing is loaded or saved.
    RunDataRecord edit(RunDataRecord record, ModelKind model = ModelKind::who) {
        RunDataEditor editor{screen, console, speaker, files, model};
        edit_run_data_screen(editor, "RUN.RDT", record);
        return record;
    }

    void run_editor() {
        RunDataEditor editor{screen, console, speaker, files, ModelKind::simple};
        edit_run_data(editor);
    }
};

// The number of intervals is years x 52 / weeks, so 10 years at 4 weeks gives 520 / 4 = 130 and is
// refused. Zero years gives 0 intervals and is accepted.
TEST_F(RunDataEditorTest, TheCheckAcceptsOnlyAtMostOneHundredIntervals) {
    struct Case {
        const char* years;
        const char* weeks;
        bool accepted;
    };
    const Case cases[] = {
        {"10", "4", false},  // 130 intervals
        {"10", "13", true},  // 40
        {"40", "26", true},  // 80
        {"2", "1", false},   // 104
        {"1", "1", true},    // 52
        {"0", "26", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.years) + " years, " + c.weeks + " weeks");
        // A new console and an empty tone list keep the counts of one case from running into the
        // next.
        console = ui::ScriptedConsole(screen);
        speaker.tones.clear();
        console.type(c.years).key(ui::kReturn).type(c.weeks).key(ui::kF10);
        if (!c.accepted) {
            // After the error window the screen comes back; 1 year by 1 week is then accepted.
            console.key(' ').type("1").key(ui::kReturn).type("1").key(ui::kF10);
        }
        // Both starting values are replaced by typing: the first digit typed into a field clears
        // what it held.
        const RunDataRecord stored = edit({0, 13});
        EXPECT_EQ(console.times_seen(kInputError), c.accepted ? 0 : 1);
        // One alarm is two tones, so a single refusal leaves 2.
        EXPECT_EQ(speaker.tones.size(), c.accepted ? 0u : 2u) << "the alarm";
        const RunDataRecord typed{static_cast<std::int16_t>(std::stoi(c.years)),
                                  static_cast<std::int16_t>(std::stoi(c.weeks))};
        EXPECT_EQ(stored, c.accepted ? typed : (RunDataRecord{1, 1}));
        EXPECT_EQ(console.keys_left(), 0u);
    }
}

TEST_F(RunDataEditorTest, ThreeWeeksIsRefusedOnLeavingTheFieldAndAgainAtTheEnd) {
    console.type("5").key(ui::kReturn).type("3").key(ui::kUp);
    // Reads 0 to 3 are 5, Return, 3 and Up. Up leaves the interval field and raises the warning,
    // so read 4 is the key that closes it.
    const std::size_t warned_at = 4;
    console.key(' ');                  // closes the warning; the cursor stays on the interval
    console.key(ui::kF10).key(' ');    // the warning again, then the whole check
    console.key(' ');                  // closes the input error window
    // The form starts again on the first field with 5 still in it, so Down reaches the interval. 5
    // x 52 / 4 = 65 intervals passes.
    console.key(ui::kDown).type("4").key(ui::kF10);
    EXPECT_EQ(edit({0, 0}), (RunDataRecord{5, 4}));

    const ui::Screen& warned = console.seen_at_read(warned_at);
    // The text begins two columns and one row in from the window's corner at column 10, row 9.
    EXPECT_EQ(warned.text(12, 10, static_cast<int>(kIntervalWarning.size())), kIntervalWarning);
    EXPECT_EQ(warned.cell(12, 10).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    EXPECT_EQ(warned.text(10, 9, 1), "\xDA") << "the window's corner";
    const ui::Screen& after = console.seen_at_read(warned_at + 1);
    EXPECT_EQ(after.cursor_row(), 7);
    EXPECT_EQ(after.cell(65, 7).colour, (ui::TextColour{ui::kWhite, ui::kRed}))
        << "the interval is the field in hand";
    // The interval is warned about twice, on Up and on F10, but the whole check runs only after
    // F10.
    EXPECT_EQ(console.times_seen(kIntervalWarning), 2);
    EXPECT_EQ(console.times_seen(kInputError), 1);
    // The alarm before each of the two warnings and the input error.
    EXPECT_EQ(speaker.tones.size(), 6u);
}

// F10 is pressed on the first field, so the interval field is never left and its own warning does
// not appear. The whole check is what refuses the 0.
TEST_F(RunDataEditorTest, ANewFileLeftAtOnceIsRefusedForItsMissingInterval) {
    console.key(ui::kF10).key(' ').key(ui::kDown).type("13").key(ui::kF10);
    EXPECT_EQ(edit({0, 0}), (RunDataRecord{0, 13}));
    EXPECT_EQ(console.times_seen(kInputError), 1);
    const ui::Screen& refused = console.seen_at_read(1);
    EXPECT_EQ(refused.text(8, 13, 1), "\xC9");
    EXPECT_EQ(refused.text(71, 22, 1), "\xBC");
    // The window spans columns 8 to 71, 64 cells, so a text of 29 starts 17 cells in, at column
    // 25.
    EXPECT_EQ(refused.text(25, 13, 29), kInputError);
    EXPECT_EQ(refused.text(14, 14, 52), "The data collection interval must exactly divide 52.");
    EXPECT_EQ(refused.text(12, 15, 56), "Moreover, the TOTAL NUMBER of data collection intervals,");
    EXPECT_EQ(refused.text(27, 17, 26), "run length (in years) x 52");
    EXPECT_EQ(refused.text(12, 21, 18), "cannot exceed 100.");
}

TEST_F(RunDataEditorTest, TheScreenStandsAtItsCellsInEitherScheme) {
    struct Case {
        bool monochrome;
        ui::TextColour text;
        ui::TextColour title;
        ui::TextColour help_box;
        ui::TextColour current_field;
    };
    const Case cases[] = {
        {false, {ui::kWhite, ui::kBlack}, {ui::kYellow, ui::kRed}, {ui::kWhite, ui::kMagenta},
         {ui::kWhite, ui::kRed}},
        {true, {ui::kWhite, ui::kBlack}, {ui::kBlack, ui::kLightGray}, {ui::kWhite, ui::kBlack},
         {ui::kBlack, ui::kLightGray}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monochrome ? "monochrome" : "colour");
        console = ui::ScriptedConsole(screen);
        console.set_monochrome(c.monochrome).key(ui::kF10);
        // 10 years at 13 weeks is 40 intervals, so the one queued F10 is enough to end the form.
        edit({10, 13}, ModelKind::cdc);
        const ui::Screen& seen = console.seen_at_read(0);
        EXPECT_EQ(seen.text(1, 1, 1), "\xC9");
        EXPECT_EQ(seen.text(80, 24, 1), "\xBC");
        EXPECT_EQ(seen.text(4, 1, 13), " F1 for Help ");
        EXPECT_EQ(seen.text(60, 1, 17), " F10 to Continue ");
        EXPECT_EQ(seen.text(31, 1, 19), " *** CDC Model *** ");
        EXPECT_EQ(seen.cell(31, 1).colour, c.title);
        EXPECT_EQ(seen.text(27, 3, 28), "Run Data File Name:  RUN.RDT");
        EXPECT_EQ(seen.cell(27, 3).colour, c.text);
        EXPECT_EQ(seen.text(10, 5, 59),
                  "For how long do you wish the simulation to run (in YEARS)? ");
        EXPECT_EQ(seen.text(10, 7, 54), "How often do you wish to collect the data (in WEEKS)? ");
        // Numbers stand at the left of the field, and the unused cell is blank.
        EXPECT_EQ(seen.text(70, 5, 3), "10 ");
        EXPECT_EQ(seen.cell(70, 5).colour, c.current_field);
        EXPECT_EQ(seen.text(65, 7, 2), "13");
        EXPECT_EQ(seen.text(5, 11, 1), "\xDA");
        EXPECT_EQ(seen.text(75, 21, 1), "\xD9");
        EXPECT_EQ(seen.cell(8, 12).colour, c.help_box);
        EXPECT_EQ(seen.text(8, 12, 65),
                  "The data collection interval is the period over which the output ");
        EXPECT_EQ(seen.text(8, 13, 59),
                  "data will be averaged. This can be 1, 2, 4, 13 or 26 weeks.");
        EXPECT_EQ(seen.text(8, 14, 56), "Moreover, the TOTAL NUMBER of data collection intervals,");
        EXPECT_EQ(seen.text(27, 16, 26), "run length (in years) x 52");
        EXPECT_EQ(seen.text(20, 17, 39), " =    -----------------------------   ,");
        EXPECT_EQ(seen.text(24, 18, 32), " data interval length (in weeks)");
        EXPECT_EQ(seen.text(8, 20, 20), "must not exceed 100.");
        EXPECT_EQ(seen.row_text(25), ui::cursor_keys_line());
    }
}

TEST_F(RunDataEditorTest, F1ShowsTheMovementHelpAndChangesNothing) {
    // The first F10 only closes the help window; the second ends the form. Were the first passed
    // on to the form, the help would not be closed by it and a key would be left over.
    console.key(ui::kF1).key(ui::kF10).key(ui::kF10);
    EXPECT_EQ(edit({2, 26}), (RunDataRecord{2, 26}));
    const ui::Screen& help = console.seen_at_read(1);
    EXPECT_EQ(help.text(44, 15, 1), "\xC9");
    EXPECT_NE(help.text(44, 15, 34).find(" H E L P "), std::string::npos);
    EXPECT_EQ(help.text(46, 16, 30), "To move between fields use the");
    EXPECT_EQ(help.text(46, 17, 21), "following keys :- \x18 \x19");
    EXPECT_EQ(help.text(46, 18, 28), "<Ctrl> \x1b, <Ctrl> \x1a and <RET>");
    EXPECT_EQ(help.text(46, 20, 26), "Press any key to quit HELP");
    EXPECT_EQ(console.seen_at_read(2).dump().find("H E L P"), std::string::npos)
        << "the key closes the help and is used up";
}

TEST_F(RunDataEditorTest, ANewFileIsSavedAsItsFourBytes) {
    console.type("ZERO").key(ui::kReturn).type("0").key(ui::kReturn).type("13").key(ui::kF10);
    run_editor();
    // Two 16-bit numbers with the low byte first, years and then weeks: 0 gives 0, 0 and 13 gives
    // 13, 0.
    EXPECT_EQ(formats::read_whole_file(folder / "ZERO.RDT"), (formats::Bytes{0, 0, 13, 0}));
}

TEST_F(RunDataEditorTest, AnExistingFileIsShownEditedAndCutToOneRecord) {
    // One record of 10 years and 13 weeks, followed by four extra bytes that the save must not
    // carry over.
    folder.write("TENYEARS.RDT", {10, 0, 13, 0, 99, 99, 99, 99});
    console.key(ui::kReturn).type("5").key(ui::kF10);
    run_editor();
    // Read 0 is the Return that chooses the file, so read 1 is the first key of the form and shows
    // the loaded values.
    EXPECT_EQ(console.seen_at_read(1).text(70, 5, 3), "10 ");
    EXPECT_EQ(console.seen_at_read(1).text(65, 7, 2), "13");
    EXPECT_EQ(formats::read_whole_file(folder / "TENYEARS.RDT"), (formats::Bytes{5, 0, 13, 0}));
}

TEST_F(RunDataEditorTest, EscAtTheNewNameWritesNothing) {
    console.type("NEW").key(ui::kEsc);
    run_editor();
    // The name was typed but not confirmed, so the command returned before the form and the save.
    EXPECT_TRUE(std::filesystem::is_empty(folder / ""));
}

}  // namespace
}  // namespace naturalhistory
