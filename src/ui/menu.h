#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/console.h"
#include "ui/screen.h"

namespace ui {

/// What the dispatcher tells the menus to do after a pick.
enum class MenuReply : int {
    stay = 0,           // stay in the current menu
    redraw_item = 1,    // redraw the current item highlighted
    redraw_menu = 2,    // redraw the current menu
    close_submenu = 3,  // close the current submenu; at the top level, end the loop
    close_all = 4,      // close every menu and end the loop
};

inline constexpr int kNoSubmenu = -1;

struct MenuItem {
    std::string text;
    bool active = true;
    int hot_key = 0;           // an extended key that picks the item from anywhere; 0 for none
    int code = 0;              // the pick code sent to the dispatcher
    int submenu = kNoSubmenu;  // index in MenuTree::menus of the menu it opens
};

struct Menu {
    std::string title;
    int width = 0;  // of the item column
    std::vector<MenuItem> items;
};

/// Menus refer to their submenus by index, so the tree can be changed while it runs
/// (the dispatcher activates items).
struct MenuTree {
    std::vector<Menu> menus;

    int add_menu(std::string title, int width);
    void add_item(int menu, MenuItem item) { menus.at(menu).items.push_back(std::move(item)); }
};

struct MenuStyle {
    Border border = Border::double_line;
    TextColour frame{kRed, kLightGray};  // border and title
    TextColour hot_letter{kRed, kLightGray};
    TextColour active{kBlack, kLightGray};
    TextColour inactive{kDarkGray, kLightGray};
    TextColour highlight{kWhite, kBlack};
    int top_col = 1;  // top-left corner of the frame of the top menu
    int top_row = 1;
    bool open_at_start = false;  // the top menu open, its first active item highlighted
};

/// The first upper-case letter A-Z of the text, or 0.
char hot_letter(const std::string& text);

/// The frame of a menu whose top-left corner is (col, row): a blank each side of the item
/// column inside the border, one row per item.
Rect menu_rect(const Menu& menu, int col, int row);

using Dispatcher = std::function<MenuReply(int code)>;

/// Runs the nested menus until the dispatcher replies close_all (or close_submenu at the
/// top level). The loop starts with the menus closed unless the style opens the top menu at
/// start; when closed, F10, a left click or an item's hot key opens the top menu. Arrows move
/// over the active items, Return or the hot letter picks,
/// Right opens a submenu, Esc or Left closes one; Esc in the top menu does nothing. A left
/// click on an item picks it, a right click is Esc. Items with a submenu open it; every other
/// pick goes to the dispatcher. The menus' windows are removed when the loop ends.
void run_menus(Screen& screen, Console& console, MenuTree& tree, int top_menu,
               const MenuStyle& style, const Dispatcher& dispatch);

}  // namespace ui
