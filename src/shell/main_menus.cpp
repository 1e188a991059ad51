#include "shell/main_menus.h"

#include "ui/keys.h"

namespace shell {

MainMenus build_main_menus() {
    MainMenus m;
    ui::MenuTree& t = m.tree;
    m.main = t.add_menu("MAIN", 15);
    m.models = t.add_menu("Models", 15);
    m.data_files = t.add_menu("Data Files", 20);
    m.view_output = t.add_menu("View Output", 30);
    m.states_output_type = t.add_menu("Output Type", 15);
    m.costs_output_type = t.add_menu("Output Type", 15);
    m.resources = t.add_menu("Resources", 15);

    t.add_item(m.main, {"Select Model", true, ui::kAltF, 101, m.models});
    t.add_item(m.main, {"Data Files", false, 0, 102, m.data_files});
    t.add_item(m.main, {"Run", false, 0, 103});
    t.add_item(m.main, {"View Output", false, 0, 104, m.view_output});
    t.add_item(m.main, {"Create Costings", false, 0, 105});
    t.add_item(m.main, {"Quit      Alt-X", true, ui::kAltX, 999});

    t.add_item(m.models, {"1: Simple ", true, 0, 211});
    t.add_item(m.models, {"2: WHO ", true, 0, 212});
    t.add_item(m.models, {"3: CDC ", true, 0, 213});

    t.add_item(m.data_files, {"Natural History", true, 0, 221});
    t.add_item(m.data_files, {"Resources", true, 0, 222, m.resources});
    t.add_item(m.data_files, {"Patient", true, 0, 223});
    t.add_item(m.data_files, {"Simulation Run", true, 0, 224});

    t.add_item(m.view_output, {"Patient States Only", true, 0, 251, m.states_output_type});
    t.add_item(m.view_output, {"States, Resources and Costs", true, 0, 252, m.costs_output_type});

    t.add_item(m.states_output_type, {"Text", true, 0, 241});
    t.add_item(m.states_output_type, {"Graph", true, 0, 242});
    t.add_item(m.costs_output_type, {"Text", true, 0, 261});
    t.add_item(m.costs_output_type, {"Graph", true, 0, 262});

    t.add_item(m.resources, {"List", true, 0, 301});
    t.add_item(m.resources, {"Allocation", true, 0, 302});
    return m;
}

ui::MenuStyle main_menu_style() {
    ui::MenuStyle style;
    style.border = ui::Border::double_line;
    style.frame = {ui::kRed, ui::kLightGray};
    style.hot_letter = {ui::kRed, ui::kLightGray};
    style.active = {ui::kBlack, ui::kLightGray};
    style.inactive = {ui::kDarkGray, ui::kLightGray};
    style.highlight = {ui::kWhite, ui::kBlack};
    style.top_col = 1;
    style.top_row = 1;
    return style;
}

}  // namespace shell
