/*
 * Drives the whole editor from scripted keys, then checks the screens it showed and the files it
 * left. A test puts the files it needs in the fixture's folder, queues its keys in advance and
 * calls run_editor, which plays them through edit_allocation. seen_at_read(n) gives the screen
 * that was up when key n, counted from 0, was read, so a test finds a screen by counting the keys
 * queued before it, and a key added or removed shifts the numbers after it. Saved allocations are
 * read back as bytes or through load_allocation.
 */
#include "costing/screens/allocation_editor.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "formats/allocation_record.h"
#include "formats/file_io.h"
#include "formats/real6.h"
#include "formats/resource_table.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace costing {
namespace {

using formats::AllocationRecord;
using formats::ModelKind;

const std::string kInputError = " *** I N P U T   E R R O R *** ";

/// The keys of one drug screen: the four percentages typed along the percentage row
/// (reached by Up from the first field), then F10.
void type_percentages(ui::ScriptedConsole& console, const std::vector<std::string>& percents) {
    // A drug screen opens on drug 1 of regime 1, and Up from there wraps round the column to the
    // percentage row.
    console.key(ui::kUp);
    for (std::size_t g = 0; g < percents.size(); ++g) {
        // The cursor is already in regime 1's column, so the first percentage needs no move. With
        // fewer than four given, the other regimes keep what they had.
        if (g > 0) {
            console.key(ui::kCtrlRight);
        }
        console.type(percents[g]);
    }
    // F10 closes the screen when the four total 100. Otherwise it brings up the error box, and the
    // caller must queue a key to answer it.
    console.key(ui::kF10);
}

// Adds a resource list to the editor fixture: entries 1 to 10 are personnel, 11 to 20 facilities
// and 21 to 30 drugs. LIST.RES is the one list in the folder, so Return in the picker takes it.
class AllocationEditorTest : public ::testing::Test, public testsupport::EditorFixture {
  protected:
    AllocationEditorTest() {
        for (int e = 1; e <= 30; ++e) {
            resources.entries[e] = {"Resource " + std::to_string(e),
                                    static_cast<formats::Real6>(e)};
        }
        // Must follow the loop, which names all 30 entries.
        resources.entries[3].name = "";  // an empty personnel entry
        formats::save_resource_table(folder / "LIST.RES", resources);
    }

    void run_editor(ModelKind model = ModelKind::who) {
        // Built at the time of the run, so a test can first set up the console or put a new one in
        // its place.
        ResourceEditor editor{screen, console, speaker, files, model};
        edit_allocation(editor);
        // Keys left over mean that the editor ended before the script did, so the script and the
        // screens were out of step.
        EXPECT_EQ(console.keys_left(), 0u);
    }

    /// The notice, then the list chosen from the picker.
    void choose_list() { console.key(' ').key(ui::kReturn); }

