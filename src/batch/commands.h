#pragma once

#include <CLI/CLI.hpp>

namespace batch {

// Each batch job adds its sub-command to the command line and runs when it is chosen.
// The result it stores in `exit_code` is the process exit code.
void add_simulate_command(CLI::App& app, int& exit_code);
void add_estimate_command(CLI::App& app, int& exit_code);
void add_demo_command(CLI::App& app, int& exit_code);
void add_cost_command(CLI::App& app, int& exit_code);
void add_export_command(CLI::App& app, int& exit_code);
void add_graph_command(CLI::App& app, int& exit_code);
void add_sweep_command(CLI::App& app, int& exit_code);

}  // namespace batch
