/*
 * Drives the model data menu, the walk through a new CDC category and the transition time help
 * with scripted keys. Keys are queued before the call that reads them, and the console keeps the
 * screen as it stood at each read, counted from 0. The checks then look at those kept screens,
 * since a window may be gone again by the time the call returns.
 */
#include "naturalhistory/screens/model_data_menu.h"

#include <string>

#include <gtest/gtest.h>

#include "naturalhistory/screens/editor_help_screens.h"
#include "naturalhistory/screens/model_screen_test_support.h"
#include "naturalhistory/screens/natural_history_editor.h"
#include "ui/keys.h"

namespace naturalhistory {
namespace {

using formats::ModelKind;
using testing::kAnyKey;
using testing::ModelScreenFixture;

TEST(ModelDataMenu, ShowsTheModelsItemsAndReturnsTheCodeChosen) {
    const struct {
        ModelKind model;
        const char* title;
        const char* last_action;
        int quit;
    } cases[] = {
        {ModelKind::simple, "*** Simple Model Data Menu ***", "Durations spent in each state", 2},
        {ModelKind::who, "*** WHO Model Data Menu ***", "AIDS : acute/remissions", 4},
        {ModelKind::cdc, "*** CDC Model Data Menu ***", "From ARC to death : durations", 8},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        ModelScreenFixture f(k.model);
        auto c = f.context();
        // Return takes the highlighted item, which is the code given; a digit picks its
        // item; Esc is the quit item.
        f.console.key(ui::kReturn);
        // With CDC this starts on item 7 of 8, so Return must give 7 back.
        EXPECT_EQ(model_data_menu(c, k.quit - 1), k.quit - 1);
        f.console.key('1');
        EXPECT_EQ(model_data_menu(c, k.quit - 1), 1);
        f.console.key(ui::kEsc);
        EXPECT_EQ(model_data_menu(c, 1), k.quit);

        // Read 0 belongs to the first of the three menus run above.
        const ui::Screen& s = f.console.seen_at_read(0);
        EXPECT_NE(s.row_text(4).find(k.title), std::string::npos);
        // The fixture selects patient group 2 and age group 3, which are these two names.
        EXPECT_NE(s.row_text(6).find(" Patient group:  Drug users      Age group:  Old"),
                  std::string::npos);
        EXPECT_NE(s.row_text(22).find(
                      "Use arrow keys (\x18\x19) or type option number to select menu item"),
                  std::string::npos);
        // Opposite corners of the double frame, in code page 437, show that it spans columns 2 to
        // 79 and rows 1 to 25.
        EXPECT_EQ(s.text(2, 1, 1), "\xC9");
        EXPECT_EQ(s.text(79, 25, 1), "\xBC");
        EXPECT_NE(s.dump().find(k.last_action), std::string::npos);
        EXPECT_NE(s.dump().find("Quit to previous screen"), std::string::npos);
    }
}

TEST(ModelDataMenu, ANewCdcCategoryGoesThroughTheSevenActionsInMenuOrder) {
    ModelScreenFixture f(ModelKind::cdc);
    formats::CdcModelData& d = f.block().cdc();
    // Both lists fall into consecutive runs that add up to 100: 25+25+25+25, 50+25+25, 30+70 and
    // 40+60 here, then 50+25+25, 60+40 and 20+30+50 below. Keep the sums when changing a value.
    const std::int16_t progression[] = {25, 25, 25, 25, 50, 25, 25, 30, 70, 40, 60};
    const std::int16_t stage_iv[] = {50, 25, 25, 60, 40, 20, 30, 50};
    for (int k = 1; k <= 11; ++k) {
        // The record's arrays count from 1 and the local ones from 0, hence k - 1.
        d.progression_percent[static_cast<std::size_t>(k)] = progression[k - 1];
    }
    for (int k = 1; k <= 8; ++k) {
        d.stage_iv_percent[static_cast<std::size_t>(k)] = stage_iv[k - 1];
    }
    for (int k = 1; k <= 12; ++k) {
        d.durations[static_cast<std::size_t>(k)] = {60, 24, 10};
    }
    d.stage_iv_first_percent = {{70, 20, 10}};
    d.c1_cycle = {10, 5, 50, 1, {{100}}};
    // Equal values in both cycles leave the headings to tell the two acute/remission screens
    // apart.
    d.c1d_cycle = d.c1_cycle;
    // Nine keys for nine reads: seven F10s end the seven forms, and the two other keys close the
    // help shown before each durations screen, at reads 1 and 7.
    f.console.keys({ui::kF10, kAnyKey, ui::kF10, ui::kF10, ui::kF10, ui::kF10, ui::kF10, kAnyKey,
                    ui::kF10});
    f.run(enter_first_category);
    // A leftover key would mean that a screen was skipped or ended early.
    EXPECT_EQ(f.console.keys_left(), 0u);

    // One entry per read, in the order of the keys above; an entry's index is the number of its
    // read.
    const struct {
        int row;
        const char* text;
    } screens[] = {
        {2, "Progression of patients from CDC Group II to Group IV "},
        {4, " ***   Selection of Transition Time Distribution   *** "},
        {19, "Give the mean M and a time T (in MONTHS)"},
        {3, "Initial Diagnosis of Stage IV disease"},
        {2, "Cycling between Acute episodes and Remission in Stage IV C1"},
        {2, "Cycling between Acute episodes and Remission in Stage IV C1 plus D"},
        {20, "Please give the percentage"},
        {4, " ***   Selection of Transition Time Distribution   *** "},
        {20, "Give the mean M and a time T (in MONTHS)"},
    };
    for (std::size_t i = 0; i < std::size(screens); ++i) {
        EXPECT_NE(f.console.seen_at_read(i).row_text(screens[i].row).find(screens[i].text),
                  std::string::npos)
            << "screen " << i + 1 << "\n" << f.console.seen_at_read(i).dump();
    }
    // The C1 heading is also the beginning of the "C1 plus D" heading, so the search above would
    // accept the wrong screen at read 4. This line rules that out.
    EXPECT_EQ(f.console.seen_at_read(4).row_text(2).find(" plus D"), std::string::npos);
}

TEST(TransitionTimeHelp, StandsBetweenItsBarsWithBothParagraphs) {
    ModelScreenFixture f(ModelKind::cdc);
    f.console.key(kAnyKey);
    // A copy taken before the help opens, for the comparison at the end.
    const ui::Screen before = f.screen;
    show_transition_time_help(f.screen, f.console);
    const ui::Screen& s = f.console.seen_at_read(0);
    const std::string title = " ***   Selection of Transition Time Distribution   *** ";
    // The position in the row text counts from 0 and screen columns from 1, hence the + 1.
    const int col = static_cast<int>(s.row_text(4).find(title)) + 1;
    // The bars above and below the title are blanks as wide as the title, so the text shows their
    // extent and the colour has to be checked separately.
    EXPECT_EQ(s.text(col, 3, static_cast<int>(title.size())), std::string(title.size(), ' '));
    EXPECT_EQ(s.text(col, 5, static_cast<int>(title.size())), std::string(title.size(), ' '));
    EXPECT_EQ(s.cell(col, 3).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    EXPECT_EQ(s.cell(col, 4).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    const std::string first = "When you run the simulation,  you can  choose to sample the transition";
    EXPECT_EQ(s.text(5, 7, static_cast<int>(first.size())), first);
    EXPECT_EQ(s.text(5, 13, 30), "compare the two distributions.");
    const std::string reliable = "The most reliable results are obtained when the percentage point  P is";
    EXPECT_EQ(s.text(5, 15, static_cast<int>(reliable.size())), reliable);
    EXPECT_EQ(s.text(5, 19, 69),
              "P. You are warned that these computations may take quite a long time!");
    EXPECT_EQ(s.text(25, 22, 25), "Press any key to continue");
    EXPECT_EQ(s.cell(25, 22).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
    EXPECT_EQ(s.text(2, 1, 1), "\xC9");
    // Compares the cells, not the cursor or the current colour.
    EXPECT_EQ(f.screen.cells(), before.cells()) << "the screen under it comes back";
}

}  // namespace
}  // namespace naturalhistory