    formats::ResourceTable resources;
};

TEST_F(AllocationEditorTest, ANewWhoAllocationWalksEveryStateAndSavesTheRecord) {
    // One row for each state, each adding up to 100, with shares that differ so that mixed-up
    // states show in the file.
    const std::vector<std::vector<std::string>> percents = {
        {"100", "0", "0", "0"}, {"50", "50", "0", "0"},   {"25", "25", "25", "25"},
        {"0", "0", "0", "100"}, {"10", "20", "30", "40"}, {"1", "0", "0", "99"}};
    choose_list();
    // The folder has no .ST2 file yet, so the editor asks for a name without a picker.
    console.type("NEWWHO").key(ui::kReturn);
    for (int s = 1; s <= 6; ++s) {
        // The amounts tell the states apart: state 3 gets 3 for its first personnel entry and 13
        // for its second facility.
        console.type(std::to_string(s)).key(ui::kF10);                      // personnel 1
        console.key(ui::kDown).type(std::to_string(10 + s)).key(ui::kF10);  // facility 2
        console.type("1");                                                  // drug 1, regime 1
        type_percentages(console, percents[static_cast<std::size_t>(s - 1)]);
    }
    // The state menu: six states, then "Save changes and quit".
    for (int i = 0; i < 6; ++i) {
        // The menu starts on item 1, so six Downs reach item 7.
        console.key(ui::kDown);
    }
    console.key(ui::kReturn);
    run_editor();

    const formats::Bytes saved = formats::read_whole_file(folder / "NEWWHO.ST2");
    // Each state takes 120 bytes of amounts, 40 of inclusions and 4 of percentages: 6 * 164 = 984.
    // The amounts of all the states come first, then all the inclusions, then all the percentages.
    ASSERT_EQ(saved.size(), 984u);
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE("state " + std::to_string(s));
        int sum = 0;
        for (int g = 0; g < 4; ++g) {
            // The percentages start after 6 * 120 + 6 * 40 = 960 bytes, with one byte for each
            // regime.
            sum += saved[160 * 6 + 4 * (s - 1) + g];
        }
        EXPECT_EQ(sum, 100);
        // A state's 120 bytes are ten personnel and ten facility amounts of six bytes each. Below,
        // + 60 passes the personnel and + 6 the first facility.
        const int amounts = 120 * (s - 1);
        EXPECT_EQ(formats::decode_real6(&saved[amounts]), s);
        EXPECT_EQ(formats::decode_real6(&saved[amounts + 60 + 6]), 10 + s);
        EXPECT_EQ(saved[120 * 6 + 40 * (s - 1)], 1) << "drug 1 in regime 1";
    }
    // "State AIDS: in remission" is state 5: amounts at 480, inclusions at 880, shares at 976.
    EXPECT_EQ(formats::decode_real6(&saved[480]), 5);
    EXPECT_EQ(saved[880], 1);
    // The loop checks sums, which any order would satisfy; this fixes the order of the regimes in
    // the file.
    EXPECT_EQ(formats::Bytes(saved.begin() + 976, saved.begin() + 980),
              (formats::Bytes{10, 20, 30, 40}));
    EXPECT_EQ(console.times_seen(kInputError), 0);
}

TEST_F(AllocationEditorTest, PercentagesThatMissOneHundredAreTypedAgain) {
    AllocationRecord existing;
    // Both states are valid in the file, so the refusal can come just from what is typed below.
    existing.regime_percent[1] = {{100, 0, 0, 0}};
    existing.regime_percent[2] = {{100, 0, 0, 0}};
    formats::save_allocation(folder / "OLD.ST1", existing, ModelKind::simple);
    choose_list();
    console.key(ui::kReturn);                 // OLD.ST1
    console.key(ui::kDown).key(ui::kReturn);  // "State AIDS"
    // A letter picks its menu item at once, without Return.
    console.key('D');
    type_percentages(console, {"50", "30", "10", "5"});
    // Two keys choose the list, one the file, two the state and one the drugs. The drug screen
    // then takes 12: Up, seven digits, three Ctrl-Rights and F10. That makes keys 0 to 17, so the
    // error box reads key 18.
    const std::size_t refused_at = 18;  // the reads of the 18 keys before
    console.key(' ');
    const std::size_t again_at = 19;
    // The screen opens again on its first field, so Up reaches regime 1's percentage and Ctrl-Left
    // wraps round to regime 4, where 10 replaces the 5 and brings the total to 100.
    console.key(ui::kUp).key(ui::kCtrlLeft).type("10").key(ui::kF10);
    console.key('Q');                         // "Quit to previous menu"
    // The state menu comes back on State AIDS, item 2, so one Down reaches the save.
    console.key(ui::kDown).key(ui::kReturn);  // "Save changes and quit"
    run_editor(ModelKind::simple);

    const ui::Screen& refused = console.seen_at_read(refused_at);
    EXPECT_EQ(refused.text(25, 5, static_cast<int>(kInputError.size())), kInputError);
    EXPECT_EQ(refused.cell(25, 5).colour, (ui::TextColour{ui::kWhite, ui::kRed}));
    // The double-line corners of the error box, at its top left and bottom right.
    EXPECT_EQ(refused.text(10, 5, 1), "\xC9");
    EXPECT_EQ(refused.text(70, 11, 1), "\xBC");
    EXPECT_EQ(refused.text(15, 7, 50), "The four percentages of patients on the different ");
    EXPECT_EQ(refused.text(15, 8, 36), "drug regimes must all add up to 100.");
    EXPECT_EQ(refused.text(23, 10, 35), "PRESS ANY KEY AND INPUT DATA AGAIN.");
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{{800, 150}, {600, 100}}));

    const ui::Screen& again = console.seen_at_read(again_at);
    EXPECT_EQ(console.times_seen(kInputError), 1);
    // The four percentages survive the refusal, so the user can correct one without typing the
    // others again.
    EXPECT_EQ(again.text(45, 19, 3), "50 ");
    EXPECT_EQ(again.text(55, 19, 3), "30 ");
    EXPECT_EQ(again.text(65, 19, 3), "10 ");
    EXPECT_EQ(again.text(75, 19, 3), "5  ");

    AllocationRecord expected = existing;
    // State 1 and the amounts must come through the load and the save unchanged.
    expected.regime_percent[2] = {{50, 30, 10, 10}};
    EXPECT_EQ(formats::load_allocation(folder / "OLD.ST1", ModelKind::simple), expected);
}

