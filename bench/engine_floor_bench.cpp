// The engine's time as a multiple of the floor kernel's (the WHO model with Weibull times
// as straight-line double code), both run on 2000 patients of every category and arrival
// state over 100 runs of 10 years by 13 weeks. Run by run, the floor and the engine are
// timed back to back, in alternating order and in processor time of the thread, so that
// the load of a shared machine weighs on both alike; "x_floor" is the median of the ratios
// of those pairs, "engine_us" and "floor_us" the median microseconds per patient-run.
// Every model and family is measured against the same WHO Weibull floor. The label shows
// the engine's results fingerprint, checked against the recorded one, and the load average
// at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_fingerprint.h"
#include "example_engine.h"
#include "sim/example_data.h"
#include "sim/simulation.h"
#include "who_floor_kernel.h"

namespace {

using formats::DistributionFamily;
using formats::ModelKind;

constexpr int kPatients = 2000;
constexpr int kRuns = 100;
constexpr formats::RunDataRecord kTenYears{10, 13};
constexpr int kPairs = 9;

// The processor time of this thread: on a loaded machine the wall clock also counts the
// time spent waiting for a processor, which has nothing to do with either kernel.
double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double seconds_of(auto&& work) {
    const double start = thread_seconds();
    work();
    return thread_seconds() - start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The floor must do the work the engine does: its mean of every WHO series, summed over
// the cells, within 1 % of the engine's (they differ only by rounding).
std::string floor_disagreement(const floorkernel::WhoFloorKernel& floor,
                               const sim::Simulation& engine) {
    for (int s = 1; s <= floorkernel::kSeries; ++s) {
        double total = 0.0;
        for (float value : engine.series()[static_cast<std::size_t>(s - 1)].mean.values) {
            total += value;
        }
        if (std::fabs(floor.mean_total(s) - total) > 0.01 * std::fabs(total) + 1e-6) {
            char line[120];
            std::snprintf(line, sizeof line, "floor series %d totals %g, the engine's %g", s,
                          floor.mean_total(s), total);
            return line;
        }
    }
    return {};
}

void engine_against_floor(benchmark::State& state, ModelKind model, DistributionFamily family,
                          std::uint64_t expected) {
    const formats::NaturalHistoryData who_history = sim::example::natural_history(ModelKind::who);
    const std::vector<formats::PatientRecord> who_cohort =
        sim::example::mixed_cohort(ModelKind::who, kPatients, 100);
    const benchsupport::ExampleEngine example(model, family, kTenYears, kPatients, kRuns);
    const std::vector<formats::PatientRecord>& cohort = example.cohort;

    std::vector<double> ratios;
    std::vector<double> engine_times;
    std::vector<double> floor_times;
    std::uint64_t results = 0;
    std::string disagreement;
    for (auto _ : state) {
        floorkernel::WhoFloorKernel floor(who_history, kTenYears, who_cohort);
        sim::RandomStreams streams;
        sim::Simulation engine(example.setup, streams);
        double engine_total = 0.0;
        for (int run = 1; run <= kRuns; ++run) {
            const auto run_floor = [&] { floor.run_one(run, kRuns); };
            const auto run_engine = [&] {
                engine.begin_run();
                for (const formats::PatientRecord& patient : cohort) {
                    engine.simulate_patient(patient);
                }
                engine.end_run();
            };
            double floor_seconds = 0.0;
            double engine_seconds = 0.0;
            if (run % 2 == 0) {
                floor_seconds = seconds_of(run_floor);
                engine_seconds = seconds_of(run_engine);
            } else {
                engine_seconds = seconds_of(run_engine);
                floor_seconds = seconds_of(run_floor);
            }
            ratios.push_back(engine_seconds / floor_seconds);
            engine_times.push_back(engine_seconds);
            floor_times.push_back(floor_seconds);
            engine_total += engine_seconds;
        }
        engine.finish();
        state.SetIterationTime(engine_total);
        results = testsupport::results_fingerprint(engine);
        if (model == ModelKind::who && family == DistributionFamily::weibull) {
            disagreement = floor_disagreement(floor, engine);
        }
    }
    constexpr double kPatientRuns = kPatients;
    state.counters["x_floor"] = median(ratios);
    state.counters["engine_us"] = median(engine_times) / kPatientRuns * 1e6;
    state.counters["floor_us"] = median(floor_times) / kPatientRuns * 1e6;
    double load[1] = {0.0};
    getloadavg(load, 1);
    char label[80];
    std::snprintf(label, sizeof label, "results %016llx load %.1f",
                  static_cast<unsigned long long>(results), load[0]);
    state.SetLabel(label);
    if (results != expected) {
        state.SkipWithError((std::string(label) + ": results differ from the recorded ones").c_str());
    } else if (!disagreement.empty()) {
        state.SkipWithError(disagreement.c_str());
    }
}

void register_all() {
    struct Case {
        const char* name;
        ModelKind model;
        DistributionFamily family;
        std::uint64_t results;
    };
    const Case cases[] = {
        {"EngineVsFloor/WHO/Weibull", ModelKind::who, DistributionFamily::weibull,
         0xd7ca02c612ec4e9e},
        {"EngineVsFloor/WHO/Gamma", ModelKind::who, DistributionFamily::gamma,
         0xb50c067b893bc8ad},
        {"EngineVsFloor/Simple/Weibull", ModelKind::simple, DistributionFamily::weibull,
         0xc0d1a9f644664ec7},
        {"EngineVsFloor/Simple/Gamma", ModelKind::simple, DistributionFamily::gamma,
         0xd2fe0fa1e61823a1},
        {"EngineVsFloor/CDC/Weibull", ModelKind::cdc, DistributionFamily::weibull,
         0xf8af77cabf64239f},
        {"EngineVsFloor/CDC/Gamma", ModelKind::cdc, DistributionFamily::gamma,
         0x9225f28e51eb7926},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, engine_against_floor, c.model, c.family, c.results)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kPairs)
            ->UseManualTime();
    }
}

const int registered = (register_all(), 0);

}  // namespace
