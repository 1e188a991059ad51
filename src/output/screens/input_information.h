#pragma once

#include "output/screens/output_context.h"

namespace output {

/// The input information of a simulation still on show, from the run settings; with
/// time-dependent arrivals it goes on to the arrival-rate screen.
void show_run_information(OutputContext& context);

/// The average annual arrival rate of each year of the run, eight years to a block.
void show_arrival_rates(OutputContext& context);

/// The input information of a cost output right after its costing: the run's lines of
/// the costed output's link text around the costing's own file names.
void show_costing_information(OutputContext& context);

/// The link text of a saved output (the cost link text for a cost output), on one screen
/// or two.
void show_link_text(OutputContext& context);

}  // namespace output
