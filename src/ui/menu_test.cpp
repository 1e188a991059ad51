/*
 * Drives run_menus with scripted keys and clicks and checks which codes reach the dispatcher and
 * what the screen shows. The fixture builds a small two-level tree over a screen filled with dots,
 * so a window that is not taken away leaves a visible trace. Its run() records each pick together
 * with a copy of the screen. A script must either lead to a reply that ends the loop or expect
 * ScriptExhausted, which is thrown when input runs out.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include "ui/scripted_console.h"

namespace ui {
namespace {

// 0xCD is the double horizontal line of code page 437; the corners in the expected strings are
// 0xC9 and 0xBB.
std::string line(int length) {
    return std::string(static_cast<std::size_t>(length), '\xCD');
}

// A top menu "TOP" (width 10) of four items: "Open" -> submenu "SUB", "Grey" inactive,
// "Print" with hot key F2, "eXit" (hot letter X). "SUB" holds "First" and "Second".
class MenuTest : public ::testing::Test {
  protected:
    MenuTest() : console(screen) {
        // Both menus come before the items, because "Open" stores the index of "SUB".
        top = tree.add_menu("TOP", 10);
        sub = tree.add_menu("SUB", 8);
        tree.add_item(top, {"Open", true, 0, 10, sub});
        tree.add_item(top, {"Grey", false, 0, 20});
        tree.add_item(top, {"Print", true, kF2, 30});
        tree.add_item(top, {"eXit", true, 0, 99});
        tree.add_item(sub, {"First", true, 0, 41});
        tree.add_item(sub, {"Second", true, 0, 42});
        screen.fill(kWholeScreen, '.');
    }

    /// Runs the menus; every pick is recorded and answered by `reply`, 99 ends the loop.
    void run() {
        run_menus(screen, console, tree, top, style, [this](int code) {
            picks.push_back(code);
            // Stores a copy taken before the reply takes effect; afterwards the menus may be
            // redrawn or gone.
            seen_at_pick.push_back(screen);
            return code == 99 ? MenuReply::close_all : reply;
        });
    }

    Screen screen;
    ScriptedConsole console;
    MenuTree tree;
    MenuStyle style;
    int top = 0;
    int sub = 0;
    MenuReply reply = MenuReply::stay;
    std::vector<int> picks;
    std::vector<Screen> seen_at_pick;
};

TEST_F(MenuTest, HotLetterIsTheFirstUpperCaseLetter) {
    EXPECT_EQ(hot_letter("eXit"), 'X');
    EXPECT_EQ(hot_letter("Quit      Alt-X"), 'Q');
    EXPECT_EQ(hot_letter("1: Simple "), 'S');
    EXPECT_EQ(hot_letter("none"), 0);
    // Right is 1 + 10 + 3 = 14 and bottom is 1 + 4 items + 1 = 6.
    EXPECT_EQ(menu_rect(tree.menus[top], 1, 1), (Rect{1, 1, 14, 6}));
}

TEST_F(MenuTest, DrawsItemsWithHotLettersInactiveItemsAndTheHighlight) {
    console.keys({kF10, 'x'});
    run();
    const Screen& s = seen_at_pick.at(0);  // "eXit" picked: highlighted
    // Twelve cells lie between the corners; "TOP" leaves nine, and the odd one goes to the right.
    EXPECT_EQ(s.text(1, 1, 14), "\xC9" + line(4) + "TOP" + line(5) + "\xBB");
    EXPECT_EQ(s.cell(1, 1).colour, style.frame);
    EXPECT_EQ(s.text(2, 2, 12), " Open       ");
    EXPECT_EQ(s.cell(3, 2).colour, style.hot_letter);
    EXPECT_EQ(s.cell(4, 2).colour, style.active);
    EXPECT_EQ(s.cell(3, 3).colour, style.inactive);  // no hot letter on an inactive item
    EXPECT_EQ(s.cell(5, 3).colour, style.inactive);
    EXPECT_EQ(s.text(3, 5, 4), "eXit");
    // The bar takes in the blank on each side of the text, columns 2 to 13. Column 4 holds the X,
    // which gets no hot-letter colour while highlighted.
    EXPECT_EQ(s.cell(2, 5).colour, style.highlight);
    EXPECT_EQ(s.cell(13, 5).colour, style.highlight);
    EXPECT_EQ(s.cell(4, 5).colour, style.highlight);
    EXPECT_EQ(picks, std::vector<int>{99});
    EXPECT_EQ(screen.text(1, 1, 20), std::string(20, '.'));  // windows removed at the end
}

TEST_F(MenuTest, KeysReachTheRightItems) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        std::vector<int> picks;
    };
    // The replies are `stay`, so a menu remains open after a pick. Wrapping up goes from "Open" to
    // "eXit" and then "Print", 30. In the letters case 'p' picks 30, 'o' opens "SUB", and 'S'
    // picks "Second", 42.
    const std::vector<Case> cases = {
        {"down skips the inactive item", {kF10, kDown, kReturn}, {30}},
        {"up wraps round", {kF10, kUp, kUp, kReturn}, {30}},
        {"end and home", {kF10, kEnd, kHome, kDown, kReturn}, {30}},
        {"hot letters in either case", {kF10, 'p', 'o', 'S'}, {30, 42}},
        {"inactive letter does nothing", {kF10, 'g', kReturn, kReturn}, {41}},
        {"right opens, left closes", {kF10, kRight, kLeft, kDown, kReturn}, {30}},
        {"esc in the top menu does nothing", {kF10, kEsc, kEsc, kReturn, kReturn}, {41}},
        {"hot key with the menus closed", {kF2}, {30}},
        {"keys do nothing while closed", {kReturn, 'x', kF10, 'o', kReturn}, {41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        picks.clear();
        console = ScriptedConsole(screen);
        for (int k : c.keys) {
            console.key(k);
        }
        // Works from any state a case leaves behind: F10 opens the top menu or closes back to it,
        // and End moves to "eXit" wherever the highlight was.
        console.keys({kF10, kEnd, kReturn});  // leave through "eXit"
        run();
        std::vector<int> expected = c.picks;
        expected.push_back(99);
        EXPECT_EQ(picks, expected);
    }
}

TEST_F(MenuTest, RepliesDecideWhatStaysOpen) {
    struct Case {
        MenuReply reply;
        std::vector<int> then_keys;  // after picking "First"
        std::vector<int> picks;
    };
    // After "First", the first three replies leave the highlight there, so Down and Return pick
    // 42. close_submenu returns to "Open"; two Downs pass "Print" and reach "eXit", so Return
    // already sends the closing 99 and the keys added below stay unread.
    const Case cases[] = {
        {MenuReply::stay, {kDown, kReturn}, {41, 42}},         // still in "SUB"
        {MenuReply::redraw_item, {kDown, kReturn}, {41, 42}},  // still in "SUB"
        {MenuReply::redraw_menu, {kDown, kReturn}, {41, 42}},
        {MenuReply::close_submenu, {kDown, kDown, kReturn}, {41}},  // back in "TOP" on "Open"
    };
    for (const auto& c : cases) {
        picks.clear();
        reply = c.reply;
        console = ScriptedConsole(screen);
        console.keys({kF10, kReturn, kReturn});
        for (int k : c.then_keys) {
            console.key(k);
        }
        console.keys({kF10, kEnd, kReturn});
        run();
        std::vector<int> expected = c.picks;
        expected.push_back(99);
        EXPECT_EQ(picks, expected) << static_cast<int>(c.reply);
    }
}

TEST_F(MenuTest, CloseSubmenuAtTheTopEndsTheLoop) {
    reply = MenuReply::close_submenu;
    console.keys({kF10, kDown, kReturn});
    run();
    EXPECT_EQ(picks, std::vector<int>{30});
    // No 99 was needed to leave: the reply to "Print" ended the loop just as the script ran out.
    EXPECT_EQ(console.keys_left(), 0u);
}

TEST_F(MenuTest, SubmenuOpensToTheRightAndEscRestoresWhatWasUnder) {
    console.keys({kF10, kReturn});
    // The script has no key that leaves the menus, so the loop asks for more input and the
    // exception ends it with "SUB" still open.
    EXPECT_THROW(run(), ScriptExhausted);
    // The windows are gone after the exception; look at what was shown.
    const Screen& s = console.shown();
    // The frame of "TOP" ends at column 14 and "Open" is on row 2, so "SUB" starts at (15, 2). Its
    // width of 8 plus 4 makes 12 columns.
    EXPECT_EQ(s.text(15, 2, 12), "\xC9" + line(3) + "SUB" + line(4) + "\xBB");
    EXPECT_EQ(s.text(16, 3, 10), " First    ");
    EXPECT_EQ(s.cell(16, 3).colour, style.highlight);

    console = ScriptedConsole(screen);
    console.keys({kF10, kReturn, kEsc});
    EXPECT_THROW(run(), ScriptExhausted);
    EXPECT_EQ(console.shown().text(15, 2, 12), std::string(12, '.'));
    EXPECT_EQ(console.shown().text(2, 2, 6), " Open ");
}

TEST_F(MenuTest, ClicksPickItemsAndRightClickIsEsc) {
    // Rows become item indices by subtracting the frame's top and one more: row 4 is "Second" in
    // "SUB", whose top is 2, but "Print" in "TOP", whose top is 1. The click on "Grey" leaves
    // "SUB" open, so the right click still has a menu to close.
    console
        .click(40, 20)               // opens the top menu
        .click(4, 2)                 // "Open"
        .click(17, 4)                // "Second" in "SUB"
        .click(4, 3)                 // "Grey" is inactive: nothing
        .click(30, 20, kMouseRight)  // closes "SUB"
        .click(4, 4)                 // "Print"
        .click(4, 5);                // "eXit"
    run();
    EXPECT_EQ(picks, (std::vector<int>{42, 30, 99}));
}

}  // namespace
}  // namespace ui
