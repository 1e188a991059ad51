// Gamma variates of a whole shape: months per second as the engine draws them, against the
// same draws worked out in long double only; and, on millions of candidates, the proof that
// the double decisions are the long double ones ("in_double" the share decided without the
// long double steps). A case that finds a difference stops with an error.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "gamma_candidate_check.h"
#include "sim/gamma_candidate.h"
#include "sim/variates.h"

namespace {

constexpr int kDraws = 100000;

// The draws of the method as written, in long double only.
sim::Real6 extended_months(long double n, sim::RandomStreams& streams, int stream) {
    for (;;) {
        const sim::ExtendedWholeShapeCandidate candidate(
            n, static_cast<double>(streams.uniform_01(stream)));
        if (!candidate.refused() &&
            candidate.accepted(static_cast<double>(streams.uniform_01(stream)))) {
            return candidate.months();
        }
    }
}

void months_per_second(benchmark::State& state, bool extended) {
    const auto n = static_cast<long double>(state.range(0));
    sim::RandomStreams streams;
    long double sum = 0.0L;
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            sum += extended ? extended_months(n, streams, sim::kTransitionStream)
                            : sim::gamma_months(n, streams, sim::kTransitionStream);
        }
    }
    benchmark::DoNotOptimize(sum);
    const double draws = static_cast<double>(state.iterations()) * kDraws;
    state.counters["ns_per_draw"] =
        benchmark::Counter(draws * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void decisions_agree(benchmark::State& state) {
    const auto n = static_cast<long double>(state.range(0));
    testsupport::GammaCandidateTally tally;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        tally = testsupport::compare_gamma_candidates(n, seed++, 2'000'000);
        if (!tally.first_difference.empty()) {
            state.SkipWithError(tally.first_difference.c_str());
            return;
        }
    }
    state.counters["in_double"] =
        static_cast<double>(tally.in_double) / static_cast<double>(tally.candidates);
    state.counters["squeezed"] =
        static_cast<double>(tally.squeezed) / static_cast<double>(tally.candidates);
    state.counters["plain_in_double"] =
        static_cast<double>(tally.plain_in_double) / static_cast<double>(tally.plain);
}

// Every 13th generator state (13 shares no factor with 2^31 - 2, so the walk goes round
// all of them in turn) from a different start in each iteration.
void uniform_agrees(benchmark::State& state) {
    std::uint64_t first = 1;
    for (auto _ : state) {
        const std::uint64_t different =
            testsupport::first_uniform_difference(first, 13, 50'000'000);
        if (different != 0) {
            state.SkipWithError(("uniform differs at state " + std::to_string(different)).c_str());
            return;
        }
        first += 5;
    }
}

void register_all() {
    for (int n : {2, 3, 5, 40}) {
        benchmark::RegisterBenchmark("GammaMonths/Engine", months_per_second, false)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("GammaMonths/LongDouble", months_per_second, true)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
    }
    for (int n : {2, 3, 4, 12, 40, 64, 65, 100}) {
        benchmark::RegisterBenchmark("GammaCandidates/Agree", decisions_agree)
            ->Arg(n)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("UniformOfState/Agrees", uniform_agrees)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
}

const int registered = (register_all(), 0);

}  // namespace
