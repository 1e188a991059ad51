#include "naturalhistory/numerics.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "naturalhistory/extended_exp.h"

namespace naturalhistory {

namespace {

/// The power computed in double precision, when that is certain to round to the same
/// six-byte real as the exact power; nothing when it is too close to call.
///
/// The estimation spends most of its time here. A double carries 13 bits more than a
/// six-byte real, and the library's log and exp are within one unit in the last place,
/// so exp(ln(b) e) in double is within 2^-49 (|t| + 1) of the exact power, t = ln(b) e,
/// relative; that is below 8 (|t| + 1) units in its last place. Unless the double lies
/// that close to the midpoint between two six-byte reals, both round to the same one.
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
    if (from_midpoint <= 16 * (std::fabs(t) + 1) + 2) {  // twice the bound, to be safe
        return std::nullopt;
    }
    return round_to_real6(power);
}

}  // namespace

Float8 power_of_real6(Float8 base, Float8 exponent) {
    if (!(base > 1e-10)) {
        return 0;
    }
    if (std::optional<Float8> power = power_from_double(base, exponent)) {
        return *power;
    }
    const long double extended = extended_exp(std::log(static_cast<long double>(base)) * exponent);
    return static_cast<Float8>(formats::to_real6(extended));
}

}  // namespace naturalhistory
