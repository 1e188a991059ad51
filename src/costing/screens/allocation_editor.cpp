/*
 * Runs the allocation editor as a chain of full-screen steps: a notice, the choice of a resource
 * list, the choice of an allocation file, then a menu of states that leads to a menu for each
 * state. One AllocationRecord lives in edit_allocation for the whole session and is passed down by
 * reference, so the entry screens change it in memory and the file is written from the state menu
 * alone. Leaving either file choice ends the editor with nothing written.
 */
#include "costing/screens/allocation_editor.h"

#include <string>
#include <vector>

#include "costing/allocation_states.h"
#include "costing/screens/allocation_screens.h"
#include "costing/screens/entry_frame.h"
#include "formats/allocation_record.h"
#include "formats/resource_table.h"
#include "ui/file_picker.h"
#include "ui/list_menu.h"

namespace costing {

namespace {

// Both are greys, so the menus suit a monochrome display without asking entry_colours, as the
// notice and the list picker do.
constexpr ui::TextColour kMenuColour{ui::kBlack, ui::kLightGray};

void explain_list_first(ResourceEditor& editor) {
    ui::Screen& screen = editor.screen;
    screen.set_colour(entry_colours(editor.console.monochrome()).intro);
    screen.clear();
    screen.write_centred(10, "In order to allocate the resources required in each state, you must");
    screen.write_centred(11, "first choose a List file describing the resources available.");
    screen.write_centred(12, "Therefore before you create a new allocation file, or edit an old");
    screen.write_centred(13, "one, you must select the correct List file.");
    screen.write(20, 20, "Press any key to continue");
    // The key's value is dropped, so Esc goes on to the picker like any other key.
    ui::show_and_read_key(editor.console, screen);
}

/// The resource list whose names the screens show, or nothing when there is none or the
/// user leaves the picker.
std::optional<formats::ResourceTable> choose_resource_list(ResourceEditor& editor) {
    ui::Screen& screen = editor.screen;
    screen.set_colour(entry_colours(editor.console.monochrome()).intro);
    screen.clear();
    const ui::PickedFile picked =
        ui::pick_file(screen, editor.console, editor.files, {.mask = "*.res"});
    // Kept apart from the user's leaving the picker, because a folder without lists needs an
    // explanation first. Both cases then return nothing.
    if (picked.code == ui::kPickNoFile) {
        screen.write(7, 20, "ERROR: No List file has been created. Please select this option ");
        screen.write(7, 21, "from the Resource File Menu.");
        screen.write(30, 23, "Press any key to continue");
        ui::show_and_read_key(editor.console, screen);
        return std::nullopt;
    }
    if (picked.code != ui::kPickChosen) {
        return std::nullopt;
    }
    return formats::load_resource_table(editor.files.path(picked.name));
}

// Returns the item's number from 1: the states in order, the save at states.size() + 1, the quit
// after it, or kNoChoice. edit_allocation tells the last two from the states by these numbers, so
// their order must stay. The highlight starts on last_chosen.
int ask_state_menu(ResourceEditor& editor, const std::vector<std::string>& states,
                   int last_chosen) {
    ui::Screen& screen = editor.screen;
    screen.set_colour(kMenuColour);
    // The whole screen: the data screens' frame runs out to columns 1 and 80.
    screen.clear();
    screen.write_centred(3, "Please select the state for which you wish to allocate resources.");
    screen.write_centred(22, "Use arrow keys (\x18,\x19) to select menu item");
    ui::ListMenuOptions options;
    options.items = states;
    options.items.push_back("Save changes and quit");
    options.items.push_back("Quit without saving");
    options.initial = last_chosen;
    return ui::run_list_menu(screen, editor.console, options);
}

// The values are the positions of the labels in edit_state's menu, counted from 1, and must be
// kept in step with that list.
enum ResourceItem { kPersonnel = 1, kFacilities, kDrugs, kQuitToStates };

/// The "Resource Allocation Menu" of one state, until "Quit to previous menu" or Esc.
void edit_state(const StateScreens& screens, formats::AllocationRecord& record) {
    ui::Screen& screen = screens.editor.screen;
    // Kept outside the loop, so the menu reopens on the item last used.
    int item = kPersonnel;
    for (;;) {
        screen.set_colour(kMenuColour);
        screen.clear();  // as the state menu: no frame of the screen just left
        screen.write_centred(3, screens.state_name);
        screen.write_centred(
            22, "Use arrow keys (\x18,\x19) or type initial letter of option to select menu item");
        ui::ListMenuOptions options;
        options.items = {"Personnel", "Facilities", "Drugs", "Quit to previous menu"};
        options.initial = item;
        const int choice = ui::run_list_menu(screen, screens.editor.console, options);
        // Leaving keeps what was typed: the record has already been changed, and no earlier copy
        // is held.
        if (choice == ui::kNoChoice || choice == kQuitToStates) {
            return;
        }
        item = choice;
        if (choice == kDrugs) {
            edit_drug_regimes(screens, record);
        } else {
            edit_monthly_amounts(
                screens, choice == kPersonnel ? formats::kPersonnelKind : formats::kFacilitiesKind,
                record);
        }
    }
}

}  // namespace

void edit_allocation(ResourceEditor& editor) {
    explain_list_first(editor);
    const std::optional<formats::ResourceTable> resources = choose_resource_list(editor);
    if (!resources) {
        return;
    }
    // The digit ends the extension, as in .ST2 for WHO, so the picker offers this model's files
    // and a new file gets the same ending.
    const std::string digit(1, formats::model_digit(editor.model));
    const std::optional<ui::ChosenFile> chosen = choose_editor_file(
        editor, "*.st" + digit,
        "New Allocation File name (do not give extension .ST" + digit + "):- ", ".ST" + digit);
    if (!chosen) {
        return;
    }

    const std::vector<std::string> states = allocation_state_names(editor.model);
    const int state_count = static_cast<int>(states.size());
    // States are numbered from 1 but the names are indexed from 0, so state 1 takes states[0].
    auto screens_of = [&](int s) {
        return StateScreens{editor, *resources, s, states[static_cast<std::size_t>(s - 1)],
                            entry_colours(editor.console.monochrome())};
    };
    formats::AllocationRecord record;
    if (chosen->is_new) {
        // A new record has percentages of 0, so each state needs a visit to its drug screen, where
        // F10 is refused until they total 100.
        for (int s = 1; s <= state_count; ++s) {
            const StateScreens screens = screens_of(s);
            edit_monthly_amounts(screens, formats::kPersonnelKind, record);
            edit_monthly_amounts(screens, formats::kFacilitiesKind, record);
            edit_drug_regimes(screens, record);
        }
    } else {
        record = formats::load_allocation(editor.files.path(chosen->name), editor.model);
    }

    // With six states, items 1 to 6 are states, 7 saves and 8 quits.
    const int save_item = state_count + 1;
    int item = 1;
    for (;;) {
        // Esc keeps the edits: only the last two items leave.
        const int choice = ask_state_menu(editor, states, item);
        if (choice == ui::kNoChoice) {
            continue;
        }
        // Set before the save is tried, so that after a failure the menu comes back on the save
        // item.
        item = choice;
        if (choice == save_item) {
            // A false result means the write failed. The record is still in memory, so the loop
            // goes on and the user can try again, edit or quit.
            if (save_or_report(editor, [&] {
                    formats::save_allocation(editor.files.path(chosen->name), record, editor.model);
                })) {
                return;
            }
            continue;
        }
        // Above the save item there is just the quit: the record is dropped and the file stays as
        // it was.
        if (choice > save_item) {
            return;
        }
        edit_state(screens_of(choice), record);
    }
}

}  // namespace costing
