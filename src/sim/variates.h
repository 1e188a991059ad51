#pragma once

#include <cmath>
#include <stdexcept>

#include "sim/extended_math.h"
#include "sim/gamma_candidate.h"
#include "sim/random_streams.h"

namespace sim {

/// The most candidates a rejection method draws for one variate. A shape the methods are
/// meant for accepts within a few draws, so a variate that reaches the bound has a shape
/// they cannot serve (a Gamma shape just below 0 is refused for ever).
inline constexpr int kMaxVariateDraws = 1'000'000;

/// No variate within kMaxVariateDraws; it ends the patient in hand like a library error.
class VariateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Throws the VariateError of a variate that reached kMaxVariateDraws; out of line and
/// cold, so that the count of every candidate stays a compare and a branch.
[[noreturn, gnu::cold]] void throw_too_many_draws(const char* variate, long double shape);

/// Throws VariateError once `draws` reaches kMaxVariateDraws. The shape by reference, so
/// that it is loaded only to be thrown, not on every candidate.
inline void count_variate_draw(int& draws, const char* variate, const long double& shape) {
    if (++draws > kMaxVariateDraws) [[unlikely]] {
        throw_too_many_draws(variate, shape);
    }
}

// The one-number variates are inline: they run for every path choice and transition time.

/// low + U x (high - low). A low above high still gives a value between the two.
inline Real6 uniform_between(Real6 low, Real6 high, RandomStreams& streams, int stream) {
    return round_real6(low + streams.uniform_01(stream) * (high - low));
}

/// The whole part of uniform_between(1, 101) drawn at generator state x, a whole number 1 to
/// 100: the path draw. It is 1 + 100 x / m in integer arithmetic, since neither six-byte
/// rounding ever carries 1 + 100 x / m across a whole number (checked for every state).
///
/// The quotient is the high half of x c, c = ceil(2^64 x 100 / m), one multiplication
/// instead of a division: x c exceeds 2^64 x 100 x / m by less than x < 2^31, while
/// 100 x / m, never whole for 0 < x < m (m is prime), lies at least 1 / m below the next
/// whole number, 2^64 / m > 2^32 once scaled.
constexpr int path_number_of_state(std::uint64_t x) {
    constexpr std::uint64_t kScaledRatio = static_cast<std::uint64_t>(
        ((static_cast<unsigned __int128>(100) << 64) + RandomStreams::kModulus - 1) /
        RandomStreams::kModulus);
    return static_cast<int>(1 + ((static_cast<unsigned __int128>(x) * kScaledRatio) >> 64));
}

/// The whole part of uniform_between(1, 101) on the stream, without extended arithmetic.
inline int path_number(RandomStreams& streams, int stream) {
    return path_number_of_state(streams.next_state(stream));
}

/// -mean x ln(U), for a six-byte mean held in double.
inline double negexp_in_double(double mean, RandomStreams& streams, int stream) {
    return scaled_minus_ln_in_double(mean, streams.uniform_01_as_double(stream));
}

/// -mean x ln(U) for a whole mean in weeks, as the remissions' means are.
inline double negexp_of_whole_mean(std::int16_t mean, RandomStreams& streams, int stream) {
    return whole_scaled_minus_ln_in_double(mean, streams.uniform_01_as_double(stream));
}

/// -mean x ln(U).
inline Real6 negexp(Real6 mean, RandomStreams& streams, int stream) {
    return negexp_in_double(static_cast<double>(mean), streams, stream);
}

/// exp(exponent x ln base), or 0 when the base is at most 1E-20 (no logarithm taken).
inline Real6 power(Real6 exponent, Real6 base) {
    if (base <= 1E-20L) {
        return 0.0L;
    }
    return power_real6(exponent, base);
}

inline Real6 weibull_by_inverse_shape(Real6 scale, Real6 inverse_shape, RandomStreams& streams,
                                      int stream);

/// scale x (-ln(1 - U))^(1 / shape). Shape 1 is a negative exponential of mean `scale`.
/// The caller must not pass a shape of 0.
inline Real6 weibull(Real6 scale, Real6 shape, RandomStreams& streams, int stream) {
    return weibull_by_inverse_shape(scale, round_real6(1.0L / shape), streams, stream);
}

/// The Weibull draw before its scale: (-ln(1 - U))^(1 / shape), each step rounded to Real6
/// as weibull_by_inverse_shape rounds it, for 1 / shape a six-byte real held in double.
/// The generator's U lies within [2^-31, 1 - 2^-31], never 0 (nothing to draw again), so
/// v = -ln(1 - U) >= U lies far above power's cut-off at 1E-20 (no test for it).
[[gnu::always_inline]] inline double weibull_unit_in_double(double inverse_shape,
                                                          RandomStreams& streams, int stream) {
    const double v = minus_ln_one_minus_in_double(streams.uniform_01_as_double(stream));
    return power_in_double(inverse_shape, v);
}

/// As weibull_by_inverse_shape, for a scale and 1 / shape that are six-byte reals held in
/// double; so is the result.
inline double weibull_in_double(double scale, double inverse_shape, RandomStreams& streams,
                                int stream) {
    return multiply_real6(scale, weibull_unit_in_double(inverse_shape, streams, stream));
}

/// round_real6(4 x weibull_in_double): a Weibull time in weeks from its months, in one
/// rounding where that gives the same. 4 x the product in double is the product of 4 x the
/// scale, exactly, and has the same 13 bits below a six-byte real's, so where it is clear
/// of a tie within [2^-100, 2^100), the product / 4 (within [2^-102, 2^98], where a
/// six-byte real holds 40 bits) rounds to the six-byte real 4 times smaller, which 4 x
/// leaves exact. The rest takes both roundings, failing as they fail.
inline double weibull_weeks_in_double(double scale, double inverse_shape,
                                      RandomStreams& streams, int stream) {
    const double unit = weibull_unit_in_double(inverse_shape, streams, stream);
    double weeks;
    if (round_double_clear_of_tie(4.0 * scale * unit, weeks)) {
        return weeks;
    }
    return multiply_real6(4.0, multiply_real6(scale, unit));
}

/// As weibull, given 1 / shape already rounded to Real6, as the engine keeps it for every
/// transition of a simulation. The scale may be any long double.
inline Real6 weibull_by_inverse_shape(Real6 scale, Real6 inverse_shape, RandomStreams& streams,
                                      int stream) {
    return round_real6(
        scale * weibull_unit_in_double(static_cast<double>(inverse_shape), streams, stream));
}

/// A gamma variate of shape r and scale 1, by additivity: gamma_integer of the whole
/// part (gamma_fraction(1) when it is 1) plus gamma_fraction of the rest. Extended
/// precision; callers scale it and round it to Real6.
long double gamma_unit(Real6 shape, RandomStreams& streams, int stream);

namespace variates_detail {

// gamma_months and skip_gamma_unit for a shape that is not the whole one drawn last.
Real6 gamma_months_of_shape(Real6 shape, RandomStreams& streams, int stream);
void skip_gamma_unit_of_shape(Real6 shape, RandomStreams& streams, int stream);

}  // namespace variates_detail

/// round_real6(4 x gamma_unit(shape)): a gamma time in weeks from its months, drawing the
/// same numbers; the whole part of a shape of 2 or more is decided in double wherever that
/// leaves no doubt. Inline as far as the compare with the whole shape drawn last, which is
/// the shape of nearly every draw of a simulation.
inline Real6 gamma_months(Real6 shape, RandomStreams& streams, int stream) {
    if (WholeShapeMethod* method = last_whole_shape_method(shape)) [[likely]] {
        return whole_shape_gamma_months(*method, streams, stream);
    }
    return variates_detail::gamma_months_of_shape(shape, streams, stream);
}

/// Draws from the stream exactly what gamma_unit draws, without working out the value (a
/// candidate time that no path takes).
inline void skip_gamma_unit(Real6 shape, RandomStreams& streams, int stream) {
    if (WholeShapeMethod* method = last_whole_shape_method(shape)) [[likely]] {
        skip_whole_shape_gamma(*method, streams, stream);
        return;
    }
    variates_detail::skip_gamma_unit_of_shape(shape, streams, stream);
}

/// Whole shape n >= 2: rejection from a Cauchy envelope.
long double gamma_integer(long double n, RandomStreams& streams, int stream);

/// Shape 0 < a <= 1: the rejection method for small shapes.
long double gamma_fraction(long double a, RandomStreams& streams, int stream);

}  // namespace sim
