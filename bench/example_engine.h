#pragma once

// The engine set up for a benchmark: one model's example natural history and a cohort of
// every category and arrival state, starting over the first 100 weeks.

#include <vector>

#include "sim/example_data.h"
#include "sim/simulation.h"

namespace benchsupport {

struct ExampleEngine {
    ExampleEngine(formats::ModelKind model, formats::DistributionFamily family,
                  formats::RunDataRecord run_data, int patients, int runs)
        : history(sim::example::natural_history(model)),
          cohort(sim::example::mixed_cohort(model, patients, 100)) {
        setup.model = model;
        setup.natural_history = &history;
        setup.run_data = run_data;
        setup.family = family;
        setup.number_of_runs = runs;
    }
    // The setup points at the history held here.
    ExampleEngine(const ExampleEngine&) = delete;
    ExampleEngine& operator=(const ExampleEngine&) = delete;

    const formats::NaturalHistoryData history;
    const std::vector<formats::PatientRecord> cohort;
    sim::SimulationSetup setup;
};

}  // namespace benchsupport
