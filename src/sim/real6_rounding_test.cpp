#include "sim/real6_rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace sim {
namespace {

// x = significand x 2^(exponent - 63), the significand holding 64 bits.
long double from_bits(std::uint64_t significand, int exponent) {
    return std::ldexp(static_cast<long double>(significand), exponent - 63);
}

TEST(Real6Rounding, AgreesWithTheBitLevelRounding) {
    std::mt19937_64 bits(20261231);
    struct Dropped {
        const char* name;
        std::uint64_t (*low)(std::mt19937_64&);  // the 24 bits a six-byte real drops
    };
    const Dropped kinds[] = {
        {"tie", [](std::mt19937_64&) { return std::uint64_t{1} << 23; }},
        {"just below a tie", [](std::mt19937_64&) { return (std::uint64_t{1} << 23) - 1; }},
        {"just above a tie", [](std::mt19937_64&) { return (std::uint64_t{1} << 23) + 1; }},
        {"any", [](std::mt19937_64& g) { return g() & 0xffffff; }},
        {"exact", [](std::mt19937_64&) { return std::uint64_t{0}; }},
    };
    for (const Dropped& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (int i = 0; i < 200000; ++i) {
            std::uint64_t kept = (bits() >> 24) | (std::uint64_t{1} << 39);
            if (i % 4 == 0) {
                kept |= ((std::uint64_t{1} << 40) - 1) &
                        ~(bits() & 0xffff);  // near the top of a binade
            }
            const int exponent = static_cast<int>(bits() % 240) - 120;
            long double x = from_bits((kept << 24) | kind.low(bits), exponent);
            if (i % 2 == 1) {
                x = -x;
            }
            ASSERT_EQ(round_real6(x), formats::to_real6(x)) << static_cast<double>(x);
        }
    }
}

TEST(Real6Rounding, EdgeValuesTakeTheBitLevelPath) {
    for (long double x :
         {0.0L, -0.0L, 0x1p-129L, 0x1p-128L, 1e-35L, 0x1.fffffffffep+126L, 1.0L, 101.0L}) {
        EXPECT_EQ(round_real6(x), formats::to_real6(x)) << static_cast<double>(x);
    }
    EXPECT_THROW(round_real6(1e39L), formats::Real6RangeError);
    EXPECT_THROW(round_real6(std::numeric_limits<long double>::quiet_NaN()),
                 formats::Real6RangeError);
}

}  // namespace
}  // namespace sim
