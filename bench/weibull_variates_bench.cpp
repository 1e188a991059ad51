// Weibull and negative exponential draws: nanoseconds a draw as the engine draws them, in
// double, against the same draws worked out in long double; and, on millions of draws of a
// few shapes and means, the proof that both give the same six-byte reals. A case that finds
// a difference stops with an error.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "sim/variates.h"

namespace {

constexpr int kDraws = 100000;
constexpr double kScale = 37.5;  // months
constexpr int kMean = 26;        // weeks

// The Weibull draw as written in long double: -ln(1 - u), its power 1 / shape and the scaled
// time, each rounded to six bytes.
sim::Real6 extended_weibull(sim::Real6 scale, sim::Real6 inverse_shape, sim::Real6 u) {
    const sim::Real6 v = sim::round_real6(-std::log(1.0L - u));
    const sim::Real6 p =
        v <= 1E-20L ? 0.0L : sim::round_real6(std::exp(inverse_shape * std::log(v)));
    return sim::round_real6(scale * p);
}

// The engine's Weibull time in weeks: 4 x the months, rounded.
sim::Real6 extended_weibull_weeks(sim::Real6 scale, sim::Real6 inverse_shape, sim::Real6 u) {
    return sim::round_real6(4.0L * extended_weibull(scale, inverse_shape, u));
}

sim::Real6 extended_negexp(int mean, sim::Real6 u) {
    return sim::round_real6(-static_cast<long double>(mean) * std::log(u));
}

sim::Real6 inverse_of(double shape) { return sim::round_real6(1.0L / shape); }

void weibull_draws(benchmark::State& state, double shape, bool extended) {
    const sim::Real6 inverse_shape = inverse_of(shape);
    sim::RandomStreams streams;
    double sum = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            sum += extended
                       ? static_cast<double>(extended_weibull_weeks(
                             kScale, inverse_shape, streams.uniform_01(sim::kTransitionStream)))
                       : sim::weibull_weeks_in_double(kScale, static_cast<double>(inverse_shape),
                                                      streams, sim::kTransitionStream);
        }
    }
    benchmark::DoNotOptimize(sum);
    const double draws = static_cast<double>(state.iterations()) * kDraws;
    state.counters["ns_per_draw"] =
        benchmark::Counter(draws * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void negexp_draws(benchmark::State& state, bool extended) {
    sim::RandomStreams streams;
    double sum = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kDraws; ++i) {
            sum += extended ? static_cast<double>(extended_negexp(
                                  kMean, streams.uniform_01(sim::kTransitionStream)))
                            : sim::negexp_of_whole_mean(kMean, streams, sim::kTransitionStream);
        }
    }
    benchmark::DoNotOptimize(sum);
    const double draws = static_cast<double>(state.iterations()) * kDraws;
    state.counters["ns_per_draw"] =
        benchmark::Counter(draws * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Four million draws of a shape, the Weibull time and a remission time of a mean drawn in
// turn, each against its long double draw from the same number: the Weibull time in months
// and in weeks (as the engine takes it), the remission time of a mean held in double and
// of a whole mean (as the engine takes it).
void draws_agree(benchmark::State& state, double shape, int mean) {
    const sim::Real6 inverse_shape = inverse_of(shape);
    const auto whole_mean = static_cast<std::int16_t>(mean);
    for (auto _ : state) {
        sim::RandomStreams streams;
        sim::RandomStreams engine_forms;
        sim::RandomStreams plain;
        const auto differ = [&state](const char* what, int i) {
            const std::string message = std::string(what) + " differ at draw " + std::to_string(i);
            state.SkipWithError(message.c_str());
        };
        for (int i = 0; i < 2'000'000; ++i) {
            const sim::Real6 u = plain.uniform_01(sim::kTransitionStream);
            const double months = sim::weibull_in_double(
                kScale, static_cast<double>(inverse_shape), streams, sim::kTransitionStream);
            if (months != extended_weibull(kScale, inverse_shape, u)) {
                return differ("Weibull times", i);
            }
            const double weeks = sim::weibull_weeks_in_double(
                kScale, static_cast<double>(inverse_shape), engine_forms, sim::kTransitionStream);
            if (weeks != extended_weibull_weeks(kScale, inverse_shape, u)) {
                return differ("Weibull times in weeks", i);
            }
            const sim::Real6 remission_u = plain.uniform_01(sim::kTransitionStream);
            const double remission = sim::negexp_in_double(mean, streams, sim::kTransitionStream);
            if (remission != extended_negexp(mean, remission_u)) {
                return differ("remission times", i);
            }
            const double whole = sim::negexp_of_whole_mean(whole_mean, engine_forms,
                                                           sim::kTransitionStream);
            if (whole != extended_negexp(mean, remission_u)) {
                return differ("remission times of a whole mean", i);
            }
        }
    }
}

void register_all() {
    for (double shape : {0.7, 1.5, 3.2}) {
        const std::string name = std::to_string(shape).substr(0, 3);
        benchmark::RegisterBenchmark(("WeibullDraws/" + name).c_str(), weibull_draws, shape, false);
        benchmark::RegisterBenchmark(("WeibullDraws/" + name + "/long_double").c_str(),
                                     weibull_draws, shape, true);
    }
    benchmark::RegisterBenchmark("NegexpDraws", negexp_draws, false);
    benchmark::RegisterBenchmark("NegexpDraws/long_double", negexp_draws, true);
    struct Case {
        double shape;
        int mean;
    };
    for (const Case& c : {Case{0.7, 3}, Case{1.5, 26}, Case{3.2, 999}}) {
        benchmark::RegisterBenchmark(
            ("WeibullAndNegexpAgree/" + std::to_string(c.shape).substr(0, 3) + "/" +
             std::to_string(c.mean))
                .c_str(),
            draws_agree, c.shape, c.mean)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

const int registered = (register_all(), 0);

}  // namespace
