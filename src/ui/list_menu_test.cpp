/*
 * Drives the menu with scripted keys and clicks and checks both the returned item and the cells on
 * the screen. The table test runs the whole loop through run_list_menu; the drawing test calls
 * handle and draw itself to look at the state between steps. The mouse test reuses one screen and
 * console for two runs.
 */
#include "ui/list_menu.h"

#include <gtest/gtest.h>

#include "ui/scripted_console.h"

namespace ui {
namespace {

// The first letters are D, R, R and N, which gives the table both unique letters and a shared one.
const std::vector<std::string> kRules = {
    "Deterministic (constant) arrival rate.",
    "Random (Poisson) arrival rate, independent of time.",
    "Random (Poisson) arrival rate, dependent on time.",
    "No new cases - use known patients only.",
};

const std::vector<std::string> kWhoItems = {
    "Proportions who follow each path",
    "Durations spent in each state",
    "AIDS : acute/remissions",
    "Quit to previous screen",
};

struct Pick {
    const char* name;
    std::vector<std::string> items;
    bool numbered;
    int initial;
    std::vector<int> keys;
    int chosen;
};

TEST(ListMenu, PicksByArrowsLetterNumberAndPreselection) {
    // In the shared-letter case, the first r moves from item 1 to 2 and the second to 3, where
    // Return picks it. Starting from 3, no later item matches, so R wraps to 2.
    const Pick cases[] = {
        {"Return takes the first item", kRules, false, 1, {kReturn}, 1},
        {"Down then Return", kRules, false, 1, {kDown, kDown, kReturn}, 3},
        {"Up wraps to the last", kRules, false, 1, {kUp, kReturn}, 4},
        {"Down wraps to the first", kRules, false, 4, {kDown, kReturn}, 1},
        {"End and Home", kRules, false, 2, {kEnd, kHome, kReturn}, 1},
        {"unique letter picks at once", kRules, false, 1, {'n'}, 4},
        {"upper-case letter too", kRules, false, 1, {'D'}, 1},
        {"shared letter steps through", kRules, false, 1, {'r', 'r', kReturn}, 3},
        {"shared letter wraps", kRules, false, 3, {'R', kReturn}, 2},
        {"unknown letter is ignored", kRules, false, 1, {'z', kReturn}, 1},
        {"number picks when numbered", kWhoItems, true, 1, {'3'}, 3},
        {"number beyond the items ignored", kWhoItems, true, 1, {'7', kReturn}, 1},
        {"digits mean nothing unnumbered", kWhoItems, false, 1, {'2', kReturn}, 1},
        {"preselected item is highlighted", kWhoItems, true, 2, {kReturn}, 2},
        {"Esc gives no choice", kWhoItems, true, 2, {kDown, kEsc}, kNoChoice},
    };
    for (const Pick& c : cases) {
        Screen screen;
        ScriptedConsole console(screen);
        for (int key : c.keys) {
            console.key(key);
        }
        ListMenuOptions options{.items = c.items, .initial = c.initial};
        options.numbered = c.numbered;
        EXPECT_EQ(run_list_menu(screen, console, options), c.chosen) << c.name;
        // An empty queue shows that the menu did not finish too early: had a shared letter picked
        // at once, the Return after it would be left over.
        EXPECT_EQ(console.keys_left(), 0u) << c.name;
    }
}

TEST(ListMenu, DrawsAFramedBoxWithTheHighlightAndHotLetters) {
    Screen screen;
    ListMenuOptions options{.items = kWhoItems, .initial = 2};
    options.numbered = true;
    ListMenu menu(options);
    // "1. Proportions who follow each path" is the longest label: 35 + 2 blanks + frame.
    const Rect box = menu.rect();
    // The width is 35 + 4 = 39, columns 21 to 59; four items and the frame make six rows, 10 to
    // 15.
    EXPECT_EQ(box, (Rect{21, 10, 59, 15}));
    menu.draw(screen);
    // 0xC9 is the top left corner of a double-line frame in code page 437.
    EXPECT_EQ(screen.text(21, 10, 1), "\xC9");
    EXPECT_EQ(screen.text(23, 11, 35), "1. Proportions who follow each path");
    EXPECT_EQ(screen.text(23, 12, 32), "2. Durations spent in each state");
    // The bar fills the inside from column 22 to 58, including the blanks around the text.
    EXPECT_EQ(screen.cell(22, 12).colour, (TextColour{kWhite, kBlack}));  // the bar
    EXPECT_EQ(screen.cell(58, 12).colour, (TextColour{kWhite, kBlack}));
    // Column 23 holds the digit 1, the first non-blank character of the numbered label, so the
    // digit is hot and not the P.
    EXPECT_EQ(screen.cell(23, 11).colour, (TextColour{kRed, kLightGray}));  // hot
    EXPECT_EQ(screen.cell(24, 11).colour, (TextColour{kBlack, kLightGray}));
    EXPECT_EQ(screen.cursor_row(), 12);

    EXPECT_TRUE(menu.handle({kDown}));
    // handle changes only the menu's state; the cells show the new highlight after this draw.
    menu.draw(screen);
    EXPECT_EQ(menu.highlighted(), 3);
    EXPECT_EQ(screen.cell(24, 12).colour, (TextColour{kBlack, kLightGray}));
    EXPECT_EQ(screen.cell(24, 13).colour, (TextColour{kWhite, kBlack}));
}

TEST(ListMenu, PlacedWhereAskedAndPickedByMouse) {
    Screen screen;
    ListMenuOptions options{.items = kRules};
    options.col = 10;
    options.row = 9;
    ScriptedConsole console(screen);
    // The frame's top is on row 9, so the items start on row 10 and row 12 is the third.
    console.click(30, 12);  // inside the frame, third item row
    EXPECT_EQ(run_list_menu(screen, console, options), 3);
    EXPECT_EQ(screen.text(12, 12, 6), "Random");
    // The first click lies outside the box and is ignored, so the loop reads on. The right click
    // ends the menu without a choice although it is over the third item.
    console.click(1, 1).click(30, 12, kMouseRight);
    EXPECT_EQ(run_list_menu(screen, console, options), kNoChoice);
}

}  // namespace
}  // namespace ui
