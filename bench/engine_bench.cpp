// Patient-runs per second of the simulation engine, display off, every run and the
// statistics over runs included, on cohorts whose patients pass through every state: 1000
// patients of every category and arrival state, starting over the first 100 weeks, 10 runs.
// Two horizons: 5 years in 4-week intervals, and 10 years in 13-week intervals, where a
// patient lives through more episodes. "us_per_patient_run" is in microseconds (the
// counter's unit suffix reads "s").

#include <benchmark/benchmark.h>

#include <vector>

#include "sim/example_data.h"
#include "sim/simulation.h"

namespace {

using formats::ModelKind;

constexpr int kPatients = 1000;
constexpr int kRuns = 10;

void simulate_cohort(benchmark::State& state, ModelKind model, sim::DistributionFamily family,
                     formats::RunDataRecord run_data) {
    const formats::NaturalHistoryData history = sim::example::natural_history(model);
    const std::vector<formats::PatientRecord> cohort =
        sim::example::mixed_cohort(model, kPatients, 100);
    sim::SimulationSetup setup;
    setup.model = model;
    setup.natural_history = &history;
    setup.run_data = run_data;
    setup.family = family;
    setup.number_of_runs = kRuns;
    for (auto _ : state) {
        sim::RandomStreams streams;
        sim::Simulation simulation(setup, streams);
        bool finished = sim::run_simulation(simulation, {cohort, {}});
        benchmark::DoNotOptimize(finished);
        benchmark::DoNotOptimize(simulation.series().data());
    }
    const double patient_runs = static_cast<double>(state.iterations()) * kPatients * kRuns;
    state.SetItemsProcessed(static_cast<std::int64_t>(patient_runs));
    state.counters["patient_runs_per_s"] =
        benchmark::Counter(patient_runs, benchmark::Counter::kIsRate);
    state.counters["us_per_patient_run"] = benchmark::Counter(
        patient_runs / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void register_all() {
    constexpr formats::RunDataRecord kFiveYears{5, 4};
    constexpr formats::RunDataRecord kTenYears{10, 13};
    struct Case {
        const char* name;
        ModelKind model;
        sim::DistributionFamily family;
        formats::RunDataRecord run_data;
    };
    const Case cases[] = {
        {"Engine/Simple/Weibull/5y", ModelKind::simple, sim::DistributionFamily::weibull,
         kFiveYears},
        {"Engine/WHO/Weibull/5y", ModelKind::who, sim::DistributionFamily::weibull, kFiveYears},
        {"Engine/CDC/Weibull/5y", ModelKind::cdc, sim::DistributionFamily::weibull, kFiveYears},
        {"Engine/WHO/Gamma/5y", ModelKind::who, sim::DistributionFamily::gamma, kFiveYears},
        {"Engine/Simple/Weibull/10y", ModelKind::simple, sim::DistributionFamily::weibull,
         kTenYears},
        {"Engine/WHO/Weibull/10y", ModelKind::who, sim::DistributionFamily::weibull, kTenYears},
        {"Engine/CDC/Weibull/10y", ModelKind::cdc, sim::DistributionFamily::weibull, kTenYears},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, simulate_cohort, c.model, c.family, c.run_data)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
    }
}

const int registered = (register_all(), 0);

}  // namespace
