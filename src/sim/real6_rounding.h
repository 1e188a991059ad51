#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "formats/real6.h"

namespace sim {

/// formats::to_real6 without leaving the FPU: the same rounding to nearest (ties to even)
/// on the 40 significant bits of a six-byte real, for the engine's hot path.
///
/// Veltkamp's splitting: with g = (2^24 + 1) x rounded to the 64-bit significand of long
/// double, g - (g - x) is x rounded to 64 - 24 = 40 bits. It needs no overflow of g and a
/// normal x, so values outside [2^-100, 2^100] (zero, NaN and infinities included) take
/// the bit-level path, which also reports values too large for a six-byte real. It relies
/// on long double arithmetic rounding to its full 64 bits (the x87 precision control the
/// system starts with); the test against formats::to_real6 would catch anything else.
inline formats::Real6 round_real6(long double x) {
    const long double magnitude = x < 0.0L ? -x : x;
    if (!(magnitude >= 0x1p-100L && magnitude <= 0x1p100L)) {
        return formats::to_real6(x);
    }
    const long double split = 16777217.0L * x;
    return split - (split - x);
}

/// round_real6(a + b) for six-byte reals a and b held in double. Their sum in double is
/// within half a unit of a double of the exact sum, the extended one within 2^-11 of such
/// a unit; unless the double lies within two units of halfway between two six-byte reals,
/// both round to the same one, and the double is rounded without leaving SSE.
inline double add_real6(double a, double b) {
    const double sum = a + b;
    const double magnitude = std::fabs(sum);
    const auto bits = std::bit_cast<std::uint64_t>(sum);
    if (magnitude >= 0x1p-100 && magnitude <= 0x1p100 && (bits & 0x1fff) - (0x1000 - 2) > 4) {
        return std::bit_cast<double>((bits + 0x1000) & ~std::uint64_t{0x1fff});  // 40 bits
    }
    return static_cast<double>(round_real6(static_cast<long double>(a) + b));
}

}  // namespace sim
