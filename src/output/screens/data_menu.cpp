/*
 * Leads the user through nested list menus down to one series of the output on show and hands its
 * heading to the viewer's show function. The first menu is built from the kind of output, and its
 * entries open a sub-menu, a total or the input information. The menus share one helper that turns
 * Esc into the last item, so a list has to end with its way back. Each menu is a loop that draws
 * itself again after a choice, and leaving it returns to the loop that called it. The text viewer
 * reads a record from the output file each time a table is opened.
 */
#include "output/screens/data_menu.h"

#include <string>
#include <vector>

#include "output/screens/input_information.h"
#include "output/screens/output_menu.h"
#include "output/screens/output_screen_parts.h"
#include "output/screens/series_table_screen.h"
#include "ui/list_menu.h"

namespace output {

namespace {

using formats::ResourceCategory;

constexpr ui::TextColour kMenuColour{ui::kBlack, ui::kLightGray};

/// One of the viewer's list menus: its screen, its title on row 3, the help line on row 22
/// when it has one, and an optional heading just above the list.
struct MenuScreen {
    std::string title;
    bool help_line = true;
    // Empty for no heading; the resource lists put the name of their category here.
    std::string list_heading{};
};

/// The chosen item, 1-based; Esc counts as the last item, which always leads back.
int run_menu(OutputContext& context, const MenuScreen& menu,
             const std::vector<std::string>& items, int initial) {
    ui::Screen& screen = context.screen;
    // Drawn afresh on each pass, because a sub-menu or the viewer has used the screen in between.
    clear_framed(screen, kMenuColour);
    screen.write_centred(3, menu.title);
    if (menu.help_line) {
        screen.write_centred(22, output_menu_help_line());
    }
    ui::ListMenuOptions options{.items = items, .initial = initial};
    if (!menu.list_heading.empty()) {
        // This ListMenu is built only to ask where the list will lie, which must be worked out
        // from the same options that are run below. With 11 items the top is row 7, so the heading
        // goes on row 5.
        screen.write_centred(ui::ListMenu(options).rect().top - 2, menu.list_heading);
    }
    int item = ui::run_list_menu(screen, context.console, options);
    // Callers need a single test for Esc and the quit item. In a list without a quit item at its
    // end, Esc would pick a real entry.
    return item == ui::kNoChoice ? static_cast<int>(items.size()) : item;
}

// The quit line goes last, at number choices.size() + 1, so the items before it keep the numbers
// of their choices.
std::vector<std::string> items_of(const std::vector<SeriesChoice>& choices, const char* quit) {
    std::vector<std::string> items;
    for (const SeriesChoice& choice : choices) {
        items.push_back(choice.item);
    }
    items.emplace_back(quit);
    return items;
}

/// A menu of series whose cursor starts on item 1 and then stays on the last pick.
void run_series_menu(OutputContext& context, const SeriesViewer& viewer, const MenuScreen& menu,
                     const std::vector<SeriesChoice>& choices, const char* quit) {
    const std::vector<std::string> items = items_of(choices, quit);
    int initial = 1;
    for (;;) {
        int item = run_menu(context, menu, items, initial);
        if (item > static_cast<int>(choices.size())) {
            return;
        }
        initial = item;
        // Items count from 1 and the vector from 0. The quit line is ruled out above, so the index
        // is in range.
        viewer.show(context, choices[static_cast<std::size_t>(item - 1)].heading);
    }
}

void show_patient_numbers(OutputContext& context, const SeriesViewer& viewer) {
    run_series_menu(context, viewer,
                   {"Please select the state for which you wish to see the patient numbers."},
                   patient_number_tables(context.selected_model,
                                         context.output.output_interval_weeks),
                   "Quit to previous menu");
}

void show_state_costs(OutputContext& context, const SeriesViewer& viewer) {
    run_series_menu(
        context, viewer, {"Please select the state for which you wish to see the resource costs."},
        state_cost_tables(context.selected_model, context.output.output_interval_weeks),
        "Quit to previous screen");
}

struct Category {
    ResourceCategory category;
    const char* name;
};

// The order must match the item texts in show_resource_costs, which picks from here by item
// number. It is not the order of the records, where Facilities come before Drugs.
constexpr Category kCategories[] = {
    {ResourceCategory::personnel, "Personnel"},
    {ResourceCategory::drugs, "Drugs"},
    {ResourceCategory::facilities, "Facilities"},
};

/// The resources of a category; personnel show their cost and then their hours.
void show_resources(OutputContext& context, const SeriesViewer& viewer, const Category& category) {
    const formats::ModelKind model = context.selected_model;
    const int weeks = context.output.output_interval_weeks;
    std::vector<std::string> items;
    // Each slot gets an item, even one that is not in use, so that item k is resource k of the
    // category. Leaving slots out would shift the number passed to the tables below.
    for (int k = 1; k <= formats::kResourcesPerCategory; ++k) {
        items.push_back(context.output.resources.entry(category.category, k).name);
    }
    items.emplace_back("Quit to previous menu");
    const MenuScreen menu{"Please select the data you wish to see.", true, category.name};
    for (;;) {
        // The cursor goes back to the first resource on each pass, whereas the series menus keep
        // the last pick.
        int k = run_menu(context, menu, items, 1);
        if (k > formats::kResourcesPerCategory) {
            return;
        }
        // The reference stays valid because items is not changed once the loop has begun.
        const std::string& name = items[static_cast<std::size_t>(k - 1)];
        viewer.show(context, resource_cost_table(model, category.category, k, name, weeks));
        // One pick of a personnel entry shows two tables: the hours follow when the viewer returns
        // from the cost.
        if (category.category == ResourceCategory::personnel) {
            viewer.show(context, hours_table(model, k, name, weeks));
        }
    }
}

void show_resource_costs(OutputContext& context, const SeriesViewer& viewer) {
    const std::vector<std::string> items = {"Personnel", "Drugs", "Facilities",
                                            "Quit to previous menu."};
    const MenuScreen menu{"Please select the category of resources.", false};
    int initial = 1;
    for (;;) {
        int item = run_menu(context, menu, items, initial);
        // 3 is the length of kCategories. Another category needs a row there, an item above and a
        // new bound here.
        if (item > 3) {
            return;
        }
        initial = item;
        show_resources(context, viewer, kCategories[item - 1]);
    }
}

// Only a simulation output that has not been saved is described from the run itself.
void show_information(OutputContext& context) {
    if (context.output_is_costing || context.output_saved) {
        show_link_text(context);
    } else {
        show_run_information(context);
    }
}

}  // namespace

// The heading's labels replace those stored in the record, so the wording follows the table and
// not the file. The position is right only if the heading was made for the model and kind of
// output now on show.
formats::OutputSeriesRecord labelled_series(const OutputContext& context,
                                            const SeriesHeading& heading) {
    formats::OutputFile file = formats::OutputFile::open_for_reading(context.output.output_file);
    formats::OutputSeriesRecord record = file.read(heading.position);
    record.title_line_1 = heading.title_line_1;
    record.title_line_2 = heading.title_line_2;
    record.axis_label = heading.axis_label;
    return record;
}

void show_data_menu(OutputContext& context) {
    run_viewer_menus(context, {.title = "Please select the output data you wish to see.",
                               .patients_item = "Patient numbers data",
                               .state_costs_item = "Resource cost data (for each state)",
                               .resource_costs_item = "Total cost data (for each resource)",
                               .show = [](OutputContext& c, const SeriesHeading& heading) {
                                   // Runs at each choice. A FileError thrown here passes through
                                   // the menu loops, none of which catches it, and ends the
                                   // viewer.
                                   show_series_table(c.screen, c.console,
                                                     labelled_series(c, heading));
                               }});
}

void run_viewer_menus(OutputContext& context, const SeriesViewer& viewer) {
    enum class Action { patients, state_costs, resource_costs, total, information, quit };
    struct Entry {
        std::string item;
        Action action;
        // Filled only for Action::total; the other actions find their series through a sub-menu.
        SeriesHeading total{};
    };
    std::vector<Entry> entries{{viewer.patients_item, Action::patients}};
    if (context.output_is_costing) {
        entries.push_back({viewer.state_costs_item, Action::state_costs});
        entries.push_back({viewer.resource_costs_item, Action::resource_costs});
        for (SeriesChoice& total : category_total_tables(context.selected_model,
                                                         context.output.output_interval_weeks)) {
            // The strings are moved out, so the list must be one made for this call. A total needs
            // no sub-menu, as its entry already carries the heading.
            entries.push_back({std::move(total.item), Action::total, std::move(total.heading)});
        }
    }
    // Left out only for a cost output that is not being viewed as a saved one.
    if (!context.output_is_costing || context.viewing_saved_output) {
        entries.push_back({"Display input information", Action::information});
    }
    // Has to stay last, because run_menu reports Esc as the last item.
    entries.push_back({"Quit to Output menu", Action::quit});

    std::vector<std::string> items;
    for (const Entry& entry : entries) {
        items.push_back(entry.item);
    }
    const MenuScreen menu{viewer.title};
    for (;;) {
        // The items were copied from entries in order, so item n is entries[n - 1]. The cursor
        // starts on item 1 each time the user comes back here.
        const Entry& entry = entries[static_cast<std::size_t>(run_menu(context, menu, items, 1) - 1)];
        switch (entry.action) {
            case Action::patients:
                show_patient_numbers(context, viewer);
                break;
            case Action::state_costs:
                show_state_costs(context, viewer);
                break;
            case Action::resource_costs:
                show_resource_costs(context, viewer);
                break;
            case Action::total:
                viewer.show(context, entry.total);
                break;
            case Action::information:
                show_information(context);
                break;
            case Action::quit:
                return;
        }
    }
}

}  // namespace output
