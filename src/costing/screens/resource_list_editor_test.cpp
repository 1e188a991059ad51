/*
 * Runs the resource list editor from scripted keys against a temporary folder, then checks the
 * screens it showed, the tones it played and the bytes it left on disk. A test queues its keys
 * first, calls `run_editor`, and then looks back at the recorded screens by read number: read n is
 * the screen shown when key n, counted from 0, was asked for. Adding or removing a key in a script
 * therefore shifts the read numbers used below it. Files are compared as raw bytes where the
 * layout matters, and as loaded tables where just the entries do.
 */
#include "costing/screens/resource_list_editor.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "formats/file_io.h"
#include "formats/real6.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace costing {
namespace {

using formats::ResourceCategory;
using formats::ResourceTable;

// The colours expected of the category screen's title and column headings.
constexpr ui::TextColour kYellowOnBlue{ui::kYellow, ui::kBlue};

/// The row whose text holds `text`, 0 when none does.
int row_showing(const ui::Screen& screen, const std::string& text) {
    // Rows count from 1, which leaves 0 free to mean that the text was not found.
    for (int row = 1; row <= ui::kRows; ++row) {
        if (screen.row_text(row).find(text) != std::string::npos) {
            return row;
        }
    }
    return 0;
}

// Joins the shared screen, console, speaker and folder with a filled list that tests may alter
// before `save_existing` writes it.
class ResourceListEditorTest : public ::testing::Test, public testsupport::EditorFixture {
  protected:
    ResourceListEditorTest() {
        // Entry numbers in the names tell which category a row came from, and the halves are exact
        // in binary, so a cost survives the trip through a six-byte real and can be compared with
        // ==. Entry 11 costs 11.5 and shows as 11.50.
        for (int e = 1; e <= 30; ++e) {
            existing.entries[e] = {"Entry " + std::to_string(e), e + 0.5L};
        }
    }

    // Call this after the whole script is queued. The check on `keys_left` catches an editor that
    // ends early and leaves keys unread, which would make the later checks look at the wrong
    // screens.
    void run_editor() {
        ResourceEditor editor{screen, console, speaker, files, formats::ModelKind::who};
        edit_resource_list(editor);
        EXPECT_EQ(console.keys_left(), 0u);
    }

    /// Writes `existing` as LIST.RES, the one list the picker offers.
    formats::Bytes save_existing() {
        formats::save_resource_table(folder / "LIST.RES", existing);
        return formats::read_whole_file(folder / "LIST.RES");
    }

    // Counts folders as well as files, but just those directly in the folder, so a leftover
    // temporary file raises the number.
    std::size_t files_in_folder() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder / ""),
                          std::filesystem::directory_iterator()));
    }

    // In memory until `save_existing` is called; a test that skips that call starts with no list
    // on disk.
    ResourceTable existing;
};

TEST_F(ResourceListEditorTest, ANewListSavedAtOnceHoldsThirtyEmptyEntries) {
    // With no list on disk the name is asked at once; with one, Esc at the picker asks it.
    for (const bool with_existing_list : {false, true}) {
        SCOPED_TRACE(with_existing_list ? "Esc at the picker" : "no list yet");
        // A fresh console drops the first pass's script and its recorded reads.
        console = ui::ScriptedConsole(screen);
        if (with_existing_list) {
            save_existing();
            console.key(ui::kEsc);
        }
        // The letter S picks "Save changes and quit" by its initial, with no category opened
        // first.
        console.type("NEWLIST").key(ui::kReturn).key('S');
        run_editor();
        const formats::Bytes saved = formats::read_whole_file(folder / "NEWLIST.RES");
        // Thirty entries of 37 bytes make 1110: a length byte, 30 bytes of name and a six-byte
        // cost. An empty name and a zero cost are stored as zeros throughout.
        EXPECT_EQ(saved, formats::Bytes(1110, 0));
        // Removed so that the second pass has to write the file itself; otherwise the bytes of the
        // first pass could satisfy the check.
        std::filesystem::remove(folder / "NEWLIST.RES");
    }
}

