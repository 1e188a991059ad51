/*
 * Starts the program: main passes the arguments and the interactive session to the command-line
 * front end, whose result becomes the exit status. The session builds the screen, console,
 * speaker, file access and printer, fills a table of commands and runs the shell on them. These
 * objects are locals of the try block, so they outlive the shell and are destroyed before an error
 * is printed.
 */
#include <cstdio>
#include <exception>
#include <memory>

#include "batch/command_line.h"
#include "formats/file_error.h"
#include "formats/printable_text.h"
#include "shell/costing_driver.h"
#include "shell/editor_commands.h"
#include "shell/output_commands.h"
#include "shell/run_driver.h"
#include "shell/startup.h"
#include "ui/file_system.h"
#include "ui/printer.h"
#include "ui/terminal/terminal_console.h"

namespace {

int interactive() {
    try {
        ui::Screen screen;
        ui::TerminalConsole console;
        ui::TerminalSpeaker speaker;
        ui::FileSystem files(".");
        std::unique_ptr<ui::Printer> printer = ui::printer_from_environment();
        shell::AppState state;
        shell::Commands commands;
        // The shell reaches the drivers and editors through this table.
        commands.run_simulation = shell::run_driver;
        commands.create_costings = shell::costing_driver;
        commands.view_saved_output = shell::view_saved_output;
        commands.natural_history_editor = shell::natural_history_editor;
        commands.run_data_editor = shell::run_data_editor;
        commands.patient_profile_editor = shell::patient_profile_editor;
        commands.resource_list_editor = shell::resource_list_editor;
        commands.resource_allocation_editor = shell::resource_allocation_editor;
        // The printer is lent as a raw pointer; the unique_ptr above keeps ownership until the
        // shell returns.
        return shell::run_shell({screen, console, speaker, files, state, printer.get()},
                                commands);
    } catch (const std::exception& error) {
        // The terminal is back to normal by now: the console has been destroyed.
        std::fprintf(stderr, "aidssim: %s\n", formats::printable(error.what()).c_str());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return batch::run_command_line(argc, argv, interactive);
}
