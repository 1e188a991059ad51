/*
 * Converts numbers between the x87 extended format and six-byte reals by working on their bits.
 * split takes a long double apart and join puts one together. to_real6 does the rounding and the
 * range checks; encode_real6 goes through it and then only packs bits, while decode_real6 widens
 * without rounding. Zero is handled apart both ways, since it has no leading 1.
 */
#include "formats/real6.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>

namespace formats {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "six-byte reals are rounded on the bits of the x87 extended format");

constexpr int kFractionBits = 39;
constexpr int kExponentBias = 129;
constexpr int kExtendedBias = 16383;
// The extended format holds 64 significand bits; a six-byte real keeps the top 40.
constexpr int kDroppedBits = 64 - (kFractionBits + 1);
// With 24 dropped bits the mask is 0xFFFFFF, half is 0x800000 and the unit, the lowest bit kept,
// is 0x1000000.
constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << kDroppedBits) - 1;
constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDroppedBits - 1);
constexpr std::uint64_t kUnit = std::uint64_t{1} << kDroppedBits;

struct Extended {
    std::uint64_t significand;  // explicit leading bit at bit 63
    std::uint16_t sign_exponent;
};

Extended split(long double value) {
    Extended x;
    std::memcpy(&x.significand, &value, 8);
    std::memcpy(&x.sign_exponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return x;
}

long double join(Extended x) {
    long double value = 0.0L;
    std::memcpy(&value, &x.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &x.sign_exponent, 2);
    return value;
}

// May fall outside 1..255, so to_real6 checks it before the value is stored. For 1.0 it is 16383 -
// 16383 + 129 = 129, or 0x81.
int stored_exponent(Extended x) {
    return (x.sign_exponent & 0x7fff) - kExtendedBias + kExponentBias;
}

}  // namespace

Real6RangeError::Real6RangeError(long double value)
    : std::range_error(fmt::format("the value {} does not fit in a six-byte real (largest {:.6g})",
                                   static_cast<double>(value), static_cast<double>(kReal6Max))) {}

long double to_real6(long double value) {
    Extended x = split(value);
    if ((x.sign_exponent & 0x7fff) == 0x7fff) {
        throw Real6RangeError(value);  // infinity or NaN
    }
    // Catches negative zero too, which loses its sign here.
    if (x.significand == 0) {
        return 0.0L;
    }
    if (stored_exponent(x) < 1) {
        // Below the smallest positive real: the nearest is 0 or 2^-128.
        if (std::fabs(value) < kReal6MinPositive / 2) {
            return 0.0L;
        }
        return std::signbit(value) ? -kReal6MinPositive : kReal6MinPositive;
    }
    std::uint64_t dropped = x.significand & kDroppedMask;
    x.significand &= ~kDroppedMask;
    // On a tie the lowest kept bit decides: 1 + 1.5 units has it set and goes up to 1 + 2 units,
    // while 1 + 0.5 units goes down to 1.
    bool round_up = dropped > kHalf || (dropped == kHalf && (x.significand & kUnit) != 0);
    if (round_up) {
        x.significand += kUnit;
        if (x.significand == 0) {  // carried out of the top bit: 1.111.. became 10.000..
            x.significand = std::uint64_t{1} << 63;
            ++x.sign_exponent;
        }
    }
    // Checked after rounding, because the carry can raise the exponent from 255 to 256: a value
    // just under 2^127 becomes 2^127 and is refused.
    if (stored_exponent(x) > 255) {
        throw Real6RangeError(value);
    }
    return join(x);
}

Real6Bytes encode_real6(long double value) {
    Extended x = split(to_real6(value));
    Real6Bytes bytes{};
    if (x.significand == 0) {
        return bytes;
    }
    // The mask removes the leading 1, which the format implies. For 10.0 = 1.25 * 2^3 the fraction
    // is 2^37, so byte 5 is 0x20 and the exponent byte 0x84.
    std::uint64_t fraction =
        (x.significand >> kDroppedBits) & ((std::uint64_t{1} << kFractionBits) - 1);
    bytes[0] = static_cast<std::uint8_t>(stored_exponent(x));
    for (int i = 0; i < 5; ++i) {
        bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    }
    // The fraction fills 39 of the 40 bits, which leaves the top bit of byte 5 free for the sign.
    if (x.sign_exponent & 0x8000) {
        bytes[5] |= 0x80;
    }
    return bytes;
}

long double decode_real6(const std::uint8_t* bytes) {
    if (bytes[0] == 0) {
        return 0.0L;
    }
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i) {
        fraction |= std::uint64_t{bytes[1 + i]} << (8 * i);
    }
    // The loop also brought in the sign, as bit 39; left there, it would be shifted onto the
    // leading 1 and lost among the fraction bits.
    fraction &= (std::uint64_t{1} << kFractionBits) - 1;
    Extended x;
    x.significand = (std::uint64_t{1} << 63) | (fraction << kDroppedBits);
    x.sign_exponent = static_cast<std::uint16_t>(bytes[0] - kExponentBias + kExtendedBias) |
                      ((bytes[5] & 0x80) ? 0x8000 : 0);
    return join(x);
}

long double decode_real6(const Real6Bytes& bytes) {
    return decode_real6(bytes.data());
}

}  // namespace formats
