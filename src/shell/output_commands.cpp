/*
 * Connects the shell's command context to the output screens. The context built here refers to the
 * application state instead of copying it, so what a screen sets is seen by the shell afterwards,
 * and it must not outlive that state. It also carries the viewers as callables, which the screens
 * use to open text, graphs or printing.
 */
#include "shell/output_commands.h"

#include "output/screens/data_menu.h"
#include "output/screens/graph_menu.h"
#include "output/screens/print_dialog.h"
#include "output/screens/view_saved_output.h"

namespace shell {

output::OutputContext output_context(CommandContext& context) {
    AppState& state = context.state;
    output::OutputContext output{
        .screen = context.screen,
        .console = context.console,
        .speaker = context.speaker,
        .files = context.files,
        .run = state.run,
        .output = state.output,
        .selected_model = state.shell.selected_model,
        .output_is_costing = state.shell.output_is_costing,
        .viewing_saved_output = state.shell.viewing_saved_output,
        .output_saved = state.shell.output_saved,
    };
    output.viewers.text = output::show_data_menu;
    output.viewers.graphs = output::show_graph_menu;
    // Without a printer the print viewer stays unset.
    if (ui::Printer* printer = context.printer) {
        // The pointer is captured by value because the callable is returned inside the context and
        // outlives this local variable.
        output.viewers.print = [printer](output::OutputContext& c,
                                         const std::filesystem::path& link_text) {
            output::print_output(c, *printer, link_text);
        };
    }
    return output;
}

void view_saved_output(CommandContext& context, output::OutputForm form) {
    output::OutputContext output = output_context(context);
    output::view_saved_output(output, form);
}

}  // namespace shell
