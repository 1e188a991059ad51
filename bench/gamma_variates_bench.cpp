// Gamma variates: months per second as the engine draws them, against the same draws
// worked out in long double only; and, on millions of candidates of the whole-shape and
// the small-shape methods, the proof that the double decisions are the long double ones
// ("in_double" the share decided without the long double steps). A case that finds a
// difference stops with an error.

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

void months_per_second(benchmark::State& state, long double shape, bool extended) {
    sim::RandomStreams streams;
    long double sum = 0.0L;
    const bool whole = shape == std::trunc(shape);
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            if (!extended) {
                sum += sim::gamma_months(shape, streams, sim::kTransitionStream);
            } else if (whole) {
                sum += extended_months(shape, streams, sim::kTransitionStream);
            } else {
                sum += sim::round_real6(4.0L *
                                        sim::gamma_unit(shape, streams, sim::kTransitionStream));
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    const double draws = static_cast<double>(state.iterations()) * kDraws;
    state.counters["ns_per_draw"] =
        benchmark::Counter(draws * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The engine's months of a shape with a fraction against the long double draw, a million
// draws a shape.
void fraction_months_agree(benchmark::State& state, long double shape) {
    for (auto _ : state) {
        sim::RandomStreams streams;
        sim::RandomStreams plain;
        for (int i = 0; i < 1'000'000; ++i) {
            const sim::Real6 months = sim::gamma_months(shape, streams, sim::kTransitionStream);
            const sim::Real6 expected =
                sim::round_real6(4.0L * sim::gamma_unit(shape, plain, sim::kTransitionStream));
            if (months != expected) {
                state.SkipWithError(("months differ at draw " + std::to_string(i)).c_str());
                return;
            }
        }
    }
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

void fraction_decisions_agree(benchmark::State& state, long double a) {
    testsupport::GammaCandidateTally tally;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        tally = testsupport::compare_fraction_candidates(a, seed++, 2'000'000);
        if (!tally.first_difference.empty()) {
            state.SkipWithError(tally.first_difference.c_str());
            return;
        }
    }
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
    struct Shape {
        const char* name;
        long double shape;
    };
    const Shape shapes[] = {{"2", 2.0L},   {"3", 3.0L},   {"5", 5.0L},   {"40", 40.0L},
                            {"2.5", 2.5L}, {"3.8", 3.8L}, {"0.6", 0.6L}, {"1.4", 1.4L}};
    for (const Shape& s : shapes) {
        benchmark::RegisterBenchmark((std::string("GammaMonths/Engine/") + s.name).c_str(),
                                     months_per_second, s.shape, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("GammaMonths/LongDouble/") + s.name).c_str(),
                                     months_per_second, s.shape, true)
            ->Unit(benchmark::kMillisecond);
    }
    for (long double shape : {0.6L, 1.0L, 1.4L, 2.5L, 3.8L, 12.25L}) {
        benchmark::RegisterBenchmark(
            ("GammaMonthsWithAFraction/Agree/" + std::to_string(static_cast<double>(shape)))
                .c_str(),
            fraction_months_agree, shape)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    for (int n : {2, 3, 4, 12, 40, 64, 65, 100}) {
        benchmark::RegisterBenchmark("GammaCandidates/Agree", decisions_agree)
            ->Arg(n)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    }
    for (long double a : {1.0L, 0.999L, 0.6L, 0.37L, 0.1L}) {
        benchmark::RegisterBenchmark(
            ("FractionCandidates/Agree/" + std::to_string(static_cast<double>(a))).c_str(),
            fraction_decisions_agree, a)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("UniformOfState/Agrees", uniform_agrees)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
}

const int registered = (register_all(), 0);

}  // namespace
