/*
 * Builds the tree of menus behind the main screen and the colours it is drawn in. The menus are
 * created first and their numbers kept in the result, because an item that opens a submenu names
 * it by that number when it is added. An item carries a pick code, by which the dispatcher finds
 * the command. Tree and numbers are returned together, so a caller can find a menu again later.
 */
#include "shell/main_menus.h"

#include "shell/pick_codes.h"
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

    // Order counts here: kFirstModelItem to kLastModelItem are positions in this menu, so an item
    // inserted before "Create Costings" would shift them. Those four, positions 1 to 4, start
    // inactive.
    t.add_item(m.main, {"Select Model", true, ui::kAltF, pick::kSelectModel, m.models});
    t.add_item(m.main, {"Data Files", false, 0, pick::kDataFiles, m.data_files});
    t.add_item(m.main, {"Run", false, 0, pick::kRun});
    t.add_item(m.main, {"View Output", false, 0, pick::kViewOutput, m.view_output});
    t.add_item(m.main, {"Create Costings", false, 0, pick::kCreateCostings});
    t.add_item(m.main, {"Quit      Alt-X", true, ui::kAltX, pick::kQuit});

    // The code less kModelBase is the number in the label: 212 - 210 = 2 for WHO.
    t.add_item(m.models, {"1: Simple ", true, 0, pick::kSimpleModel});
    t.add_item(m.models, {"2: WHO ", true, 0, pick::kWhoModel});
    t.add_item(m.models, {"3: CDC ", true, 0, pick::kCdcModel});

    t.add_item(m.data_files, {"Natural History", true, 0, pick::kNaturalHistory});
    t.add_item(m.data_files, {"Resources", true, 0, pick::kResources, m.resources});
    t.add_item(m.data_files, {"Patient", true, 0, pick::kPatient});
    t.add_item(m.data_files, {"Simulation Run", true, 0, pick::kSimulationRun});

    t.add_item(m.view_output,
               {"Patient States Only", true, 0, pick::kPatientStatesOnly, m.states_output_type});
    t.add_item(m.view_output, {"States, Resources and Costs", true, 0,
                               pick::kStatesResourcesAndCosts, m.costs_output_type});

    // Two menus share the title "Output Type" so that the same answer carries its own code: "Text"
    // is 241 for states and 261 for costs.
    t.add_item(m.states_output_type, {"Text", true, 0, pick::kStatesText});
    t.add_item(m.states_output_type, {"Graph", true, 0, pick::kStatesGraph});
    t.add_item(m.costs_output_type, {"Text", true, 0, pick::kCostsText});
    t.add_item(m.costs_output_type, {"Graph", true, 0, pick::kCostsGraph});

    t.add_item(m.resources, {"List", true, 0, pick::kResourceList});
    t.add_item(m.resources, {"Allocation", true, 0, pick::kResourceAllocation});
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
    style.open_at_start = true;
    return style;
}

}  // namespace shell
