// One full estimation of a transition (the Gamma search, then the Weibull search), as a
// durations screen runs it after the user changes M, T or P. Must stay well below 20 ms.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "naturalhistory/estimation.h"

namespace {

using naturalhistory::Real6;

void estimate(benchmark::State& state) {
    const formats::TransitionDuration given{static_cast<std::int16_t>(state.range(0)),
                                            static_cast<std::int16_t>(state.range(1)),
                                            static_cast<std::int16_t>(state.range(2))};
    for (auto _ : state) {
        formats::TransitionDuration times = given;
        Real6 r = 0;
        Real6 lamda = 0;
        Real6 alpha = 0;
        Real6 beta = 0;
        naturalhistory::estimate_transition_parameters({times, r, lamda, alpha, beta});
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(alpha);
    }
    state.SetItemsProcessed(state.iterations());
}

// (M, T, P): the worked examples, a late and an early transition, and a runaway search.
// The last is the slowest corner of the inputs, not a typical one: T a thousand times M,
// where every step integrates far into a tail that the relative tolerance still refines.
BENCHMARK(estimate)
    ->ArgNames({"M", "T", "P"})
    ->Args({60, 24, 10})
    ->Args({60, 120, 90})
    ->Args({10, 30, 95})
    ->Args({120, 36, 5})
    ->Args({6, 24, 80})
    ->Args({24, 36, 100})
    ->Args({1, 999, 5})
    ->Unit(benchmark::kMillisecond);

}  // namespace
