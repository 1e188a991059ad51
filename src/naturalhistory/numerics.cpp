#include "naturalhistory/numerics.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "naturalhistory/extended_exp.h"

namespace naturalhistory {

namespace {

/// The power computed in double precision, when that is certain to round to the same
/// six-byte real as the power computed in extended precision; nothing when it is too close
/// to call.
///
/// The estimation spends most of its time here. A double carries 13 bits more than a
/// six-byte real, and the library's log and exp are within one unit in the last place, so
/// exp(ln(b) e) in double lies within 2^-52 (1.5 |t| + 1) of the exact power, relative,
/// t = ln(b) e: at most 3 |t| + 2 units in its last place. Unless the double lies that
/// close to the midpoint between two six-byte reals, it rounds to the same one as the exact
/// power, and so as the extended-precision power, which lies 2^11 times nearer to it. The
/// test below allows 16 (|t| + 1) + 2 units.
std::optional<Float8> power_from_double(Float8 base, Float8 exponent) {
    const double t = std::log(base) * exponent;
    const double power = std::exp(t);
    if (!(power > 1e-37 && power < 1e37)) {
        return std::nullopt;  // near the ends of the six-byte range
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &power, sizeof bits);
    constexpr std::int64_t kDroppedMask = (1 << 13) - 1;  // 52 - 39 fraction bits
    constexpr std::int64_t kMidpoint = 1 << 12;
    const std::int64_t from_midpoint =
        std::llabs(static_cast<std::int64_t>(bits & kDroppedMask) - kMidpoint);
    if (from_midpoint <= 16 * (std::fabs(t) + 1) + 2) {
        return std::nullopt;
    }
    return round_to_real6(power);
}

// extended_exp lies within 4 units of 2^-63 of the library's exp, relative: within 8 units
// in the last place of a long double. A result further than this from a point where a
// shorter rounding turns rounds as the library's would; nearer, the library decides.
constexpr int kUndecidedUnits = 32;

/// Whether the `dropped` low bits of a long double's 64-bit significand lie within `units`
/// of their midpoint, where rounding them away turns.
bool near_rounding_midpoint(long double value, int dropped, int units) {
    std::uint64_t significand = 0;
    std::memcpy(&significand, &value, sizeof significand);  // x87: the first eight bytes
    const std::int64_t low = static_cast<std::int64_t>(significand & ((1ull << dropped) - 1));
    return std::llabs(low - (std::int64_t{1} << (dropped - 1))) <= units;
}

}  // namespace

Float8 power_of_real6(Float8 base, Float8 exponent) {
    if (!(base > 1e-10)) {
        return 0;
    }
    if (std::optional<Float8> power = power_from_double(base, exponent)) {
        return *power;
    }
    const long double t = std::log(static_cast<long double>(base)) * exponent;
    long double power = extended_exp(t);
    // A six-byte real keeps 40 of the 64 bits; near the ends of its range it rounds to 0 or
    // overflows.
    const long double magnitude = std::fabs(power);
    if (!(magnitude > 0x1p-127L && magnitude < 0x1p126L) ||
        near_rounding_midpoint(power, 24, kUndecidedUnits)) {
        power = std::exp(t);
    }
    return static_cast<Float8>(formats::to_real6(power));
}

Float8 times_exp_minus(Float8 factor, Float8 x) {
    // The factor is exact, so the two products lie within 9 units of each other. A double
    // keeps 53 of the 64 bits, a subnormal one fewer: those are left to the library. Far
    // below the subnormals (the tail of a long integration) both become 0.
    const long double product = factor * extended_exp(-static_cast<long double>(x));
    const long double magnitude = std::fabs(product);
    const bool normal = magnitude >= DBL_MIN && magnitude <= DBL_MAX;
    if ((normal && !near_rounding_midpoint(product, 11, kUndecidedUnits)) ||
        magnitude < 0x1p-1080L) {
        return static_cast<Float8>(product);
    }
    return static_cast<Float8>(factor * std::exp(-static_cast<long double>(x)));
}

}  // namespace naturalhistory
