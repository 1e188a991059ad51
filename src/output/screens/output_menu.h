#pragma once

#include <string>

#include "output/screens/output_context.h"

namespace output {

/// After the last run of a simulation (the series in OutputState::series, "TEMP.COV"
/// written) or after a costing (the cost series appended to "TEMP.HIS"; the costed
/// output's link text, the resource list, allocation and patient-state output names and
/// the interval set): the end-of-run screen of a simulation, then the output menu until
/// the user leaves it. An output left unsaved is deleted, also at an end by Ctrl-C or a
/// signal while the menu is open. A FileError reaches the caller.
void show_output_menu(OutputContext& context);

/// The save dialog of the output menu: asks for a base name and writes the output, its
/// link file and, for a simulation, its covariance file under it.
void save_output(OutputContext& context);

/// "Use arrow keys (" up, down ") or type initial letter of option to select menu item":
/// the help line of the output menu and of the menus opened from it.
std::string output_menu_help_line();

}  // namespace output