TEST_F(AllocationEditorTest, TheMenusAfterAStateScreenKeepNoneOfItsFrame) {
    // The file functions take a record whose percentages total 0. The drug screen asks for 100,
    // and this script does not open it.
    formats::save_allocation(folder / "KEEP.ST2", AllocationRecord{}, ModelKind::who);
    choose_list();
    console.key(ui::kReturn);
    console.key(ui::kReturn);        // "State HIV+"
    console.key('P').key(ui::kF10);  // the personnel screen, then its menu again
    console.key('Q');                // the state menu
    for (int i = 0; i < 7; ++i) {
        // From State HIV+, item 1, seven Downs reach item 8.
        console.key(ui::kDown);  // to "Quit without saving"
    }
    console.key(ui::kReturn);
    run_editor();
    // Both menus show after a screen framed from column 1 to 80.
    const std::size_t state_menu_at = console.reads() - 8;
    // 15 keys are read, numbered 0 to 14. The last 8 are the seven Downs and Return, so the state
    // menu is back at read 7, and the Q just before it was read on the resources menu.
    const std::size_t resource_menu_at = state_menu_at - 1;
    // Asserted first, since a wrong read number would test the edges of some other screen.
    ASSERT_NE(console.seen_at_read(resource_menu_at).row_text(3).find("State HIV+"),
              std::string::npos);
    ASSERT_NE(console.seen_at_read(state_menu_at).row_text(3).find("Please select the state"),
              std::string::npos);
    for (const std::size_t at : {resource_menu_at, state_menu_at}) {
        const ui::Screen& menu = console.seen_at_read(at);
        for (int row = 1; row <= 25; ++row) {
            SCOPED_TRACE(row);
            // An entry screen's frame runs down columns 1 and 80, where neither menu writes, so
            // anything found there was left behind.
            EXPECT_EQ(menu.text(1, row, 1), " ");
            EXPECT_EQ(menu.text(80, row, 1), " ");
        }
    }
}

