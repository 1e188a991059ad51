/*
 * Plays scripted keys into the text viewer and checks the screens that were up at each key read.
 * The outputs are written so that a first mean is the record's position plus 0.25, which ties a
 * path through the menus to a place in the file. Table pages are recognised by their prompt,
 * collected in order and compared with the expected headings and means. The fixture's console goes
 * on counting reads when a test runs the viewer twice, so screens of the second run have higher
 * numbers. A script has to leave each menu it enters and use up its keys.
 */
#include "output/screens/data_menu.h"

#include <gtest/gtest.h>

#include "formats/cost_output.h"
#include "formats/text_lines.h"
#include "output/screens/output_menu.h"
#include "output_test_support.h"
#include "ui/keys.h"

namespace output {
namespace {

using formats::ModelKind;
using ui::kDown;
using ui::kEsc;
using ui::kReturn;

/// A table page as the user saw it: its two heading rows and the first mean, which tells
/// the record it came from.
struct SeenTable {
    // Trailing blanks are stripped from both lines, so a heading without a second line compares
    // equal to an empty string.
    std::string title_line_1;
    std::string title_line_2;
    std::string first_mean;
    bool operator==(const SeenTable&) const = default;
};

// GoogleTest prints the pages through this when two lists differ.
std::ostream& operator<<(std::ostream& out, const SeenTable& table) {
    return out << "{\"" << table.title_line_1 << "\", \"" << table.title_line_2 << "\", "
               << table.first_mean << "}";
}

class DataMenuTest : public OutputScreenTest {
  protected:
    void run(std::initializer_list<int> keys) {
        console.keys(keys);
        show_data_menu(context);
        // Keys left over mean that the viewer closed earlier than the script expected.
        EXPECT_EQ(console.keys_left(), 0u);
    }

    /// Every table page the user was shown, in order.
    std::vector<SeenTable> tables() const { return tables_on(console); }
    // Takes the console as an argument so that a test which makes a console for each case can use
    // it too.
    static std::vector<SeenTable> tables_on(const ui::ScriptedConsole& shown) {
        std::vector<SeenTable> seen;
        // A page waits for one key, so it is found once for each time it was shown; the same table
        // opened twice gives two entries.
        for (std::size_t i = 0; i < shown.reads(); ++i) {
            const ui::Screen& s = shown.seen_at_read(i);
            // The arguments are column, row and length. The prompt fills 25 columns from the left
            // edge of row 25, which tells a table page from a menu.
            if (s.text(1, 25, 25) == "Press any key to continue") {
                seen.push_back({rstrip(s.row_text(1)), rstrip(s.row_text(2)),
                                rstrip(s.text(1, 6, 14))});
            }
        }
        return seen;
    }
};

// Three keys give three reads: the data menu at 0, the state menu at 1 and the data menu again at
// 2, where the second Esc quits.
TEST_F(DataMenuTest, MenusOfAPatientStateOutput) {
    write_positioned_output(ModelKind::who, false);
    run({kReturn, kEsc, kEsc});
    const ui::Screen& data = console.seen_at_read(0);
    const std::string title = "Please select the output data you wish to see.";
    EXPECT_EQ(data.text(centred_col(title), 3, static_cast<int>(title.size())), title);
    const std::string help = output_menu_help_line();
    EXPECT_EQ(data.text(centred_col(help), 22, static_cast<int>(help.size())), help);
    // Opposite corners of the frame, which leaves columns 1 and 80 outside.
    EXPECT_EQ(data.cell(2, 1).ch, 201);
    EXPECT_EQ(data.cell(79, 25).ch, 188);
    EXPECT_EQ(data.cell(40, 3).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));
    // Without costs the menu has no cost entries, and the input information is offered although
    // the output is not a saved one.
    EXPECT_EQ(list_items(data), (std::vector<std::string>{"Patient numbers data",
                                                     "Display input information",
                                                     "Quit to Output menu"}));

