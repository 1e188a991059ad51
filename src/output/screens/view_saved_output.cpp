#include "output/screens/view_saved_output.h"

#include <string>

#include <fmt/format.h>

#include "formats/cost_output.h"
#include "formats/file_names.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "formats/text_lines.h"
#include "output/link_text.h"
#include "output/output_family.h"
#include "output/screens/output_screen_parts.h"
#include "ui/file_picker.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace output {

namespace {

constexpr ui::Rect kViewerFrame{2, 1, 78, 25};

/// Beeps and shows a notice on row 22 until a key is pressed.
void notify(OutputContext& context, const std::string& text) {
    ui::warning_beep(context.speaker);
    write_in(context.screen, 3, 22, text, kPromptColour);
    ui::show_and_read_key(context.console, context.screen);
}

/// The resource names a saved cost output is shown with, from the list its link file
/// names; without that list the names in memory stay.
void load_resource_list(OutputContext& context, const std::filesystem::path& link) {
    std::optional<std::string> list = resource_list_file_of(formats::read_text_lines(link));
    if (list) {
        context.output.resource_list_file_name = *list;
    }
    if (list && context.files.exists(*list)) {
        context.output.resources = formats::load_resource_table(context.files.path(*list));
        return;
    }
    notify(context, " *** Resource List File not found : press any key to continue *** ");
}

bool ask_to_print(OutputContext& context) {
    ui::Window window(context.screen, {12, 12, 68, 16}, ui::Border::double_line, kPromptColour);
    return ui::ask_yes_no(context.screen, context.console,
                          {.text = "Would you like to print these results? (Y/N) ",
                           .col = 17,
                           .row = 14,
                           .offered = false,
                           .colours = {kPromptColour, kPromptColour}});
}

}  // namespace

void view_saved_output(OutputContext& context, OutputForm form) {
    const bool costing = context.output_is_costing;
    OutputState& output = context.output;
    clear_framed(context.screen, kNoticeColour, kViewerFrame);

    ui::PickedFile picked = ui::pick_file(context.screen, context.console, context.files,
                                          {.mask = output_mask(costing, context.selected_model)});
    if (picked.code != ui::kPickChosen) {
        return;  // no saved output of the kind, or the user left the list
    }
    (costing ? output.cost_output_name : output.patient_state_output_name) = picked.name;

    std::string link_name = link_file_of(picked.name, costing, context.selected_model);
    if (!context.files.exists(link_name)) {
        notify(context, " *** Resource Link File not found : press any key to continue *** ");
        return;
    }
    std::filesystem::path link = context.files.path(link_name);
    if (costing) {
        output.cost_link_text = link;
        load_resource_list(context, link);
    } else {
        output.simulation_link_text = link;
    }

    std::filesystem::path series_file = context.files.path(picked.name);
    formats::OutputFile file = formats::OutputFile::open_for_reading(series_file);
    // The viewers read records by their places in an output of the model: a file of
    // another model or kind under this name is refused before any table reads past it.
    const std::size_t expected =
        costing ? formats::cost_output_record_count(context.selected_model)
                : static_cast<std::size_t>(formats::series_count(context.selected_model));
    if (file.count() != expected) {
        throw formats::FileError(series_file.string(), "read",
                                 fmt::format("it holds {} series; an output of its kind holds {}",
                                             file.count(), expected));
    }
    output.output_interval_weeks = formats::checked_interval_weeks(file.read(0), series_file);
    output.output_file = series_file;

    if (form == OutputForm::graphs) {
        open_graph_viewer(context);
        return;
    }
    KeptScreen kept(context.screen, kViewerSlot);
    open_text_viewer(context);
    if (ask_to_print(context)) {
        print_output(context, link);
    }
}

}  // namespace output