TEST_F(AllocationEditorTest, QuitWithoutSavingLeavesTheFileAsItWas) {
    AllocationRecord existing;
    existing.monthly_amount[2][1][4] = 7.25L;
    existing.regime_percent[2] = {{40, 60, 0, 0}};
    formats::save_allocation(folder / "KEEP.ST2", existing, ModelKind::who);
    const formats::Bytes before = formats::read_whole_file(folder / "KEEP.ST2");
    choose_list();
    console.key(ui::kReturn);
    console.key(ui::kReturn);                   // "State HIV+"
    // Both amounts reach the record in memory, so the session has real edits to drop.
    console.key('P').type("99").key(ui::kF10);  // personnel
    console.key('F').type("5").key(ui::kF10);   // facilities
    console.key('Q');
    for (int i = 0; i < 7; ++i) {
        console.key(ui::kDown);  // to "Quit without saving"
    }
    console.key(ui::kReturn);
    run_editor();
    // Compared as bytes, so a rewrite with a different layout but equal values would show as well.
    EXPECT_EQ(formats::read_whole_file(folder / "KEEP.ST2"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / ""),
                            std::filesystem::directory_iterator()),
              2)
        << "the list and the allocation, nothing else";
}

TEST_F(AllocationEditorTest, ASaveThatFailsKeepsTheEditsAndReturnsToTheStateMenu) {
    // A folder stands where the new allocation would go, so it cannot be written.
    std::filesystem::create_directories(folder / "BLOCKED.ST1" / "inside");
    choose_list();
    console.type("BLOCKED").key(ui::kReturn);  // no allocation yet: the name is asked at once
    for (int state = 1; state <= 2; ++state) {
        // The 4 goes to the first personnel entry; the second F10 leaves the facilities at 0.
        console.type("4").key(ui::kF10).key(ui::kF10);   // personnel, facilities
        console.key(ui::kUp).type("100").key(ui::kF10);  // drugs
    }
    // From item 1 two Downs reach item 3, the save in a model of two states. The space answers the
    // error box.
    console.keys({ui::kDown, ui::kDown, ui::kReturn}).key(' ');  // save: refused
    // The menu comes back on the save item, so two Ups return to State HIV+.
    console.keys({ui::kUp, ui::kUp, ui::kReturn}).key('P');      // State HIV+, personnel
    // Leaves by item 4, three Downs from item 1, since another save would be refused again.
    console.key(ui::kF10).key('Q').keys({ui::kDown, ui::kDown, ui::kDown, ui::kReturn});
    run_editor(ModelKind::simple);
    const std::size_t error_at = console.first_read_showing("*** F I L E   E R R O R ***");
    // The screen after the box is looked at next, so there must be a read beyond it.
    ASSERT_LT(error_at + 1, console.reads());
    EXPECT_NE(console.seen_at_read(error_at).dump().find("it is a folder, not a file"),
              std::string::npos);
    EXPECT_NE(console.seen_at_read(error_at + 1)
                  .row_text(3)
                  .find("Please select the state for which you wish to allocate resources."),
              std::string::npos);
    // The personnel screen of State HIV+ opened after the refusal, read by its F10.
    const ui::Screen& personnel = console.seen_at_read(console.reads() - 6);
    // The last six keys are F10, Q, three Downs and Return, which is how reads() - 6 comes to be
    // the F10.
    EXPECT_EQ(personnel.text(55, 4, 15), "Hours per month");
    EXPECT_EQ(personnel.text(60, 6, 6), "4.00  ") << "the edit kept";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / ""),
                            std::filesystem::directory_iterator()),
              2)
        << "the list and the folder, no temporary left";
}

