// Patient-runs per second of the simulation engine, display off, every run and the
// statistics over runs included, on cohorts whose patients pass through every state: 1000
// patients of every category and arrival state, starting over the first 100 weeks, 10 runs.
// Two horizons: 5 years in 4-week intervals, and 10 years in 13-week intervals, where a
// patient lives through more episodes. "us_per_patient_run" is in microseconds (the
// counter's unit suffix reads "s"). Each case also checks its results: a fingerprint of every
// mean, standard deviation, minimum, maximum and covariance must match the one recorded
// here, so that making the engine faster can never quietly change what it computes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_fingerprint.h"
#include "example_engine.h"
#include "sim/example_data.h"
#include "sim/simulation.h"

namespace {

using formats::ModelKind;

constexpr int kPatients = 1000;
constexpr int kRuns = 10;

void simulate_cohort(benchmark::State& state, ModelKind model, formats::DistributionFamily family,
                     formats::RunDataRecord run_data, std::uint64_t expected) {
    const benchsupport::ExampleEngine example(model, family, run_data, kPatients, kRuns);
    std::uint64_t results = 0;
    for (auto _ : state) {
        sim::RandomStreams streams;
        sim::Simulation simulation(example.setup, streams);
        bool finished = sim::run_simulation(simulation, {example.cohort, {}});
        benchmark::DoNotOptimize(finished);
        benchmark::DoNotOptimize(simulation.series().data());
        state.PauseTiming();
        results = testsupport::results_fingerprint(simulation);
        state.ResumeTiming();
    }
    char label[40];
    std::snprintf(label, sizeof label, "results %016llx", static_cast<unsigned long long>(results));
    state.SetLabel(label);
    if (results != expected) {
        state.SkipWithError((std::string(label) + " differ from the recorded ones").c_str());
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
        formats::DistributionFamily family;
        formats::RunDataRecord run_data;
        std::uint64_t results;
    };
    using formats::DistributionFamily;
    const Case cases[] = {
        {"Engine/Simple/Weibull/5y", ModelKind::simple, DistributionFamily::weibull, kFiveYears,
         0x930c7e74cf86eab0},
        {"Engine/WHO/Weibull/5y", ModelKind::who, DistributionFamily::weibull, kFiveYears,
         0x3b64f8b48750e71e},
        {"Engine/CDC/Weibull/5y", ModelKind::cdc, DistributionFamily::weibull, kFiveYears,
         0x513e08ebd842a82a},
        {"Engine/Simple/Gamma/5y", ModelKind::simple, DistributionFamily::gamma, kFiveYears,
         0x596efbd921806120},
        {"Engine/WHO/Gamma/5y", ModelKind::who, DistributionFamily::gamma, kFiveYears,
         0x033f6dc1ac599155},
        {"Engine/CDC/Gamma/5y", ModelKind::cdc, DistributionFamily::gamma, kFiveYears,
         0x299d7788b36a058b},
        {"Engine/Simple/Weibull/10y", ModelKind::simple, DistributionFamily::weibull, kTenYears,
         0x4b3a1e489d3ec221},
        {"Engine/WHO/Weibull/10y", ModelKind::who, DistributionFamily::weibull, kTenYears,
         0xc8150d27186ff6a2},
        {"Engine/CDC/Weibull/10y", ModelKind::cdc, DistributionFamily::weibull, kTenYears,
         0x41c12991a394e966},
        {"Engine/WHO/Gamma/10y", ModelKind::who, DistributionFamily::gamma, kTenYears,
         0xc6b6ede2d93dc984},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, simulate_cohort, c.model, c.family, c.run_data,
                                     c.results)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->UseRealTime();
    }
}

const int registered = (register_all(), 0);

}  // namespace