TEST_F(ResourceListEditorTest, QuitWithoutSavingWritesNothing) {
    // The bytes are taken before the run, so that even a rewrite with altered content would show
    // up.
    const formats::Bytes before = save_existing();
    // An existing list edited in every category, and a new one given a name and edited.
    console.key(ui::kReturn);
    // P, F and D open the three categories from the menu, and F10 returns to it, so the edits of
    // all three are held in memory when Q drops them.
    console.key('P').type("Changed").key(ui::kF10);
    console.key('F').type("Changed").key(ui::kF10);
    console.key('D').type("Changed").key(ui::kF10);
    console.key('Q');
    run_editor();
    EXPECT_EQ(formats::read_whole_file(folder / "LIST.RES"), before);

    console = ui::ScriptedConsole(screen);
    // Esc leaves the picker for the name prompt, since LIST.RES exists and would otherwise be
    // offered.
    console.key(ui::kEsc).type("OTHER").key(ui::kReturn);
    console.key('P').type("New").key(ui::kF10).key('Q');
    run_editor();
    EXPECT_EQ(files_in_folder(), 1u) << "no new file, no temporary left";
    EXPECT_EQ(formats::read_whole_file(folder / "LIST.RES"), before);
}

TEST_F(ResourceListEditorTest, ASaveThatFailsKeepsTheEditsAndReturnsToTheMenu) {
    save_existing();
    // A folder stands where the new list would go, so it cannot be written.
    std::filesystem::create_directories(folder / "BLOCKED.RES" / "inside");
    console.key(ui::kEsc).type("BLOCKED").key(ui::kReturn);
    console.key('P').type("Kept").key(ui::kF10);
    // S meets the error, and the space closes its message.
    console.key('S').key(' ');
    // Opening the category once more puts the typed name back on the screen, where the check below
    // can read it.
    console.key('P').key(ui::kF10).key('Q');
    run_editor();
    const std::size_t error_at = console.first_read_showing("*** F I L E   E R R O R ***");
    // Guards the two later reads: without it, an error that was not shown, or came too late, would
    // index past the recorded screens.
    ASSERT_LT(error_at + 2, console.reads());
    EXPECT_NE(row_showing(console.seen_at_read(error_at), "it is a folder, not a file"), 0);
    // One error sounds as two tones, so this also proves that the failure was announced once.
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{{800, 150}, {600, 100}}));
    EXPECT_EQ(row_showing(console.seen_at_read(error_at + 1), "Resource List File Menu"), 3);
    // Column 9 of row 6 is where the first entry's name begins; the trailing blank shows that
    // nothing of a longer text follows "Kept".
    EXPECT_EQ(console.seen_at_read(error_at + 2).text(9, 6, 5), "Kept ") << "the edit kept";
    EXPECT_TRUE(std::filesystem::is_directory(folder / "BLOCKED.RES"));
    EXPECT_EQ(files_in_folder(), 2u) << "the old list and the folder, no temporary left";
}

TEST_F(ResourceListEditorTest, TheMenuAfterACategoryScreenKeepsNoneOfItsFrame) {
    save_existing();
    console.key(ui::kReturn).key('P').key(ui::kF10).key('Q');
    run_editor();
    // The menu's last showing follows the personnel screen, framed from column 1 to 80.
    const ui::Screen& menu = console.seen_at_read(console.reads() - 1);
    // Settles first that this is the menu, because a wholly blank screen would pass the loop
    // below.
    ASSERT_NE(menu.row_text(3).find("Resource List File Menu"), std::string::npos);
    for (int row = 1; row <= 25; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(menu.text(1, row, 1), " ");
        EXPECT_EQ(menu.text(80, row, 1), " ");
    }
}