TEST_F(AllocationEditorTest, WithoutAListTheEditorSaysSoAndEnds) {
    std::filesystem::remove(folder / "LIST.RES");
    // One key for the notice and one for the error. The picker reads none, as it has no list to
    // offer.
    console.key(' ').key(' ');
    run_editor();
    const ui::Screen& notice = console.seen_at_read(0);
    EXPECT_EQ(notice.text(7, 10, 67),
              "In order to allocate the resources required in each state, you must");
    EXPECT_EQ(notice.cell(7, 10).colour, (ui::TextColour{ui::kWhite, ui::kBlue}));
    EXPECT_EQ(notice.text(20, 20, 25), "Press any key to continue");
    const ui::Screen& error = console.seen_at_read(1);
    const std::string no_list = "ERROR: No List file has been created. Please select this option ";
    EXPECT_EQ(error.text(7, 20, static_cast<int>(no_list.size())), no_list);
    EXPECT_EQ(error.text(7, 21, 28), "from the Resource File Menu.");
    EXPECT_EQ(error.text(30, 23, 25), "Press any key to continue");

    // Esc at the list picker or at the new name ends the editor too, writing nothing.
    formats::save_resource_table(folder / "LIST.RES", resources);
    // The first script leaves at the list picker. The second takes the list and leaves at the
    // name, which is asked for at once because no .ST2 file exists.
    for (const std::vector<int>& keys :
         {std::vector<int>{' ', ui::kEsc}, std::vector<int>{' ', ui::kReturn, ui::kEsc}}) {
        // A new console for each script, so that the reads of the run before do not count.
        console = ui::ScriptedConsole(screen);
        for (int key : keys) {
            console.key(key);
        }
        run_editor();
    }
    EXPECT_EQ(files.list("*.st2").size(), 0u);
}

