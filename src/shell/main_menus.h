#pragma once

#include "ui/menu.h"

namespace shell {

/// The seven menus of the menu bar and where each sits in the tree.
struct MainMenus {
    ui::MenuTree tree;
    int main = 0;
    int models = 0;
    int data_files = 0;
    int view_output = 0;
    int states_output_type = 0;
    int costs_output_type = 0;
    int resources = 0;
};

/// Items 2 to 5 of "MAIN", inactive until the first model choice.
inline constexpr int kFirstModelItem = 1;  // 0-based: "Data Files"
inline constexpr int kLastModelItem = 4;   // "Create Costings"

MainMenus build_main_menus();

/// Double border, red on light gray frame and hot letters, black items, dark gray inactive
/// ones, white on black highlight; the top menu in the top-left corner, open at start.
ui::MenuStyle main_menu_style();

}  // namespace shell
