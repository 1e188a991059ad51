#include "output/screens/output_screen_parts.h"

#include "formats/text_lines.h"
#include "output/new_patient_count.h"
#include "output/output_family.h"
#include "ui/window.h"

namespace output {

// The colour is set before clearing because the clear and the frame are drawn in the current
// colour. It stays set on return, unlike with write_in.
void clear_framed(ui::Screen& screen, ui::TextColour colour, const ui::Rect& frame) {
    screen.set_colour(colour);
    screen.clear();
    screen.frame(frame, ui::Border::double_line);
}

void write_in(ui::Screen& screen, int col, int row, const std::string& text,
              ui::TextColour colour) {
    // Must be taken before set_colour, as it holds the colour to put back when the function ends.
    ui::KeptColour kept(screen);
    screen.set_colour(colour);
    screen.write(col, row, text);
}

void just_imagine(OutputContext& context) {
    ui::Message message{20,
                        5,
                        {"Just Imagine I did something!"},
                        {ui::kWhite, ui::kRed},
                        ui::Border::double_vertical};
    ui::show_message(context.screen, context.console, message);
}

void open_text_viewer(OutputContext& context) {
    if (context.viewers.text) {
        context.viewers.text(context);
    } else {
        just_imagine(context);
    }
}

void open_graph_viewer(OutputContext& context) {
    if (context.viewers.graphs) {
        context.viewers.graphs(context);
    } else {
        just_imagine(context);
    }
}

// Hands over to whatever printing routine the context carries; the overload that takes a
// ui::Printer is the dialog itself.
void print_output(OutputContext& context, const std::filesystem::path& link_text) {
    if (context.viewers.print) {
        context.viewers.print(context, link_text);
    } else {
        just_imagine(context);
    }
}

std::uintmax_t new_patients(const OutputContext& context) {
    return generated_patient_count(context.files.path(formats::kGeneratedPatientsFile));
}

// Most values come from the run's settings, but the base name belongs to the output. The patient
// count is looked up anew through new_patients, so the summary reflects the file as it is at this
// call.
SimulationSummary simulation_summary_of(const OutputContext& context) {
    const RunSettings& run = context.run;
    SimulationSummary summary;
    summary.selected_model = context.selected_model;
    summary.output_saved = context.output_saved;
    summary.base_name = context.output.base_name;
    summary.natural_history_file_name = run.natural_history_file_name;
    summary.run_data_file_name = run.run_data_file_name;
    summary.patient_profile_file_name = run.patient_profile_file_name;
    summary.run_data = run.run_data;
    summary.distribution_family = run.distribution_family;
    summary.number_of_runs = run.number_of_runs;
    summary.arrivals = run.arrivals;
    summary.new_patients = new_patients(context);
    return summary;
}

CostSummary cost_summary_of(const OutputContext& context) {
    const OutputState& output = context.output;
    CostSummary summary;
    summary.selected_model = context.selected_model;
    summary.output_saved = context.output_saved;
    summary.base_name = output.base_name;
    summary.resource_list_file_name = output.resource_list_file_name;
    summary.allocation_file_name = output.allocation_file_name;
    summary.patient_state_output_name = output.patient_state_output_name;
    // A cost output may have no simulation link text; the lines then keep their initial state and
    // no file is read.
    if (output.simulation_link_text) {
        summary.simulation_link_lines = formats::read_text_lines(*output.simulation_link_text);
    }
    return summary;
}

// Nothing is written here: the caller gets the path and content together and decides when to save.
formats::FileToSave output_summary_file(const OutputContext& context, const std::string& file) {
    std::filesystem::path path = context.files.path(file);
    if (context.output_is_costing) {
        return cost_summary_file(path, cost_summary_of(context));
    }
    return simulation_summary_file(path, simulation_summary_of(context));
}

void write_output_summary(OutputContext& context, const std::string& file) {
    formats::save_file(output_summary_file(context, file));
}

}  // namespace output