// Row r of the facilities screen edits entry 10 + r, so two Downs from row 1 reach entry 13.
// Typing in a field just entered replaces its old text, which is why "Entry 13" leaves no trace.
// Comparing the whole table proves that the other 29 entries are unchanged.
TEST_F(ResourceListEditorTest, FacilityRowThreeChangesEntryThirteenOnly) {
    save_existing();
    console.key(ui::kReturn).key('F');
    console.key(ui::kDown).key(ui::kDown).type("Day clinic").key(ui::kCtrlRight).type("12.5");
    console.key(ui::kF10).key('S');
    run_editor();
    ResourceTable expected = existing;
    expected.entries[13] = {"Day clinic", 12.5L};
    EXPECT_EQ(formats::load_resource_table(folder / "LIST.RES"), expected);
}

TEST_F(ResourceListEditorTest, CostsUpTo999Point99AreTaken) {
    console.type("LIMITS").key(ui::kReturn).key('D');
    console.key(ui::kCtrlRight).type("1000").key(ui::kReturn);
    const std::size_t refused_at = 14;  // the reads of the 14 keys before
    console.key(' ');                   // closes the refusal; the cursor stays on the cost
    // Typing after the refusal starts the field afresh, so the 1000 does not have to be erased.
    console.type("999.99").key(ui::kF10).key('S');
    run_editor();

    const ui::Screen& refused = console.seen_at_read(refused_at);
    EXPECT_NE(refused.dump().find("Please enter a number between 0.00 and 999.99"),
              std::string::npos)
        << refused.dump();
    EXPECT_EQ(speaker.tones.size(), 2u) << "the refusal's beep";
    const ResourceTable saved = formats::load_resource_table(folder / "LIMITS.RES");
    // 999.99 has no exact binary form, so the expected value goes through the same six-byte
    // rounding as the stored one.
    EXPECT_EQ(saved.entries[21].unit_cost, formats::to_real6(999.99L));
    for (int e = 1; e <= 30; ++e) {
        if (e != 21) {
            EXPECT_EQ(saved.entries[e], formats::ResourceEntry{}) << e;
        }
    }
}

// A cost of 1000.00 takes seven characters in a field of six, so it is shown as asterisks. The
// list still has to open, and typing over the field must replace the cost while the name beside it
// stays.
TEST_F(ResourceListEditorTest, AListThatACostingRefusesOpensToBePutRight) {
    existing.entries[21].unit_cost = 1000;  // beyond the field: the costing refuses the list
    save_existing();
    console.key(ui::kReturn).key('D');
    console.key(ui::kCtrlRight).type("999.99").key(ui::kF10).key('S');
    const std::size_t shown = 2;  // the reads of the picker and the menu
    run_editor();
    const ui::Screen& drugs = console.seen_at_read(shown);
    const int row = row_showing(drugs, "Entry 21");
    ASSERT_GT(row, 0) << drugs.dump();
    EXPECT_NE(drugs.row_text(row).find("******"), std::string::npos) << drugs.row_text(row);
    ResourceTable expected = existing;
    expected.entries[21].unit_cost = formats::to_real6(999.99L);
    EXPECT_EQ(formats::load_resource_table(folder / "LIST.RES"), expected);
}

TEST_F(ResourceListEditorTest, AThirtyCharacterNameIsStoredWhole) {
    const std::string name = "Community psychiatric nurse 30";
    // Guards the test's own data: a name of another length would not reach the limit of the field.
    ASSERT_EQ(name.size(), 30u);
    console.type("NAMES").key(ui::kReturn).key('P');
    console.type(name + "X").key(ui::kF10).key('S');  // a 31st character finds the field full
    run_editor();
    const formats::Bytes saved = formats::read_whole_file(folder / "NAMES.RES");
    ASSERT_EQ(saved.size(), 1110u);
    // The name is stored as a length byte followed by its characters, so a full name occupies
    // bytes 1 to 30.
    EXPECT_EQ(saved[0], 30);
    EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 31), name);
    EXPECT_EQ(formats::load_resource_table(folder / "NAMES.RES").entries[1].name, name);
}

