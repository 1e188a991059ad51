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

// The 13 bits of a double's significand that a six-byte real drops.
inline std::uint64_t dropped_bits(double value) {
    return std::bit_cast<std::uint64_t>(value) & 0x1fff;
}

// More than 16 units of a double from halfway between two six-byte reals, so that any
// value within the error of approximate_exp rounds to the same six-byte real.
inline bool clear_of_a_tie(double value) {
    return dropped_bits(value) - (0x1000 - 16) > 32;  // unsigned: outside 0x1000 +- 16
}

}  // namespace extended_math_detail

/// round_real6(exp(t)) with exp in long double. Worked out in double where the result is
/// clear of a rounding tie of six-byte reals; the long double exp decides the rest.
inline Real6 exp_real6(long double t) {
    using namespace extended_math_detail;
    const double e = approximate_exp(t);
    if (e >= 0x1p-100 && e <= 0x1p100 && clear_of_a_tie(e)) {
        // Round to the 40 significant bits of a six-byte real; a carry moves the exponent.
        const std::uint64_t bits =
            (std::bit_cast<std::uint64_t>(e) + 0x1000) & ~std::uint64_t{0x1fff};
        return std::bit_cast<double>(bits);
    }
    return round_real6(std::exp(t));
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
