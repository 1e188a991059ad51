/*
 * Edits a resource list file: the user picks a file, then moves between a menu and one form per
 * category until saving or quitting. A single ResourceTable in edit_resource_list holds the
 * working data, and the forms write into it through pointers, so changes carry over from one
 * category to the next. The file is written only by the save item, and a failed save returns to
 * the menu with the table unchanged.
 */
#include "costing/screens/resource_list_editor.h"

#include <string>

#include <fmt/format.h>

#include "costing/screens/entry_frame.h"
#include "ui/existing_or_new_file.h"
#include "ui/form.h"
#include "ui/list_menu.h"

namespace costing {

namespace {

using formats::ResourceCategory;

constexpr ui::TextColour kMenuColour{ui::kBlack, ui::kLightGray};
// Row r of the list is screen row 5 + r, so ten resources fill rows 6 to 15, above the message box
// that starts at row 17.
constexpr int kFirstRow = 6;
constexpr int kNameCol = 9;
constexpr int kCostCol = 60;
constexpr int kNameWidth = 30;

struct CategoryTexts {
    const char* title;
    const char* name_heading;
    const char* cost_heading;
};

CategoryTexts category_texts(ResourceCategory category) {
    switch (category) {
        case ResourceCategory::facilities:
            return {"Facilities available", "Name of Facility", "Cost per session"};
        case ResourceCategory::drugs:
            return {"Drugs available", "Name of Drug", "Cost per month"};
        case ResourceCategory::personnel:
            // Personnel leaves the switch for the final return, which also gives the function a
            // result for any value outside the named categories.
            break;
    }
    return {"Personnel available", "Name of Personnel", "Cost per hour"};
}

void draw_category_screen(ui::Screen& screen, const EntryColours& colours,
                          ResourceCategory category) {
    const CategoryTexts texts = category_texts(category);
    draw_entry_frame(screen, colours);
    screen.write_centred(2, texts.title);
    screen.write(6, 4, texts.name_heading);
    screen.write(55, 4, texts.cost_heading);
    for (int r = 1; r <= formats::kResourcesPerCategory; ++r) {
        screen.write(5, kFirstRow + r - 1, fmt::format("{:>2}.", r));
    }
    screen.frame({12, 17, 68, 19}, ui::Border::single);
    screen.frame({4, 21, 76, 23}, ui::Border::single);
    screen.write_centred(4, 76, 22,
                         " Press <ret> or arrow keys (\x18,\x19, Ctrl\x1A,Ctrl\x1B) to move "
                         "between fields ");
}

/// Name r is field 2r - 1 and its cost field 2r: Up and Down keep to the column, wrapping
/// between rows 1 and 10, and the Ctrl arrows cross to the other field of the row.
std::vector<ui::FormField> category_fields(ResourceCategory category,
                                           formats::ResourceTable& table) {
    // The fields point into table, which must stay alive and in place while the form runs. Each
    // name is pushed before its cost because the link numbers depend on that order.
    constexpr int rows = formats::kResourcesPerCategory;
    std::vector<ui::FormField> fields;
    for (int r = 1; r <= rows; ++r) {
        formats::ResourceEntry& entry = table.entry(category, r);
        const int row = kFirstRow + r - 1;
        const int up_row = r == 1 ? rows : r - 1;
        const int down_row = r == rows ? 1 : r + 1;
        ui::FormField name = ui::text_field(kNameCol, row, kNameWidth, &entry.name);
        // With ten rows, Up from name 1 (field 1) goes to 2 * 10 - 1 = 19, and Down from field 19
        // returns to 1. Both Ctrl arrows have the same target because a row has only two fields.
        name.links = {.up = 2 * up_row - 1,
                      .down = 2 * down_row - 1,
                      .ctrl_left = 2 * r,
                      .ctrl_right = 2 * r};
        name.message = "  Please enter the name of the resource  ";
        ui::FormField cost = ui::real_field(kCostCol, row, "###.##", 0, 999.99L, &entry.unit_cost);
        cost.links = {.up = 2 * up_row,
                      .down = 2 * down_row,
                      .ctrl_left = 2 * r - 1,
                      .ctrl_right = 2 * r - 1};
        cost.message = "  Please enter the cost of the resource in \x9C  ";
        fields.push_back(std::move(name));
        fields.push_back(std::move(cost));
    }
    return fields;
}

// The values count from 1 in the order of the items listed in ask_menu; the two must be changed
// together, or a choice would run the wrong action.
enum MenuItem { kPersonnel = 1, kFacilities, kDrugs, kSaveAndQuit, kQuitWithoutSaving };

int ask_menu(ResourceEditor& editor, int last_chosen) {
    ui::Screen& screen = editor.screen;
    screen.set_colour(kMenuColour);
    // The whole screen: the data screens' frame runs out to columns 1 and 80.
    screen.clear();
    screen.write_centred(3, "Resource List File Menu");
    screen.write_centred(
        22, "Use arrow keys (\x18,\x19) or type initial letter of option to select menu item");
    ui::ListMenuOptions options;
    options.items = {"Personnel", "Facilities", "Drugs", "Save changes and quit",
                     "Quit without saving"};
    options.initial = last_chosen;
    return ui::run_list_menu(screen, editor.console, options);
}

}  // namespace

void edit_resource_category(ResourceEditor& editor, ResourceCategory category,
                            formats::ResourceTable& table) {
    const EntryColours colours = entry_colours(editor.console.monochrome());
    draw_category_screen(editor.screen, colours, category);
    ui::FormOptions options;
    options.fields = category_fields(category, table);
    // Row 18 is the inside of the box that draw_category_screen frames over rows 17 to 19.
    options.message_row = 18;
    options.colours = colours.form;
    options.speaker = &editor.speaker;
    ui::Form(editor.screen, editor.console, std::move(options)).run();
}

void edit_resource_list(ResourceEditor& editor) {
    const std::optional<ui::ChosenFile> chosen = choose_editor_file(
        editor, "*.res", "New Resource List File name (do not give extension .RES):- ", ".RES");
    if (!chosen) {
        return;
    }
    // A new file starts from a default-constructed table, and nothing is written under its name
    // until the user saves.
    formats::ResourceTable table;
    if (!chosen->is_new) {
        table = formats::load_resource_table(editor.files.path(chosen->name));
    }
    int item = kPersonnel;
    for (;;) {
        // Esc in the menu keeps the edits: only its last two items leave.
        const int choice = ask_menu(editor, item);
        if (choice == ui::kNoChoice) {
            continue;
        }
        // Remembered so that the menu reopens on the item last used. The no-choice case is skipped
        // before this point, so item always holds a real menu position.
        item = choice;
        switch (choice) {
            case kPersonnel:
                edit_resource_category(editor, ResourceCategory::personnel, table);
                break;
            case kFacilities:
                edit_resource_category(editor, ResourceCategory::facilities, table);
                break;
            case kDrugs:
                edit_resource_category(editor, ResourceCategory::drugs, table);
                break;
            case kSaveAndQuit:
                // The lambda captures by reference, which is fine because save_or_report calls it
                // before returning. On failure the break leads back to the menu, still on the save
                // item, for another try.
                if (save_or_report(editor, [&] {
                        formats::save_resource_table(editor.files.path(chosen->name), table);
                    })) {
                    return;
                }
                break;
            // Quit without saving ends here; the table is a local variable, so unsaved edits are
            // dropped with it.
            default:
                return;
        }
    }
}

}  // namespace costing
