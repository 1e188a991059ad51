#pragma once

#include <functional>
#include <string>

#include "output/output_form.h"
#include "shell/app_state.h"
#include "shell/main_menus.h"
#include "ui/console.h"
#include "ui/file_system.h"
#include "ui/menu.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace shell {

/// What every command works with.
struct CommandContext {
    ui::Screen& screen;
    ui::Console& console;
    ui::Speaker& speaker;
    ui::FileSystem& files;
    AppState& state;
    ui::Printer* printer = nullptr;  // none: printing answers "Just Imagine I did something!"
};

using Command = std::function<void(CommandContext&)>;
/// A driver given two three-letter file extensions of the selected model.
using DriverCommand = std::function<void(CommandContext&, const std::string& first_extension,
                                         const std::string& second_extension)>;
using ViewCommand = std::function<void(CommandContext&, output::OutputForm)>;

/// The commands of the other subsystems. One left empty shows "Just Imagine I did
/// something!" in its place.
struct Commands {
    DriverCommand run_simulation;   // natural history and patient profile extensions
    DriverCommand create_costings;  // patient-state output and allocation extensions
    Command natural_history_editor;
    Command patient_profile_editor;
    Command run_data_editor;
    Command resource_list_editor;
    Command resource_allocation_editor;
    ViewCommand view_saved_output;  // reads output_is_costing
};

/// The shell while it runs: the console, the state, the menu tree and the commands.
struct ShellSession {
    CommandContext context;
    Commands commands;
    MainMenus menus = build_main_menus();
};

/// The one dispatcher of the menus: runs the command of a pick code and says what the
/// menus do next. A FileError from a command is shown in a window, and the menus come back
/// as they were.
ui::MenuReply dispatch_command(ShellSession& session, int code);

/// The save slot every command's screen is kept in.
inline constexpr int kCommandSlot = 1;

}  // namespace shell
