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

/// A double rounded to the 40 significant bits of a six-byte real, or false when it lies
/// within two units of its last place of halfway between two six-byte reals (or outside
/// [2^-100, 2^100)). A sum, product or quotient of six-byte reals correctly rounded in double is
/// within half such a unit of the exact result, the extended one within 2^-11 of a unit:
/// clear of a tie, both round to the same six-byte real.
inline bool round_double_clear_of_tie(double value, double& result);

/// Whether a double's magnitude lies within [2^-100, 2^100), from its biased exponent
/// (923 to 1122) alone: the sign shifted out, whole-number arithmetic only.
inline bool in_simple_range(double value) {
    const auto exponent = (std::bit_cast<std::uint64_t>(value) << 1) >> 53;
    return exponent - 923 <= 1122 - 923;  // unsigned
}

/// Whether the 13 bits of a double below a six-byte real's last place lie within `margin`
/// units (below 0x800) of halfway, 0x1000. Adding 0x1000 + margin carries exactly those
/// values past a multiple of 0x2000, to at most 2 x margin above it; one add and one mask,
/// sharing nothing with the rest of the double.
constexpr bool near_tie(std::uint64_t bits, std::uint64_t margin) {
    return ((bits + 0x1000 + margin) & 0x1fff) <= 2 * margin;
}

/// round_double_clear_of_tie for a value already known to lie within [2^-100, 2^100] in
/// magnitude: only the tie test.
inline bool round_in_range_clear_of_tie(double value, double& result) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (near_tie(bits, 2)) {
        return false;
    }
    result = std::bit_cast<double>((bits + 0x1000) & ~std::uint64_t{0x1fff});
    return true;
}

inline bool round_double_clear_of_tie(double value, double& result) {
    return in_simple_range(value) && round_in_range_clear_of_tie(value, result);
}

/// round_real6(a + b) for six-byte reals a and b held in double, without leaving SSE
/// unless the sum is close to a tie.
inline double add_real6(double a, double b) {
    double result;
    if (round_double_clear_of_tie(a + b, result)) {
        return result;
    }
    return static_cast<double>(round_real6(static_cast<long double>(a) + b));
}

/// round_real6(a x b) for six-byte reals a and b, likewise.
inline double multiply_real6(double a, double b) {
    double result;
    if (round_double_clear_of_tie(a * b, result)) {
        return result;
    }
    return static_cast<double>(round_real6(static_cast<long double>(a) * b));
}

/// round_real6(a / b) for six-byte reals a and b, likewise.
inline double divide_real6(double a, double b) {
    double result;
    if (round_double_clear_of_tie(a / b, result)) {
        return result;
    }
    return static_cast<double>(round_real6(static_cast<long double>(a) / b));
}

}  // namespace sim
