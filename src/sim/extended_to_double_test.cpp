#include "sim/extended_to_double.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace sim {
namespace {

// The long double of the given 80-bit encoding: sign and 15-bit exponent, 64-bit significand.
long double from_encoding(std::uint16_t sign_exponent, std::uint64_t significand) {
    long double value = 0.0L;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &sign_exponent, sizeof sign_exponent);
    return value;
}

// The same double as the cast, bit for bit (any NaN for a NaN).
void expect_as_cast(long double value) {
    const double cast = static_cast<double>(value);
    const double read = extended_to_double(value);
    if (std::isnan(cast)) {
        EXPECT_TRUE(std::isnan(read)) << static_cast<double>(value);
        return;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(cast))
        << std::hexfloat << cast << " read as " << read;
}

TEST(ExtendedToDouble, EdgeValuesAsTheCastGivesThem) {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    const long double values[] = {
        0.0L,
        -0.0L,
        1.0L,
        -1.0L,
        520.0L,
        0.5L,
        3.0L / 7.0L,
        -1e300L,
        // The edges of double's normal range, and just past them.
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        -std::numeric_limits<double>::min(),
        std::ldexp(1.0L, 1024),
        std::ldexp(1.0L, -1023),
        std::ldexp(1.0L, -1074),
        std::ldexp(1.0L, -1080),
        std::ldexp(1.0L, 16000),
        std::ldexp(1.0L, -16000),
        std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
        // 53 significant bits, 54 (a tie), 54 and more.
        from_encoding(0x3fff, kTop | 0x800),
        from_encoding(0x3fff, kTop | 0x400),
        from_encoding(0x3fff, kTop | 0xc00),
        from_encoding(0xbfff, kTop | 0x401),
        from_encoding(0x3fff, ~std::uint64_t{0}),
        // Encodings no arithmetic gives: an unnormal, a pseudo-denormal, a pseudo-zero.
        from_encoding(0x3fff, kTop >> 1),
        from_encoding(0x0000, kTop),
        from_encoding(0x4000, 0),
    };
    for (long double value : values) {
        expect_as_cast(value);
    }
}

TEST(ExtendedToDouble, RandomValuesAsTheCastGivesThem) {
    std::mt19937_64 bits(20261231);
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t significand = bits() | std::uint64_t{1} << 63;
        switch (i % 4) {
            case 0:
                significand &= ~std::uint64_t{0xffffff};  // a six-byte real's 40 bits
                break;
            case 1:
                significand &= ~std::uint64_t{0x7ff};  // 53 bits
                break;
            default:
                break;  // more bits than double holds
        }
        // Mostly around double's range, now and then anywhere in long double's.
        const int exponent = i % 8 == 0 ? static_cast<int>(bits() % 32767)
                                        : 16383 + static_cast<int>(bits() % 2200) - 1100;
        const auto sign = static_cast<std::uint16_t>(i % 2 == 1 ? 0x8000 : 0);
        expect_as_cast(from_encoding(static_cast<std::uint16_t>(sign | exponent), significand));
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace sim
