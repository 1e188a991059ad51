#pragma once

// The logarithm and exponential of the variates, faster than the library's long double
// functions and giving exactly their results.

#include <bit>
#include <cmath>
#include <cstdint>

#include "sim/real6_rounding.h"

namespace sim {

using formats::Real6;

/// ln x for x > 0, as the x87 works it out: ln 2 x log2 x by fyl2x, or ln 2 x log2(1 + t)
/// by fyl2xp1 with t = x - 1 when x lies within 0.29 of 1, where fyl2x would lose the
/// low bits. The same instructions on the same operands as the C library's logl, inline.
inline long double ln(long double x) {
    long double ln2;
    asm("fldln2" : "=t"(ln2));
    const long double t = x - 1.0L;
    long double result;
    if (std::fabs(t) > 0.29) {
        asm("fyl2x" : "=t"(result) : "0"(x), "u"(ln2) : "st(1)");
    } else {
        asm("fyl2xp1" : "=t"(result) : "0"(t), "u"(ln2) : "st(1)");
    }
    return result;
}

namespace extended_math_detail {

// exp(t) in double, from t split into a double and the exact rest: e^hi (1 + lo). Its
// error is below 2 units in the last place of a double, and the long double exp is within
// a few units in the last place of a long double, 2^11 times finer.
inline double approximate_exp(long double t) {
    const double hi = static_cast<double>(t);
    const double lo = static_cast<double>(t - hi);
    const double e = std::exp(hi);
    return e + e * lo;
}

// round_if_clear for an approximation already known to lie within [2^-100, 2^100] in
// magnitude: only the tie test.
inline bool round_in_range_if_clear(double approximation, std::uint64_t margin, double& result) {
    if (near_tie(std::bit_cast<std::uint64_t>(approximation), margin)) {
        return false;
    }
    // Round the magnitude to 40 significant bits; a carry moves the exponent.
    result = std::bit_cast<double>((std::bit_cast<std::uint64_t>(approximation) + 0x1000) &
                                   ~std::uint64_t{0x1fff});
    return true;
}

// A double approximation rounded to a six-byte real, or false when it lies within
// `margin` units of a double of halfway between two six-byte reals (or outside the range
// where that rounding is simple): then only the long double computation can tell which
// way the value rounds. Every value within `margin` units of one clear of a tie rounds the
// same way.
inline bool round_if_clear(double approximation, std::uint64_t margin, double& result) {
    return in_simple_range(approximation) &&
           round_in_range_if_clear(approximation, margin, result);
}

// The long double forms that decide what the double forms below leave in doubt, out of
// line so that none of their x87 work (ln's constant among it) is hoisted into the
// double path.
[[gnu::cold, gnu::noinline]] inline double scaled_minus_ln_extended(double scale, double u) {
    return static_cast<double>(round_real6(-static_cast<long double>(scale) * ln(u)));
}

[[gnu::cold, gnu::noinline]] inline double minus_ln_one_minus_extended(double u) {
    return static_cast<double>(round_real6(-ln(1.0L - u)));
}

}  // namespace extended_math_detail

/// round_real6(exp(t)) with exp in long double. Worked out in double where the result is
/// clear of a rounding tie of six-byte reals; the long double exp decides the rest.
inline Real6 exp_real6(long double t) {
    double result;
    if (extended_math_detail::round_if_clear(extended_math_detail::approximate_exp(t), 16,
                                             result)) {
        return result;
    }
    return round_real6(std::exp(t));
}

namespace extended_math_detail {

[[gnu::cold, gnu::noinline]] inline double power_extended(double y, double x) {
    return static_cast<double>(exp_real6(static_cast<long double>(y) * ln(x)));
}

}  // namespace extended_math_detail

/// round_real6(-scale x ln(u)) with ln in long double, for six-byte reals held in double
/// (a negative exponential). In double, where the double logarithm (within a unit in the
/// last place) leaves no doubt about the rounding.
inline double scaled_minus_ln_in_double(double scale, double u) {
    double result;
    if (extended_math_detail::round_if_clear(-scale * std::log(u), 16, result)) {
        return result;
    }
    return extended_math_detail::scaled_minus_ln_extended(scale, u);
}

/// scaled_minus_ln_in_double for a whole scale of 16 bits (at most 2^15 in magnitude) and a
/// u of the generator, between 2^-31 and 1 - 2^-31: -ln(u) lies between 2^-31 and 22, so the
/// product is 0 or within [2^-31, 2^20] in magnitude, where the tie test alone rounds it (0
/// to 0, as the long double form rounds it).
inline double whole_scaled_minus_ln_in_double(std::int16_t scale, double u) {
    double result;
    // Negated in double, as the long double form negates it: a scale of 0 gives +0.
    if (extended_math_detail::round_in_range_if_clear(-static_cast<double>(scale) * std::log(u),
                                                      16, result)) {
        return result;
    }
    return extended_math_detail::scaled_minus_ln_extended(scale, u);
}

/// scaled_minus_ln_in_double for six-byte reals held in long double.
inline Real6 scaled_minus_ln_real6(Real6 scale, Real6 u) {
    return scaled_minus_ln_in_double(static_cast<double>(scale), static_cast<double>(u));
}

/// round_real6(-ln(1 - u)) with 1 - u and ln in long double, for a six-byte real u in
/// [2^-100, 1) held in double: the Weibull variate's exponential number, which lies between
/// u and -ln(2^-40) < 28, so within the range of the plain tie test. From u = 2^-14 on, the
/// 40 bits of u end at 2^-53 or above, so 1 - u is exact in double and in long double, and
/// the double logarithm of it is within a unit of its last place. Below, the long double
/// 1 - u is 1 - d, d being u rounded to a multiple of 2^-64 (ties to even either way, as 1
/// is such a multiple): u itself from 2^-25 on, whose 40 bits end at 2^-64 or above; below,
/// u + 2^-12 rounds in double to exactly that multiple. d is a double, and the logarithm is
/// log1p(-d).
inline double minus_ln_one_minus_in_double(double u) {
    double approximation;
    if (u >= 0x1p-14) {
        approximation = -std::log(1.0 - u);
    } else {
        const double d = u >= 0x1p-25 ? u : (u + 0x1p-12) - 0x1p-12;
        approximation = -std::log1p(-d);
    }
    double result;
    if (extended_math_detail::round_in_range_if_clear(approximation, 16, result)) {
        return result;
    }
    return extended_math_detail::minus_ln_one_minus_extended(u);
}

/// minus_ln_one_minus_in_double for a six-byte real held in long double.
inline Real6 minus_ln_one_minus_real6(Real6 u) {
    return minus_ln_one_minus_in_double(static_cast<double>(u));
}

/// round_real6(exp(y x ln(x))) with ln, the product and exp in long double, for six-byte
/// reals y and x > 0 held in double. In double, y ln x carries an error of a few units of
/// a double times its size into the exponential, so the margin grows with |y ln x|. Below
/// 69 (e^69 < 2^100) the exponential lies within the range of the plain tie test; larger
/// ones (in a Weibull draw, only from shapes below 1/3) are left to long double.
inline double power_in_double(double y, double x) {
    const double t = y * std::log(x);
    const double size = std::fabs(t);
    if (size < 69.0) {
        double result;
        // Converted as a signed number (it is below 276), with no test for 2^63 and above.
        const auto margin = static_cast<std::uint64_t>(static_cast<std::int64_t>(4.0 * size)) + 16;
        if (extended_math_detail::round_in_range_if_clear(std::exp(t), margin, result)) {
            return result;
        }
    }
    return extended_math_detail::power_extended(y, x);
}

/// power_in_double for six-byte reals held in long double.
inline Real6 power_real6(Real6 y, Real6 x) {
    return power_in_double(static_cast<double>(y), static_cast<double>(x));
}

/// u <= exp(t) with exp in long double, for a six-byte real u (the acceptance tests of the
/// gamma variates). Decided in double where u is clear of the error of approximate_exp.
inline bool at_most_exp(Real6 u, long double t) {
    const double e = extended_math_detail::approximate_exp(t);
    const double u_double = static_cast<double>(u);  // exact: 40 significant bits
    const double margin = 0x1p-46 * e;
    if (e >= 0x1p-1000 && e <= 0x1p1000) {
        if (u_double < e - margin) {
            return true;
        }
        if (u_double > e + margin) {
            return false;
        }
    }
    return u <= std::exp(t);
}

}  // namespace sim
