/*
 * Runs the print dialog: a window opens over the current screen, one key starts it, and a loop
 * then asks the printer for its status until a case returns. Ready prints once and ends; off line
 * and reloaded paper wait for a key and ask again; busy polls with a pause. The prompts share one
 * message row, which is cleared before each new text. The window lives as long as the function, so
 * every way out closes it.
 */
#include "output/screens/print_dialog.h"

#include "formats/file_error.h"
#include "output/printout.h"
#include "output/screens/output_screen_parts.h"
#include "ui/error_window.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace output {

namespace {

// Columns 4 to 77 and rows 14 to 20, frame included. Text positions below are screen coordinates,
// not relative to this window, so moving it means moving them too.
constexpr ui::Rect kPrintWindow{4, 14, 77, 20};
constexpr int kMessageRow = 18;
/// How long a busy printer is left alone before it is asked again.
constexpr int kBusyPollMs = 250;

void clear_in_window(ui::Screen& screen, const ui::Rect& cells) {
    ui::KeptColour kept(screen);
    screen.set_colour(kPromptColour);
    screen.clear(cells);
}

/// The message row is cleared first, so no earlier message shows through the new one.
void message(ui::Screen& screen, int col, const std::string& text,
             ui::TextColour colour = kPromptColour) {
    // Clears columns 5 to 76, one cell inside the frame on each side. Without this, "Printing in
    // progress..." at columns 30 to 52 would leave both ends of the start prompt, at columns 25 to
    // 56, on show.
    clear_in_window(screen,
                    {kPrintWindow.left + 1, kMessageRow, kPrintWindow.right - 1, kMessageRow});
    write_in(screen, col, kMessageRow, text, colour);
}

/// A printout the printer refuses is reported here, so the user stays with the output on
/// show; only the files of the output itself failing end the command.
void print_everything(OutputContext& context, ui::Printer& printer,
                      const std::filesystem::path& link_text) {
    // Built outside the try, so a failure to read the output's files passes to the caller instead
    // of being reported as a printer's refusal.
    const std::vector<std::string> lines =
        printout_lines({.model = context.selected_model,
                        .costing = context.output_is_costing,
                        .resources = context.output.resources,
                        .output_file = context.output.output_file,
                        .link_text = link_text});
    try {
        printer.print(lines);
    } catch (const formats::FileError& error) {
        ui::show_file_error(context.screen, context.console, context.speaker, error);
    }
}

/// True when the user gives up waiting for a busy printer.
bool gives_up(ui::Console& console) {
    // Empties the key queue, so other keys pressed meanwhile are dropped, and remembers whether
    // Esc was among them.
    bool esc = false;
    while (console.key_waiting()) {
        // The read must stay on the left of the ||. With esc first, a true esc would skip the
        // read, the next key would stay waiting and the loop would never end.
        esc = console.read_key() == ui::kEsc || esc;
    }
    return esc;
}

}  // namespace

void print_output(OutputContext& context, ui::Printer& printer,
                  const std::filesystem::path& link_text) {
    ui::Screen& screen = context.screen;
    ui::Console& console = context.console;
    ui::Window window(screen, kPrintWindow, ui::Border::double_line, kPromptColour);
    write_in(screen, 12, 16, "First check your printer is switched on and is on line. ",
             kPromptColour);
    write_in(screen, 25, kMessageRow, "Press any key to start printing.", kPromptColour);
    ui::show_and_read_key(console, screen);
    // The advice takes up columns 12 to 67 of row 16, so this range covers it whole.
    clear_in_window(screen, {8, 16, 68, 16});

    // A break leaves only the switch, so the printer is asked again; a return ends the dialog.
    for (;;) {
        switch (printer.status()) {
            case ui::PrinterStatus::ready:
                message(screen, 30, "Printing in progress...",
                        {ui::kYellow, ui::kRed, /*blink=*/true});
                // No key read follows to bring the screen up to date, so it is shown before the
                // printing starts.
                console.show(screen);
                print_everything(context, printer, link_text);
                return;
            case ui::PrinterStatus::out_of_paper:
                message(screen, 8, "");  // the question writes itself
                if (!ui::ask_yes_no(screen, console,
                                    {.text = "Printer out of paper: reload and carry on? (Y/N) ",
                                     .col = 8,
                                     .row = kMessageRow,
                                     .offered = false,
                                     .colours = {kPromptColour, kPromptColour}})) {
                    return;
                }
                message(screen, 8, "Reload the printer and press any key when ready.");
                ui::show_and_read_key(console, screen);
                break;
            case ui::PrinterStatus::off_line:
                message(screen, 8, "Printer offline: reset and press any key when ready");
                ui::show_and_read_key(console, screen);
                break;
            case ui::PrinterStatus::busy:
                console.show(screen);
                // Keys are polled rather than waited for, so the dialog moves on by itself once
                // the printer is free.
                if (gives_up(console)) {
                    return;
                }
                console.wait_ms(kBusyPollMs);
                break;
            case ui::PrinterStatus::error:
                message(screen, 15, "Printer error. Press any key to continue.");
                ui::show_and_read_key(console, screen);
                return;
        }
    }
}

}  // namespace output