    const ui::Screen& states = console.seen_at_read(1);
    const std::string state_title =
        "Please select the state for which you wish to see the patient numbers.";
    EXPECT_EQ(states.text(centred_col(state_title), 3, static_cast<int>(state_title.size())),
              state_title);
    EXPECT_EQ(states.text(centred_col(help), 22, static_cast<int>(help.size())), help);
    EXPECT_EQ(list_items(states), (std::vector<std::string>{
                                 "State HIV+", "State PGL", "State ARC", "State AIDS: acute",
                                 "State AIDS: remission", "State Terminal AIDS", "Deaths",
                                 "Quit to previous menu"}));
}

TEST_F(DataMenuTest, CostOutputItemsAndInputInformationOnlyWhenViewingASavedOne) {
    write_positioned_output(ModelKind::simple, true);
    const std::vector<std::string> costs = {"Patient numbers data",
                                            "Resource cost data (for each state)",
                                            "Total cost data (for each resource)",
                                            "Total cost of Personnel",
                                            "Total cost of Drugs",
                                            "Total cost of Facilities",
                                            "Total cost of all Resources"};
    // A single Esc is a single read, so this menu is read 0 and that of the second run read 1. The
    // entries are built anew on each call, which is how the changed flag takes effect.
    run({kEsc});
    std::vector<std::string> expected = costs;
    expected.push_back("Quit to Output menu");
    EXPECT_EQ(list_items(console.seen_at_read(0)), expected);

    viewing_saved_output = true;
    run({kEsc});
    // Goes in just before the quit item, which stays last.
    expected.insert(expected.end() - 1, "Display input information");
    EXPECT_EQ(list_items(console.seen_at_read(1)), expected);
}

TEST_F(DataMenuTest, StateTablePagesShowTheRecordOfTheStateAndTheCursorStaysOnIt) {
    write_positioned_output(ModelKind::cdc, false);
    // State III, then Return again on the same item, then "Deaths" by its letter.
    run({kReturn, kDown, kDown, kReturn, ' ', kReturn, ' ', 'D', ' ', kEsc, kEsc});
    EXPECT_EQ(tables(), (std::vector<SeenTable>{
                            {"    No of patients with PGL, averaged over 13-week periods", "",
                             "MEAN    2.25"},
                            {"    No of patients with PGL, averaged over 13-week periods", "",
                             "MEAN    2.25"},
                            {"    Cumulative no of deaths, averaged over 13-week periods", "",
                             "MEAN   12.25"},
                        }));
    // The table page itself: black on light grey, the TIME line in red, nothing but it.
    const ui::Screen* page = console.first_seen_with(1, 25, "Press any key to continue");
    // Stops the test when no such page was seen, since the pointer is used below.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(1, 5, 36), "TIME     1       2       3       4  ");
    EXPECT_EQ(page->cell(1, 5).colour, (ui::TextColour{ui::kRed, ui::kLightGray}));
    EXPECT_EQ(page->cell(1, 6).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));
    EXPECT_EQ(page->cell(80, 24).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));
    // Four intervals take one group of rows, 5 to 7, so the page is blank from row 8.
    EXPECT_EQ(page->row_text(8), std::string(80, ' '));
}

// The resources follow the patient series, ten each for Personnel, Facilities and Drugs; then come
// the state costs, ten records of hours and the totals. So the second drug of the CDC model is at
// 13 + 20 + 1 = 34, and the hours of its third personnel entry are at 13 + 30 + 12 + 2 = 57. In
// the first case four Downs reach item 5 and the next five reach item 6, because the data menu
// starts on item 1 again after a table.
TEST_F(DataMenuTest, CostTablesReadTheirPositions) {
    struct Case {
        const char* name;
        ModelKind model;
        std::vector<int> keys;
        std::vector<SeenTable> tables;
    };
    const std::string periods = "         (averaged over 13-week periods)";
    const Case cases[] = {
        {"Simple drugs total, listed before facilities",
         ModelKind::simple,
         {kDown, kDown, kDown, kDown, kReturn, ' ', kDown, kDown, kDown, kDown, kDown, kReturn,
          ' ', kEsc},
         {{"       Total Cost of Drugs for all patients", periods, "MEAN   47.25"},
          {"       Total Cost of Facilities for all patients", periods, "MEAN   46.25"}}},
        {"WHO fourth state cost",
         ModelKind::who,
         {kDown, kReturn, kDown, kDown, kDown, kReturn, ' ', kEsc, kEsc},
         {{"                   Total Cost of all Resources for Patients in",
           "State AIDS, acute (averaged over 13-week periods)", "MEAN   40.25"}}},
        {"CDC third personnel: cost, then hours",
         ModelKind::cdc,
         {kDown, kDown, kReturn, kReturn, kDown, kDown, kReturn, ' ', ' ', kEsc, kEsc, kEsc},
         {{"       Total Cost of NURSE for all patients", periods, "MEAN   15.25"},
          {"    Total Hours worked by NURSE for all patients", periods, "MEAN   57.25"}}},
        {"CDC second drug", ModelKind::cdc,
         {kDown, kDown, kReturn, kDown, kReturn, kDown, kReturn, ' ', kEsc, kEsc, kEsc},
         {{"       Total Cost of * for all patients", periods, "MEAN   34.25"}}},
    };
    output.resources.entry(formats::ResourceCategory::personnel, 3).name = "NURSE";
    // Such an entry can still be chosen here and its table shown, while the printout leaves it
    // out.
    output.resources.entry(formats::ResourceCategory::drugs, 2).name = "*";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_positioned_output(c.model, true);
        // A new console for each case keeps the pages of earlier cases out of the comparison.
        ui::ScriptedConsole keys(screen);
        for (int key : c.keys) {
            keys.key(key);
        }
        OutputContext on_keys = context_on(keys);
        show_data_menu(on_keys);
        EXPECT_EQ(keys.keys_left(), 0u);
        EXPECT_EQ(tables_on(keys), c.tables);
    }
}