TEST_F(AllocationEditorTest, TheAmountAndDrugScreensAreLaidOut) {
    formats::save_allocation(folder / "SHOW.ST2", AllocationRecord{}, ModelKind::who);
    choose_list();
    console.key(ui::kReturn);
    // The notice and the two pickers read keys 0 to 2.
    const std::size_t states_at = 3;
    // From item 1 four Downs, keys 3 to 6, reach item 5. Return is key 7, so the resources menu
    // reads key 8.
    for (int i = 0; i < 4; ++i) {
        console.key(ui::kDown);
    }
    console.key(ui::kReturn);  // "State AIDS: in remission"
    const std::size_t resources_menu_at = 8;
    console.key('P');
    const std::size_t personnel_at = 9;
    console.key(ui::kF1);
    const std::size_t help_at = 10;
    console.key(' ');
    // Two Downs from the first field stand on entry 3, which takes an amount like the others
    // although its name is empty.
    console.key(ui::kDown).key(ui::kDown).type("3").key(ui::kF10);  // the empty entry 3
    console.key('F');
    const std::size_t facilities_at = 16;
    console.key(ui::kF10).key('D');
    const std::size_t drugs_at = 18;
    console.key(ui::kUp);
    const std::size_t percent_at = 19;
    // Needed even in a test of the layout: with a total of 0, F10 would open the error box and the
    // keys after it would go astray.
    console.type("100").key(ui::kF10);
    console.key('Q');
    for (int i = 0; i < 6; ++i) {
        // From item 5 the Ups pass 4, 3, 2 and 1, wrap to 8 and stop on 7, the save.
        console.key(ui::kUp);  // back round to "Save changes and quit"
    }
    console.key(ui::kReturn);
    run_editor();

    {
        SCOPED_TRACE("the state menu and the resources menu");
        const ui::Screen& states = console.seen_at_read(states_at);
        // find counts from 0, so 7 means column 8, where a heading of 65 characters centred in 80
        // begins.
        EXPECT_EQ(states.row_text(3).find("Please select the state for which you wish to allocate"),
                  7u);
        EXPECT_EQ(states.text(21, 22, 40), "Use arrow keys (\x18,\x19) to select menu item");
        for (const char* item : {"State HIV+", "State AIDS: in remission", "State Terminal AIDS",
                                 "Save changes and quit", "Quit without saving"}) {
            EXPECT_NE(states.dump().find(item), std::string::npos) << item;
        }
        EXPECT_NE(console.seen_at_read(resources_menu_at).dump().find("Quit to previous menu"),
                  std::string::npos);
    }

    {
        SCOPED_TRACE("the personnel screen");
        const ui::Screen& personnel = console.seen_at_read(personnel_at);
        const std::string title = "  ***  State AIDS: in remission  ***  ";
        // Columns count from 1, hence the + 1: a title of 38 characters starts at column 22.
        const int title_col = (80 - static_cast<int>(title.size())) / 2 + 1;
        EXPECT_EQ(personnel.text(title_col, 2, static_cast<int>(title.size())), title);
        EXPECT_EQ(personnel.cell(title_col, 2).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
        EXPECT_EQ(personnel.text(1, 1, 1), "\xC9");
        EXPECT_EQ(personnel.cell(1, 1).colour.fg, ui::kLightCyan);
        EXPECT_EQ(personnel.text(6, 1, 13), " F1 for Help ");
        EXPECT_EQ(personnel.text(60, 1, 17), " F10 to Continue ");
        EXPECT_EQ(personnel.text(6, 4, 9), "Personnel");
        EXPECT_EQ(personnel.text(55, 4, 15), "Hours per month");
        EXPECT_EQ(personnel.cell(55, 4).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
        EXPECT_EQ(personnel.text(5, 6, 16), " 1.   Resource 1");
        EXPECT_EQ(personnel.text(5, 8, 16), " 3.             ")
            << "an empty entry: the label alone";
        EXPECT_EQ(personnel.text(5, 15, 16), "10.  Resource 10");
        EXPECT_EQ(personnel.text(8, 21, 1), "\xDA");
        EXPECT_EQ(personnel.text(72, 23, 1), "\xD9");
        const std::string amount_message =
            "  Please enter the amount of each resource used per month  ";
        // The message box runs from column 8 to 72, which is 65 columns, so the 59 characters of
        // the message start at column 11.
        const int message_col = 8 + (65 - static_cast<int>(amount_message.size())) / 2;
        EXPECT_EQ(personnel.text(message_col, 22, static_cast<int>(amount_message.size())),
                  amount_message);
        EXPECT_EQ(personnel.cell(message_col, 22).colour, (ui::TextColour{ui::kWhite, ui::kRed}));
        EXPECT_NE(personnel.row_text(25).find(
                      " Press <ret> or arrow keys (\x18,\x19) to move between fields "),
                  std::string::npos);
        EXPECT_EQ(personnel.cell(1, 25).colour, (ui::TextColour{ui::kYellow, ui::kMagenta}));
        // The cursor waits on the row of entry 1, whose amount field starts at column 60.
        EXPECT_EQ(personnel.cursor_row(), 6);
        EXPECT_GE(personnel.cursor_col(), 60);
    }

    {
        SCOPED_TRACE("the help window");
        const ui::Screen& help = console.seen_at_read(help_at);
        EXPECT_EQ(help.text(15, 5, 1), "\xC9");
        EXPECT_EQ(help.text(65, 20, 1), "\xBC");
        EXPECT_EQ(help.text(36, 5, 9), " H E L P ");
        EXPECT_EQ(help.text(26, 12, 28), "Just imagine there is help!!");
        EXPECT_EQ(help.cell(26, 12).colour, (ui::TextColour{ui::kWhite, ui::kMagenta}));
    }

    {
        SCOPED_TRACE("the facilities screen");
        const ui::Screen& facilities = console.seen_at_read(facilities_at);
        EXPECT_EQ(facilities.text(6, 4, 16), "Name of facility");
        EXPECT_EQ(facilities.text(55, 4, 18), "Sessions per month");
        // The labels restart at 1 for each kind while the list runs on, so the first facility is
        // entry 11 and, on the drug screen, the first drug is entry 21.
        EXPECT_EQ(facilities.text(5, 6, 17), " 1.   Resource 11");
    }

    {
        SCOPED_TRACE("the drug screen and its percentage field");
        const ui::Screen& drugs = console.seen_at_read(drugs_at);
        EXPECT_EQ(drugs.text(6, 4, 12), "Name of Drug");
        EXPECT_EQ(drugs.text(55, 4, 11), "Drug Regime");
        // The regimes stand ten columns apart, at 45, 55, 65 and 75, and the fields below them
        // share these columns.
        EXPECT_EQ(drugs.text(45, 5, 31), "1         2         3         4");
        EXPECT_EQ(drugs.text(5, 6, 73), std::string(73, '-'));
        EXPECT_EQ(drugs.text(5, 17, 73), std::string(73, '-'));
        EXPECT_EQ(drugs.text(5, 7, 16), " 1.  Resource 21");
        EXPECT_EQ(drugs.text(5, 16, 15), "10. Resource 30");
        EXPECT_EQ(drugs.text(8, 18, 25), "Percentage of patients in");
        EXPECT_EQ(drugs.text(8, 19, 27), "this state on this regime:-");
        // Opposite corners of the inclusion fields: drug 1 in regime 1, then drug 10 in regime 4.
        EXPECT_EQ(drugs.text(45, 7, 1), "0");
        EXPECT_EQ(drugs.text(75, 16, 1), "0");
        const std::string include_message =
            " Please type \"1\" if drug is included in this regime, \"0\" if not ";
        EXPECT_EQ(drugs.text(10, 22, static_cast<int>(include_message.size())), include_message);
        EXPECT_NE(
            drugs.row_text(25).find(" Press <ret> or arrow keys (\x18,\x19, Ctrl\x1A,Ctrl\x1B)"
                                    " to move between fields "),
            std::string::npos);
        // A single Up separates this screen from the last, so the message depends on the kind of
        // field the cursor is in.
        const ui::Screen& percent = console.seen_at_read(percent_at);
        const std::string percent_message =
            " Please give the percentage of patients who are on this drug regime ";
        EXPECT_EQ(percent.text(8, 22, static_cast<int>(percent_message.size())), percent_message);
        EXPECT_EQ(percent.cursor_row(), 19);
    }

    {
        SCOPED_TRACE("the saved allocation");
        AllocationRecord expected;
        // Indexed by state, kind and entry, the first kind being personnel.
        expected.monthly_amount[5][0][3] = 3;
        expected.regime_percent[5] = {{100, 0, 0, 0}};
        EXPECT_EQ(formats::load_allocation(folder / "SHOW.ST2", ModelKind::who), expected);
    }
}

TEST_F(AllocationEditorTest, TheDrugScreenMovesAlongColumnsAndRows) {
    // Up and Down go round a regime column through the percentage row; the Ctrl arrows go
    // round a row.
    choose_list();
    console.type("MOVES").key(ui::kReturn);
    console.key(ui::kF10).key(ui::kF10);   // state 1: personnel, facilities
    console.key(ui::kCtrlLeft).type("1");  // drug 1, regime 4
    // Two Downs stay in regime 4's column and reach drug 3; Ctrl-Right then wraps to regime 1 on
    // the same row.
    console.key(ui::kDown).key(ui::kDown).key(ui::kCtrlRight).type("1");  // drug 3, regime 1
    // The Ups pass drugs 2 and 1, and the third wraps from the top of the column to the percentage
    // row.
    console.key(ui::kUp).key(ui::kUp).key(ui::kUp).type("100");           // percent 1
    // Return moves as Down does, here from the percentage row round to the top.
    console.key(ui::kReturn).type("1");  // back to drug 1, regime 1
    console.key(ui::kF10);
    console.key(ui::kF10).key(ui::kF10);  // state 2: personnel, facilities
    // The other three percentages are still 0, so 100 alone completes the state.
    type_percentages(console, {"100"});
    console.key(ui::kDown).key(ui::kDown).key(ui::kReturn);
    run_editor(ModelKind::simple);

    AllocationRecord expected;
    // Indexed by state, regime and drug.
    expected.regime_includes[1][4][1] = 1;
    expected.regime_includes[1][1][3] = 1;
    expected.regime_includes[1][1][1] = 1;
    expected.regime_percent[1] = {{100, 0, 0, 0}};
    expected.regime_percent[2] = {{100, 0, 0, 0}};
    EXPECT_EQ(formats::load_allocation(folder / "MOVES.ST1", ModelKind::simple), expected);
}

/// Whether every cell of the screen is in black, greys or white.
bool black_and_white(const ui::Screen& screen) {
    auto grey = [](int colour) {
        return colour == ui::kBlack || colour == ui::kLightGray || colour == ui::kDarkGray ||
               colour == ui::kWhite;
    };
    for (const ui::Cell& cell : screen.cells()) {
        // Text and background are both tested, so a blank cell on a coloured ground fails too.
        if (!grey(cell.colour.fg) || !grey(cell.colour.bg)) {
            return false;
        }
    }
    return true;
}

TEST_F(AllocationEditorTest, AMonochromeDisplayGetsBlackAndWhiteScreens) {
    AllocationRecord existing;
    existing.regime_percent[1] = {{100, 0, 0, 0}};
    formats::save_allocation(folder / "OLD.ST1", existing, ModelKind::simple);
    // Set before the run, because the editor asks the console about it when it picks the colours
    // of a screen.
    console.set_monochrome(true);
    choose_list();
    console.key(ui::kReturn).key(ui::kReturn).key('P');
    console.key(ui::kF1).key(' ').key(ui::kF10).key('D');
    // 50 replaces the stored 100, so F10 is refused and the space closes the error box. Typing 100
    // on the next line lets the screen close.
    console.key(ui::kUp).type("50").key(ui::kF10).key(' ');
    console.key(ui::kUp).type("100").key(ui::kF10).key('Q');
    console.keys({ui::kDown, ui::kDown, ui::kDown, ui::kReturn});  // "Quit without saving"
    run_editor(ModelKind::simple);

    struct Seen {
        std::size_t read;
        const char* what;
        const char* shows;
    };
    // Keys 0 to 4 go to the notice, the two pickers, the state menu and the P, so the personnel
    // screen reads key 5 and the help key 6. F10 and D are 7 and 8, and the drug screen opens for
    // key 9. Up, 50 and F10 take 9 to 12, which leaves 13 for the error box.
    const Seen seen[] = {{0, "the first page", "you must select the correct List file."},
                         {5, "the personnel screen", "Hours per month"},
                         {6, "the help", "Just imagine there is help!!"},
                         {9, "the drug screen", "Drug Regime"},
                         {13, "the input error", "I N P U T   E R R O R"}};
    for (const Seen& s : seen) {
        const ui::Screen& screen = console.seen_at_read(s.read);
        // The expected text is looked for as well, so that a wrong read number cannot pass on some
        // other grey screen.
        EXPECT_NE(screen.dump().find(s.shows), std::string::npos) << s.what;
        EXPECT_TRUE(black_and_white(screen)) << s.what << "\n" << screen.dump();
    }
}

TEST_F(AllocationEditorTest, TheCdcStateMenuFitsBetweenItsHeadingAndFooter) {
    formats::save_allocation(folder / "CDC.ST3", AllocationRecord{}, ModelKind::cdc);
    choose_list();
    console.key(ui::kReturn).key(ui::kUp).key(ui::kReturn);  // up round to "Quit without saving"
    run_editor(ModelKind::cdc);
    // The notice and the two pickers read keys 0 to 2, so the state menu is up at read 3.
    const ui::Screen& menu = console.seen_at_read(3);
    int first = 0;
    int last = 0;
    for (int row = 1; row <= ui::kRows; ++row) {
        const std::string text = menu.row_text(row);
        // The space after II keeps State III from matching, and the row is held once it is found.
        first = first == 0 && text.find("State II ") != std::string::npos ? row : first;
        last = text.find("Quit without saving") != std::string::npos ? row : last;
    }
    // The heading is on row 3 and the footer on row 22. A label that is not found leaves a 0,
    // which fails here or in the difference below.
    EXPECT_GT(first, 3);
    EXPECT_LT(last, 22);
    EXPECT_EQ(last - first, 13) << "12 states and the two ways out";
    EXPECT_NE(menu.dump().find("State IV C1 plus D: in acute illness"), std::string::npos);
}

}  // namespace
}  // namespace costing