TEST_F(ResourceListEditorTest, NamesTakeTheCodePagesLettersAndSigns) {
    // "Café £" as the terminal hands it on: e-acute and the pound sign, 130 and 156.
    console.type("NAMES").key(ui::kReturn).key('D');
    console.type("Caf").key(ui::typed_character(130)).type(" ");
    console.key(ui::typed_character(156)).key(ui::kF10).key('S');
    run_editor();
    const formats::Bytes saved = formats::read_whole_file(folder / "NAMES.RES");
    // Drug 1 is entry 21, with twenty entries of 37 bytes before it, so its length byte is at 740.
    const std::size_t drug_1 = 37 * 20;
    // Three letters, the e-acute, a space and the pound sign: one byte for a character, six in
    // all.
    EXPECT_EQ(saved.at(drug_1), 6);
    EXPECT_EQ(std::string(saved.begin() + drug_1 + 1, saved.begin() + drug_1 + 7),
              "Caf\x82 \x9C");
    EXPECT_TRUE(speaker.tones.empty()) << "nothing refused";
}

TEST_F(ResourceListEditorTest, TheMenuAndTheCategoryScreenAreLaidOut) {
    save_existing();
    // The picker and the menu read keys 0 and 1.
    console.key(ui::kReturn).key('F');
    // These names hold read numbers, which follow from the order of the keys: F is read 1, so the
    // form first shows at read 2.
    const std::size_t name_at = 2;
    console.key(ui::kCtrlRight);
    const std::size_t cost_at = 3;
    console.key(ui::kF10);
    const std::size_t menu_again_at = 4;
    console.key('Q');
    run_editor();

    {
        SCOPED_TRACE("the resource list menu");
        const ui::Screen& menu = console.seen_at_read(1);
        EXPECT_EQ(menu.text(29, 3, 23), "Resource List File Menu");
        EXPECT_EQ(menu.cell(29, 3).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));
        EXPECT_EQ(
            menu.text(4, 22, 73),
            "Use arrow keys (\x18,\x19) or type initial letter of option to select menu item");
        EXPECT_EQ(menu.cell(2, 1).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));
        EXPECT_NE(row_showing(menu, "Quit without saving"), 0);
    }

    {
        SCOPED_TRACE("the facilities screen at a name");
        const ui::Screen& form = console.seen_at_read(name_at);
        // The outer frame has double-line corners at column 1, row 1 and column 80, row 24.
        EXPECT_EQ(form.text(1, 1, 1), "\xC9");
        EXPECT_EQ(form.cell(1, 1).colour.fg, ui::kLightCyan);
        EXPECT_EQ(form.text(80, 24, 1), "\xBC");
        EXPECT_EQ(form.text(60, 1, 17), " F10 to Continue ");
        EXPECT_EQ(form.text(31, 2, 20), "Facilities available");
        EXPECT_EQ(form.cell(31, 2).colour, kYellowOnBlue);
        EXPECT_EQ(form.text(6, 4, 16), "Name of Facility");
        EXPECT_EQ(form.text(55, 4, 16), "Cost per session");
        EXPECT_EQ(form.cell(55, 4).colour, kYellowOnBlue);
        // The ten rows of the form are screen rows 6 to 15, numbered 1 to 10 whatever the
        // category, while the names beside them come from entries 11 to 20.
        EXPECT_EQ(form.text(5, 6, 3), " 1.");
        EXPECT_EQ(form.text(5, 15, 3), "10.");
        EXPECT_EQ(form.text(9, 6, 8), "Entry 11");
        EXPECT_EQ(form.text(9, 15, 8), "Entry 20");
        EXPECT_EQ(form.text(60, 6, 6), "11.50 ");
        // Opposite corners of the two inner boxes: the message box from (12,17) to (68,19) and the
        // keys box from (4,21) to (76,23).
        EXPECT_EQ(form.text(12, 17, 1), "\xDA");
        EXPECT_EQ(form.text(68, 19, 1), "\xD9");
        EXPECT_EQ(form.text(4, 21, 1), "\xDA");
        EXPECT_EQ(form.text(76, 23, 1), "\xD9");
        const std::string keys_line =
            " Press <ret> or arrow keys (\x18,\x19, Ctrl\x1A,Ctrl\x1B) to move between fields ";
        // The keys box leaves 71 columns inside, starting at column 5. The line has 69 characters,
        // so centring moves it by (71 - 69) / 2 = 1, to column 6.
        EXPECT_EQ(form.text(5 + (71 - static_cast<int>(keys_line.size())) / 2, 22,
                            static_cast<int>(keys_line.size())),
                  keys_line);
        EXPECT_NE(form.row_text(18).find("  Please enter the name of the resource  "),
                  std::string::npos);
        EXPECT_EQ(form.cursor_row(), 6);
        EXPECT_EQ(form.cursor_col(), 9 + 8) << "at the end of the name in hand";
    }

    {
        SCOPED_TRACE("the facilities screen at a cost");
        const ui::Screen& cost = console.seen_at_read(cost_at);
        // The message follows the field in hand: moving from the name to the cost changes its
        // text.
        EXPECT_NE(cost.row_text(18).find("  Please enter the cost of the resource in \x9C  "),
                  std::string::npos)
            << cost.row_text(18);
        EXPECT_EQ(cost.cursor_row(), 6);
        EXPECT_GE(cost.cursor_col(), 60);
        EXPECT_EQ(cost.text(12, 18, 1), "\xB3") << "the message keeps the box's frame";
    }

    {
        SCOPED_TRACE("the menu again");
        // The menu opens again on the item chosen last.
        const ui::Screen& again = console.seen_at_read(menu_again_at);
        const int facilities_row = row_showing(again, "Facilities");
        ASSERT_NE(facilities_row, 0);
        // `find` counts from 0 and screen columns from 1.
        const int col = static_cast<int>(again.row_text(facilities_row).find("Facilities")) + 1;
        EXPECT_EQ(again.cell(col, facilities_row).colour, (ui::TextColour{ui::kWhite, ui::kBlack}));
    }
}

