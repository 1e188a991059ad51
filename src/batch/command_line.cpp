#include "batch/command_line.h"

#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"

namespace batch {

namespace {

/// The sub-command the parser had reached when it failed, or nothing at the top level.
const CLI::App* failing_command(const CLI::App& app) {
    const auto chosen = app.get_subcommands();
    return chosen.empty() ? nullptr : chosen.back();
}

/// The parser's reason as one line of our own style, without its advice to run --help.
std::string parse_problem(const CLI::ParseError& error, const CLI::App* command, int argc,
                          char** argv) {
    if (command == nullptr && dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr &&
        argc > 1) {
        // The top level takes only a command and --help/--version, so the first word is
        // the one it did not know.
        const std::string word = argv[1];
        return fmt::format("unknown {} \"{}\" (aidssim --help lists the commands and options)",
                           word.starts_with("-") ? "option" : "command", word);
    }
    if (command != nullptr && dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr &&
        !command->remaining().empty()) {
        return "unexpected argument " + command->remaining().front();
    }
    return error.what();
}

}  // namespace

int run_command_line(int argc, char** argv, int (*interactive)()) {
    CLI::App app{
        "aidssim: simulates a cohort of HIV-infected patients and the care they need.\n"
        "With no command it starts the interactive program in the current folder."};
    app.set_version_flag("--version", "aidssim 0.1.0");
    app.require_subcommand(0, 1);
    int exit_code = 0;
    add_simulate_command(app, exit_code);
    add_estimate_command(app, exit_code);
    add_demo_command(app, exit_code);
    add_cost_command(app, exit_code);
    add_export_command(app, exit_code);
    add_graph_command(app, exit_code);
    add_sweep_command(app, exit_code);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            return app.exit(error);  // --help or --version
        }
        const CLI::App* command = failing_command(app);
        report_error(command == nullptr ? "" : command->get_name(),
                     parse_problem(error, command, argc, argv));
        return kExitBadOptions;
    }
    if (app.get_subcommands().empty()) {
        return interactive();
    }
    return exit_code;
}

}  // namespace batch
