/*
 * Builds the numbered menu for a model and reports which item the user picked. The title and the
 * item list are both chosen by the model kind, with the simple model as the fallback. A code is
 * the one-based position in the item list, so the order of a list decides both what the menu shows
 * and what a returned code means. The menu itself runs no action; that is left to the code that
 * receives the number.
 */
#include "naturalhistory/screens/model_data_menu.h"

#include "naturalhistory/screens/acute_remission_screen.h"
#include "naturalhistory/screens/cdc_first_diagnosis_screen.h"
#include "naturalhistory/screens/cdc_progression_screens.h"
#include "naturalhistory/screens/cdc_stage_iv_screens.h"
#include "naturalhistory/screens/editor_help_screens.h"
#include "naturalhistory/screens/simple_screens.h"
#include "naturalhistory/screens/who_screens.h"
#include "ui/list_menu.h"

namespace naturalhistory {

namespace {

// The help reads a key before the screen opens, so an item wrapped in this takes one key more than
// the screen alone.
void with_transition_help(ModelScreenContext& c, void (*screen)(ModelScreenContext&)) {
    show_transition_time_help(c.screen, c.console);
    screen(c);
}

}  // namespace

const std::vector<ModelDataAction>& model_data_actions(formats::ModelKind model) {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The quit item's function is empty and calling it would throw
    // std::bad_function_call; test for it before running an item.
    static const std::vector<ModelDataAction> kSimple = {
        {"Durations spent in each state", edit_simple_durations},
        {"Quit to previous screen", {}},
    };
    // A menu function takes just the context, so the lambda fixes which cycle the shared
    // acute/remission screen edits.
    static const std::vector<ModelDataAction> kWho = {
        {"Proportions who follow each path", edit_who_paths},
        {"Durations spent in each state", edit_who_durations},
        {"AIDS : acute/remissions",
         [](ModelScreenContext& c) { edit_acute_remission(c, CycleInstance::who_aids); }},
        {"Quit to previous screen", {}},
    };
    // Seven actions and then quit, which makes quit code 8 here.
    static const std::vector<ModelDataAction> kCdc = {
        {"From State II to State IV : proportions", edit_cdc_progression_paths},
        {"From State II to State IV : durations",
         [](ModelScreenContext& c) { with_transition_help(c, edit_cdc_progression_durations); }},
        {"First diagnosis in State IV : which subclass first", edit_cdc_first_diagnosis},
        {"Stage IV C1 : acute/remissions",
         [](ModelScreenContext& c) { edit_acute_remission(c, CycleInstance::cdc_c1); }},
        {"Stage IV C1 plus D : acute/remissions",
         [](ModelScreenContext& c) { edit_acute_remission(c, CycleInstance::cdc_c1_plus_d); }},
        {"From ARC to death : proportions", edit_cdc_stage_iv_paths},
        {"From ARC to death : durations",
         [](ModelScreenContext& c) { with_transition_help(c, edit_cdc_stage_iv_durations); }},
        {"Quit to previous screen", {}},
    };
    switch (model) {
        case formats::ModelKind::who:
            return kWho;
        case formats::ModelKind::cdc:
            return kCdc;
        case formats::ModelKind::simple:
        case formats::ModelKind::none:
            break;
    }
    return kSimple;
}

std::string model_data_menu_title(formats::ModelKind model) {
    switch (model) {
        case formats::ModelKind::who:
            return "*** WHO Model Data Menu ***";
        case formats::ModelKind::cdc:
            return "*** CDC Model Data Menu ***";
        case formats::ModelKind::simple:
        case formats::ModelKind::none:
            break;
    }
    return "*** Simple Model Data Menu ***";
}

int model_data_menu(ModelScreenContext& c, int code) {
    ui::Screen& screen = c.screen;
    screen.set_colour(ui::kBlack, ui::kLightGray);
    screen.clear();
    screen.frame({2, 1, 79, 25}, ui::Border::double_line);
    screen.write_centred(4, model_data_menu_title(c.model));
    // The category line ends with a blank, so its size is at least 1 and the subtraction below
    // cannot wrap round.
    const std::string category = category_line(c.editor);
    // The menu's heading has no blank after the age group name.
    screen.write_centred(6, category.substr(0, category.size() - 1));
    screen.write_centred(22, "Use arrow keys (\x18\x19) or type option number to select menu item");
    const auto& actions = model_data_actions(c.model);
    ui::ListMenuOptions options;
    for (const ModelDataAction& action : actions) {
        options.items.push_back(action.text);
    }
    // Counts from 1 like the result: 7 in the CDC menu highlights "From ARC to death : durations".
    options.initial = code;
    options.numbered = true;
    const int chosen = ui::run_list_menu(screen, c.console, options);
    // Leaving without a choice becomes the last position, which is the quit item: 2 for simple, 4
    // for WHO, 8 for CDC. This holds only while quit stays last in its list.
    return chosen == ui::kNoChoice ? static_cast<int>(actions.size()) : chosen;
}

}  // namespace naturalhistory
