#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/bytes.h"
#include "formats/real6.h"

namespace naturalhistory {

using formats::Float8;
using formats::Real6;

/// The six-byte real nearest a double, held in a double (every six-byte real is one):
/// formats::to_real6 computed on the double's bits. The integrand rounds two doubles per
/// evaluation, and a long double costs more on its way through memory than the rounding.
inline Float8 round_to_real6(Float8 value) {
    // 13 of the double's 52 fraction bits go; ties to even.
    constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
    constexpr std::uint64_t kUnit = std::uint64_t{1} << 13;
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0x1p-120 && magnitude < 0x1p120)) {
        // 0, the ends of the range, infinities, NaN
        return static_cast<Float8>(formats::to_real6(value));
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t dropped = bits & kDropped;
    bits &= ~kDropped;
    if (dropped > kHalf || (dropped == kHalf && (bits & kUnit) != 0)) {
        bits += kUnit;  // a carry out of the fraction steps the exponent, as it should
    }
    double rounded = 0;
    std::memcpy(&rounded, &bits, sizeof rounded);
    return rounded;
}

/// power_function for a base and an exponent that are six-byte reals held in doubles;
/// the six-byte power, in a double.
Float8 power_of_real6(Float8 base, Float8 exponent);

/// factor * e^-x formed in extended precision and rounded to a double, the last step of
/// the Gamma integrand: always what the library's extended exp gives, mostly at the cost
/// of a faster one.
Float8 times_exp_minus(Float8 factor, Float8 x);

/// base^exponent as exp(ln(base) * exponent), rounded to a six-byte real; 0 for a base at
/// or below 1e-10, so that an integrand singular at 0 can be evaluated there. Throws
/// formats::Real6RangeError when the power does not fit in a six-byte real.
inline Real6 power_function(Real6 base, Real6 exponent) {
    return power_of_real6(static_cast<Float8>(base), static_cast<Float8>(exponent));
}

struct GaussLegendreNode {
    Float8 abscissa;
    Float8 weight;
};

/// The standard 16-point rule on [-1, 1]: positive abscissae increasing, then the
/// negative ones in the same order of magnitude. The order fixes the rounding of the sum.
inline constexpr GaussLegendreNode kGaussLegendre16[16] = {
    {0.0950125098376374, 0.1894506104550685},  {0.2816035507792589, 0.1826034150449236},
    {0.4580167776572274, 0.1691565193950025},  {0.6178762444026438, 0.1495959888165767},
    {0.7554044083550030, 0.1246289712555339},  {0.8656312023878318, 0.0951585116824928},
    {0.9445750230732326, 0.0622535239386479},  {0.9894009349916499, 0.0271524594117541},
    {-0.0950125098376374, 0.1894506104550685}, {-0.2816035507792589, 0.1826034150449236},
    {-0.4580167776572274, 0.1691565193950025}, {-0.6178762444026438, 0.1495959888165767},
    {-0.7554044083550030, 0.1246289712555339}, {-0.8656312023878318, 0.0951585116824928},
    {-0.9445750230732326, 0.0622535239386479}, {-0.9894009349916499, 0.0271524594117541},
};

/// The 16-point Gauss-Legendre rule over [a, b] for an integrand Float8 -> Float8.
/// Sums are formed in extended precision and stored as Float8, as the estimation does
/// everywhere.
template <typename Integrand>
Float8 gauss_legendre16(const Integrand& f, Float8 a, Float8 b) {
    const auto h = static_cast<Float8>((static_cast<long double>(b) - a) / 2);
    const auto m = static_cast<Float8>((static_cast<long double>(b) + a) / 2);
    Float8 s = 0;
    for (const GaussLegendreNode& node : kGaussLegendre16) {
        auto x = static_cast<Float8>(static_cast<long double>(h) * node.abscissa + m);
        s = static_cast<Float8>(s + static_cast<long double>(f(x)) * node.weight);
    }
    return static_cast<Float8>(static_cast<long double>(h) * s);
}

enum class IntegrationError : std::uint8_t {
    none = 0,
    negative_tolerance = 1,
    negative_max_passes = 2,
    pass_limit = 3,  ///< stopped at max_passes; the value is what was accepted by then
};

struct IntegrationLimits {
    Float8 lower = 0;
    Float8 upper = 0;
    Float8 tolerance = 0;         ///< relative to each interval's refined estimate
    std::int16_t max_passes = 0;  ///< 0 sets no limit
};

struct Integration {
    Float8 value = 0;
    std::int16_t passes = 0;
    IntegrationError error = IntegrationError::none;
};

/// Adaptive integration. Each pass halves the current interval and compares the sum of
/// the halves' rules with the whole's rule; the interval is accepted when they agree to
/// the tolerance (or the pass limit is reached), otherwise its left half waits on a stack
/// and the right half is refined first, so intervals are accepted from the upper limit
/// down. At the pass limit the waiting intervals are dropped, not added. A negative
/// tolerance or pass limit is reported without computing anything.
template <typename Integrand>
Integration integrate(const IntegrationLimits& limits, const Integrand& f) {
    struct Interval {
        Float8 left;
        Float8 right;
        Float8 estimate;
    };
    Integration out;
    if (limits.tolerance < 0) {
        out.error = IntegrationError::negative_tolerance;
    }
    if (limits.max_passes < 0) {
        out.error = IntegrationError::negative_max_passes;
    }
    if (out.error != IntegrationError::none) {
        return out;
    }
    Interval current{limits.lower, limits.upper, gauss_legendre16(f, limits.lower, limits.upper)};
    std::vector<Interval> pending;
    for (;;) {
        ++out.passes;
        const auto mid = static_cast<Float8>(
            current.left + (static_cast<long double>(current.right) - current.left) / 2);
        const Float8 left_estimate = gauss_legendre16(f, current.left, mid);
        const Float8 right_estimate = gauss_legendre16(f, mid, current.right);
        const auto sum =
            static_cast<Float8>(static_cast<long double>(left_estimate) + right_estimate);
        const bool at_limit = out.passes == limits.max_passes;
        if (at_limit || std::fabs(current.estimate - static_cast<long double>(sum)) <=
                            std::fabs(limits.tolerance * static_cast<long double>(sum))) {
            out.value = static_cast<Float8>(out.value + static_cast<long double>(sum));
            if (at_limit) {
                out.error = IntegrationError::pass_limit;
                return out;
            }
            if (pending.empty()) {
                return out;
            }
            current = pending.back();
            pending.pop_back();
        } else {
            pending.push_back({current.left, mid, left_estimate});
            current = {mid, current.right, right_estimate};
        }
    }
}

}  // namespace naturalhistory
