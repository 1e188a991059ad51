#include "output/screens/output_menu.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "formats/file_error.h"
#include "formats/output_series.h"
#include "output/output_family.h"
#include "output/screens/input_information.h"
#include "output/screens/output_screen_parts.h"
#include "ui/error_window.h"
#include "ui/interrupt_cleanup.h"
#include "ui/list_menu.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace output {

namespace {

enum MenuItem {
    kViewText = 1,
    kViewGraphs,
    kDisplayInformation,
    kSaveOutput,
    kPrintAll,
    kQuit,
};

const std::vector<std::string> kMenuItems = {
    "View output as text", "View output as graphs", "Display input information",
    "Save output to file", "Print all output",      "Quit to Main Menu",
};

constexpr ui::TextColour kMenuColour{ui::kBlack, ui::kLightGray};

/// The simulation's series become the working output file the menu reads.
void end_simulation_run(OutputContext& context) {
    ui::Screen& screen = context.screen;
    clear_framed(screen, kNoticeColour);
    ui::warning_beep(context.speaker);
    screen.write(
        5, 10,
        fmt::format("Simulation over after  {} years.", context.run.run_data.run_length_years));
    screen.write(5, 12, "Press any key to continue");
    ui::show_and_read_key(context.console, screen);

    formats::save_output_series(context.output.output_file, context.output.series);
    context.output.output_interval_weeks = context.run.run_data.collection_interval_weeks;
}

void draw_menu_screen(ui::Screen& screen) {
    clear_framed(screen, kMenuColour);
    screen.write_centred(3, "Please select the required option.");
    screen.write_centred(22, output_menu_help_line());
}

/// The summary goes to a file of its own, so the link texts of the output stay as they
/// were; it is deleted after printing, also when printing fails.
void print_all_output(OutputContext& context) {
    write_output_summary(context, formats::kPrintLinkFile);
    std::filesystem::path link = context.files.path(formats::kPrintLinkFile);
    ui::RemoveOnInterrupt removed_if_interrupted(link);
    try {
        print_output(context, link);
    } catch (...) {
        context.files.remove(formats::kPrintLinkFile);
        throw;
    }
    context.files.remove(formats::kPrintLinkFile);
}

/// True when the user may leave: the output is saved, or the user agrees to lose it.
bool agree_to_leave(OutputContext& context) {
    if (context.output_saved) {
        return true;
    }
    ui::Window window(context.screen, {15, 10, 65, 14}, ui::Border::double_line, kPromptColour);
    ui::warning_beep(context.speaker);
    return ui::ask_yes_no(context.screen, context.console,
                          {.text = "Output not saved! Quit anyway? (Y/N)  ",
                           .col = 20,
                           .row = 12,
                           .offered = false,
                           .colours = {kPromptColour, kPromptColour}});
}

void show_input_information(OutputContext& context) {
    if (context.output_is_costing) {
        show_costing_information(context);
    } else {
        show_run_information(context);
    }
}

void run_chosen_item(OutputContext& context, int item) {
    switch (item) {
        case kViewText:
            open_text_viewer(context);
            break;
        case kViewGraphs:
            open_graph_viewer(context);
            break;
        case kDisplayInformation:
            show_input_information(context);
            break;
        case kSaveOutput:
            save_output(context);
            break;
        case kPrintAll:
            print_all_output(context);
            break;
        default:
            break;
    }
}

/// A file that fails under an item (a save onto a full disk, say) is reported and the
/// menu comes back with the output as it was, so that it can still be saved once the
/// cause is mended, and is not lost with the command.
void run_item(OutputContext& context, int item) {
    KeptScreen kept(context.screen, kOutputMenuSlot);
    try {
        run_chosen_item(context, item);
    } catch (const formats::FileError& error) {
        ui::show_file_error(context.screen, context.console, context.speaker, error);
    }
}

}  // namespace

std::string output_menu_help_line() {
    return "Use arrow keys (\x18,\x19) or type initial letter of option to select menu item";
}

void show_output_menu(OutputContext& context) {
    // Both kinds of output start in the working file; a name left from an earlier
    // command must not be taken for it, since an unsaved output's file is deleted.
    context.output.output_file = context.files.path(formats::kWorkingOutputFile);
    // Ctrl-C or a signal loses an unsaved output as leaving would: the working file goes.
    ui::RemoveOnInterrupt working_file(context.output.output_file);
    if (!context.output_is_costing) {
        end_simulation_run(context);
    }
    context.output_saved = false;
    context.output.base_name.clear();

    for (;;) {
        working_file.arm(!context.output_saved);
        draw_menu_screen(context.screen);
        int item = ui::run_list_menu(context.screen, context.console, {.items = kMenuItems});
        if (item == kQuit) {
            if (agree_to_leave(context)) {
                break;
            }
        } else if (item != ui::kNoChoice) {
            run_item(context, item);
        }
    }
    if (!context.output_saved) {
        context.files.remove(formats::kWorkingOutputFile);
    }
}

}  // namespace output
