#include "batch/command_line.h"

#include <CLI/CLI.hpp>

#include "batch/commands.h"

namespace batch {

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
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (app.get_subcommands().empty()) {
        return interactive();
    }
    return exit_code;
}

}  // namespace batch