// Reads 0 to 2 are made in the data menu, 3 to 5 in the category menu and 6 in the resource menu;
// three Escs then close the three levels.
TEST_F(DataMenuTest, CategoryAndResourceMenus) {
    write_positioned_output(ModelKind::simple, true);
    for (int k = 1; k <= 10; ++k) {
        // Slot 4 carries the mark in the middle of the list to check that it keeps its place and
        // CLINIC 5 stays item 5.
        output.resources.entry(formats::ResourceCategory::facilities, k).name =
            k == 4 ? "*" : "CLINIC " + std::to_string(k);
    }
    run({kDown, kDown, kReturn, kDown, kDown, kReturn, kEsc, kEsc, kEsc});
    const ui::Screen& categories = console.seen_at_read(3);
    const std::string title = "Please select the category of resources.";
    EXPECT_EQ(categories.text(centred_col(title), 3, static_cast<int>(title.size())), title);
    // Offset 2 and length 76 take columns 3 to 78, the part inside the frame.
    EXPECT_EQ(categories.row_text(22).substr(2, 76), std::string(76, ' '));  // no help line
    EXPECT_EQ(list_items(categories), (std::vector<std::string>{"Personnel", "Drugs", "Facilities",
                                                           "Quit to previous menu."}));

    const ui::Screen& facilities = console.seen_at_read(6);
    const std::string resource_title = "Please select the data you wish to see.";
    EXPECT_EQ(facilities.text(centred_col(resource_title), 3,
                              static_cast<int>(resource_title.size())),
              resource_title);
    // The category's name stands two rows above the top of the list, which eleven items put on row
    // 7.
    EXPECT_EQ(facilities.text(centred_col("Facilities"), 5, 10), "Facilities");
    const std::string help = output_menu_help_line();
    EXPECT_EQ(facilities.text(centred_col(help), 22, static_cast<int>(help.size())), help);
    std::vector<std::string> expected;
    for (int k = 1; k <= 10; ++k) {
        expected.push_back(k == 4 ? "*" : "CLINIC " + std::to_string(k));
    }
    expected.push_back("Quit to previous menu");
    EXPECT_EQ(list_items(facilities), expected);
}

// Each run takes four reads, so the information page is read 2 in the first run and 4 + 2 = 6 in
// the second.
TEST_F(DataMenuTest, InputInformationOfTheOutputOnShow) {
    write_positioned_output(ModelKind::who, false);
    run({kDown, kReturn, ' ', kEsc});
    EXPECT_TRUE(shows(console.seen_at_read(2), 10, 6, "Natural History file     :- LONDON.AD2"));

    // Once the output counts as saved, the same menu item shows the link text instead of the run's
    // settings, so the file and its path must be in place before the second run.
    output_saved = true;
    formats::save_text_lines(path("RUN1.LN2"), std::vector<std::string>{"THE LINK TEXT"});
    output.simulation_link_text = path("RUN1.LN2");
    run({kDown, kReturn, ' ', kEsc});
    EXPECT_TRUE(shows(console.seen_at_read(6), 3, 3, "THE LINK TEXT"));
}

}  // namespace
}  // namespace output
