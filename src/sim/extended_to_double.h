#pragma once

// A long double that holds a six-byte real, in double, read from its bits.

#include <cstdint>
#include <cstring>

namespace sim {

/// static_cast<double>(value), from the bits of the x87 80-bit format rather than through
/// the x87 stack, whose store to memory and reload cost a patient's set-up more than the
/// rest of its reads. Exact on the fast path: a significand whose low 11 bits are clear has
/// at most 53 significant bits, and an exponent within double's normal range needs no
/// rounding, so the double has the same value. Zero keeps its sign; anything else (NaN,
/// infinities, unnormal encodings, values beyond double's normal range or with more bits)
/// takes the cast.
inline double extended_to_double(const long double& value) {
    static_assert(sizeof(long double) >= 10);
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&value) + 8,
                sizeof sign_exponent);
    const std::uint64_t sign = std::uint64_t{sign_exponent} >> 15 << 63;
    const int exponent = (sign_exponent & 0x7fff) - 16383;  // unbiased
    if ((significand >> 63) != 0 && (significand & 0x7ff) == 0 && exponent >= -1022 &&
        exponent <= 1023) {
        const std::uint64_t bits = sign | std::uint64_t(exponent + 1023) << 52 |
                                   (significand >> 11 & ((std::uint64_t{1} << 52) - 1));
        double result;
        std::memcpy(&result, &bits, sizeof result);
        return result;
    }
    if (significand == 0 && (sign_exponent & 0x7fff) == 0) {
        const std::uint64_t bits = sign;
        double result;
        std::memcpy(&result, &bits, sizeof result);
        return result;
    }
    return static_cast<double>(value);
}

}  // namespace sim
