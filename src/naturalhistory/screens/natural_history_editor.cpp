#include "naturalhistory/screens/natural_history_editor.h"

#include <string>

#include "formats/file_error.h"
#include "formats/natural_history_file.h"
#include "naturalhistory/screens/editor_help_screens.h"
#include "naturalhistory/screens/group_classification_screen.h"
#include "naturalhistory/screens/model_data_menu.h"
#include "ui/error_window.h"
#include "ui/existing_or_new_file.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace naturalhistory {

namespace {

using formats::ModelKind;

constexpr ui::TextColour kPage{ui::kYellow, ui::kBlue};

void clear_group_names(formats::NaturalHistory& history) {
    for (std::string& name : history.patient_group_names) {
        name.clear();
    }
    for (std::string& name : history.age_group_names) {
        name.clear();
    }
}

/// Block (1, 1) into all twelve; the current category is left on the last one copied.
void copy_first_block_everywhere(NaturalHistoryEditorState& state) {
    const formats::NaturalHistoryRecord first = state.history.data[1][1];
    for (int g = 1; g <= 4; ++g) {
        for (int a = 1; a <= 3; ++a) {
            state.history.data[g][a] = first;
            state.patient_group = g;
            state.age_group = a;
        }
    }
}

void start_new_file(NaturalHistoryEditor& e, ModelScreenContext& c) {
    NaturalHistoryEditorState& state = e.state;
    // The blocks of another model's file, or of none, cannot take this model's screens.
    for (auto& group : state.history.data) {
        for (formats::NaturalHistoryRecord& block : group) {
            if (block.model_data.index() != formats::empty_model_data(e.model).index()) {
                block.model_data = formats::empty_model_data(e.model);
            }
        }
    }
    clear_group_names(state.history);
    edit_group_names(e.screen, e.console, state.history);
    formats::copy_group_names_into_blocks(state.history);
    show_new_file_help(e.screen, e.console);
    state.patient_group = 1;
    state.age_group = 1;
    state.block().model_data = formats::empty_model_data(e.model);
    enter_first_category(c);
    copy_first_block_everywhere(state);
    formats::copy_group_names_into_blocks(state.history);
}

bool another_category(ui::Screen& screen, ui::Console& console) {
    draw_editor_page(screen);
    screen.write(5, 8, "Select another category?  (Y/N)  ");
    screen.move_cursor(40, 8);
    return ui::read_yes_or_no(screen, console);
}

/// Lists the groups one a row from `first_row` and asks for one beside the last.
template <class Names>
int choose_group(ModelScreenContext& c, const std::string& label, const Names& names,
                 int first_row, int current) {
    // The prompt stands clear of the longest names a file can hold (30 and 20 characters
    // after the labels at column 10), so a long name is never written over.
    constexpr int kPromptCol = 62;
    const int count = static_cast<int>(Names::size());
    for (int k = 1; k <= count; ++k) {
        c.screen.write(10, first_row + k - 1,
                       std::to_string(k) + ". " + label + " " + std::to_string(k) + " : " +
                           names[static_cast<std::size_t>(k)]);
    }
    return ui::ask_integer(c.screen, c.console,
                           {.text = "Selection:-  ", .col = kPromptCol, .row = first_row + count - 1,
                            .digits = 1, .min = 1, .max = count, .current = current,
                            .speaker = &c.speaker});
}

/// The save at the end of the editor. A folder that will not take the file is reported,
/// and the user may try again (once the folder is put right) rather than lose the work
/// of every category; N gives the data up, as the window has said why.
void save_or_retry(NaturalHistoryEditor& e) {
    for (;;) {
        try {
            formats::save_natural_history(e.files.path(e.state.file_name), e.state.history);
            return;
        } catch (const formats::FileError& error) {
            draw_editor_page(e.screen);
            ui::show_file_error(e.screen, e.console, e.speaker, error,
                                "Press any key to continue");
        }
        draw_editor_page(e.screen);
        e.screen.write(5, 8, "The file was not saved.  Try again?  (Y/N)  ");
        e.screen.move_cursor(49, 8);
        if (!ui::read_yes_or_no(e.screen, e.console)) {
            return;
        }
    }
}

}  // namespace

void enter_first_category(ModelScreenContext& c) {
    for (const ModelDataAction& action : model_data_actions(c.model)) {
        if (action.run) {
            action.run(c);
        }
    }
}

void select_category_loop(ModelScreenContext& c) {
    ui::Screen& screen = c.screen;
    ui::Window page(screen, ui::kWholeScreen, ui::Border::none, kPage);
    NaturalHistoryEditorState& state = c.editor;
    const int quit = static_cast<int>(model_data_actions(c.model).size());
    do {
        draw_editor_page(screen);
        screen.set_colour(ui::kYellow, ui::kMagenta);
        screen.write_centred(3, "   *** Select the category of patients ***   ");
        screen.set_colour(kPage);
        state.patient_group = choose_group(c, "Patient Group", state.history.patient_group_names,
                                           6, state.patient_group);
        state.age_group =
            choose_group(c, "Age Group", state.history.age_group_names, 12, state.age_group);
        int code = 1;
        for (;;) {
            code = model_data_menu(c, code);
            if (code == quit) {
                break;
            }
            model_data_actions(c.model)[static_cast<std::size_t>(code - 1)].run(c);
        }
    } while (another_category(screen, c.console));
}

void edit_natural_history(NaturalHistoryEditor& e) {
    const std::string digit(1, formats::model_digit(e.model));
    draw_editor_page(e.screen);
    ui::FileChoice choice;
    choice.mask = "*.AD" + digit;
    choice.new_name_prompt =
        "New Natural History Data File name (do not give extension .AD" + digit + "):- ";
    choice.prompt_col = 4;
    choice.extension = ".AD" + digit;
    choice.speaker = &e.speaker;
    const std::optional<ui::ChosenFile> chosen =
        ui::choose_existing_or_new_file(e.screen, e.console, e.files, choice);
    if (!chosen) {
        return;
    }
    ModelScreenContext c{e.screen, e.console, e.speaker, e.state, e.model};
    if (chosen->is_new) {
        e.state.file_name = chosen->name;
        start_new_file(e, c);
    } else {
        // Read into a copy first: a file that cannot be read leaves the data as it was.
        formats::NaturalHistory loaded =
            formats::load_natural_history(e.files.path(chosen->name), e.model);
        e.state.file_name = chosen->name;
        e.state.history = std::move(loaded);
        edit_group_names(e.screen, e.console, e.state.history);
        formats::copy_group_names_into_blocks(e.state.history);
    }
    select_category_loop(c);
    save_or_retry(e);
    e.screen.set_colour(kPage);
    e.screen.clear();
}

}  // namespace naturalhistory