TEST_F(ResourceListEditorTest, UpAndDownKeepToTheColumnAndWrap) {
    // From name 1: Up wraps to name 10; Ctrl-Right to cost 10; Down wraps to cost 1; Return
    // goes down to cost 2; Ctrl-Left back to name 2.
    console.type("MOVES").key(ui::kReturn).key('P');
    console.key(ui::kUp).type("Ten").key(ui::kCtrlRight).type("10").key(ui::kDown).type("1");
    console.key(ui::kReturn).type("2").key(ui::kCtrlLeft).type("Two").key(ui::kEsc).key('S');
    run_editor();
    // Esc keeps the typed values just as F10 does, and an entry may have a cost without a name, as
    // entry 1 shows. The default table supplies the untouched entries.
    ResourceTable expected;
    expected.entries[10] = {"Ten", 10};
    expected.entries[1] = {"", 1};
    expected.entries[2] = {"Two", 2};
    EXPECT_EQ(formats::load_resource_table(folder / "MOVES.RES"), expected);
}

TEST_F(ResourceListEditorTest, AMonochromeDisplayGetsABlackAndWhiteCategoryScreen) {
    console.set_monochrome(true);
    console.type("MONO").key(ui::kReturn).key('D').key(ui::kF10).key('Q');
    run_editor();
    // Four letters and Return are reads 0 to 4 and the menu is read 5.
    const ui::Screen& drugs = console.seen_at_read(6);  // after the name and the menu
    EXPECT_EQ(drugs.text(33, 2, 15), "Drugs available");
    // Both colours of a cell are checked, blanks included, so a coloured background with no text
    // on it fails too.
    for (const ui::Cell& cell : drugs.cells()) {
        for (const int colour : {cell.colour.fg, cell.colour.bg}) {
            ASSERT_TRUE(colour == ui::kBlack || colour == ui::kLightGray ||
                        colour == ui::kDarkGray || colour == ui::kWhite)
                << drugs.dump();
        }
    }
}

}  // namespace
}  // namespace costing
