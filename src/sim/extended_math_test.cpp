#include "sim/extended_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "sim/random_streams.h"

namespace sim {
namespace {

bool same_bits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;  // the 80 bits that hold the value
}

// A value with a random 64-bit significand in [2^low, 2^high).
long double random_in(std::mt19937_64& bits, int low, int high) {
    const long double significand =
        static_cast<long double>(bits() | (std::uint64_t{1} << 63)) / 0x1p64L;
    return std::ldexp(significand, low + 1 + static_cast<int>(bits() % (high - low)));
}

TEST(ExtendedMath, LnIsTheLibraryLogarithmBitForBit) {
    std::mt19937_64 bits(7);
    struct Range {
        const char* name;
        long double low, high;  // ln is tried on [low, high)
    };
    const Range ranges[] = {
        {"the uniform numbers", 0x1p-31L, 1.0L},
        {"near 1, where the short form takes over", 0.70L, 1.30L},
        {"very near 1", 1.0L - 0x1p-20L, 1.0L + 0x1p-20L},
        {"large and small", 1e-30L, 1e30L},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.name);
        const bool wide = r.high / r.low > 1e6L;
        for (int i = 0; i < 100000; ++i) {
            const long double x =
                wide ? random_in(bits, -100, 100)
                     : r.low + (r.high - r.low) * (static_cast<long double>(bits()) / 0x1p64L);
            ASSERT_TRUE(same_bits(ln(x), std::log(x))) << static_cast<double>(x);
        }
    }
    // The uniform numbers of a stream and 1 minus them, as the variates take them.
    RandomStreams streams;
    for (int i = 0; i < 100000; ++i) {
        const Real6 u = streams.uniform_01(kTransitionStream);
        ASSERT_TRUE(same_bits(ln(u), std::log(u))) << static_cast<double>(u);
        ASSERT_TRUE(same_bits(ln(1.0L - u), std::log(1.0L - u))) << static_cast<double>(u);
    }
}

TEST(ExtendedMath, ExpRoundedToReal6IsTheLibraryExpRounded) {
    std::mt19937_64 bits(11);
    for (int i = 0; i < 200000; ++i) {
        long double t = random_in(bits, -6, 6);
        if (i % 2 == 1) {
            t = -t;
        }
        ASSERT_TRUE(same_bits(exp_real6(t), round_real6(std::exp(t)))) << static_cast<double>(t);
    }
    // Arguments whose exp lies within a few units of a long double of halfway between two
    // six-byte reals: the double form cannot decide these and must leave them to expl.
    for (int i = 0; i < 200000; ++i) {
        const long double kept =
            std::ldexp(static_cast<long double>((bits() >> 24) | (std::uint64_t{1} << 39)), -39);
        const long double tie = kept + 0x1p-40L;  // halfway to the next six-byte real
        const long double t = std::log(std::ldexp(tie, static_cast<int>(bits() % 60) - 30));
        ASSERT_TRUE(same_bits(exp_real6(t), round_real6(std::exp(t)))) << static_cast<double>(t);
    }
    for (long double t : {0.0L, 1.0L, -1.0L, -69.0L, 69.0L, -80.0L, 80.0L, -1e4L}) {
        EXPECT_TRUE(same_bits(exp_real6(t), round_real6(std::exp(t)))) << static_cast<double>(t);
    }
    EXPECT_THROW(exp_real6(1e4L), formats::Real6RangeError);
}

TEST(ExtendedMath, AtMostExpComparesWithTheLibraryExp) {
    std::mt19937_64 bits(13);
    for (int i = 0; i < 200000; ++i) {
        const long double t = -random_in(bits, -8, 5);
        const long double e = std::exp(t);
        // Six-byte reals at, just below and just above exp(t), and further off.
        const int offset = static_cast<int>(bits() % 9) - 4;
        const Real6 u = round_real6(e * (1.0L + offset * 0x1p-40L));
        ASSERT_EQ(at_most_exp(u, t), u <= e) << static_cast<double>(t) << " " << offset;
    }
    // Arguments whose exp is within a few units of a long double of a six-byte real u: only
    // the long double exp can tell on which side of u it lies.
    for (int i = 0; i < 200000; ++i) {
        const Real6 u = round_real6(random_in(bits, -40, 0));
        const long double t = std::log(u) + (static_cast<int>(bits() % 9) - 4) * 0x1p-66L;
        ASSERT_EQ(at_most_exp(u, t), u <= std::exp(t)) << static_cast<double>(u);
    }
    EXPECT_FALSE(at_most_exp(0.5L, -std::numeric_limits<long double>::infinity()));
    EXPECT_TRUE(at_most_exp(0.5L, std::numeric_limits<long double>::infinity()));
    EXPECT_FALSE(at_most_exp(0.5L, std::numeric_limits<long double>::quiet_NaN()));
}

}  // namespace
}  // namespace sim
