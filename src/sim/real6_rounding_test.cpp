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

TEST(Real6Rounding, SumsAndQuotientsInDoubleAgreeWithTheExtendedOnes) {
    std::mt19937_64 bits(1231);
    const auto real6 = [&bits](int exponent) {
        const std::uint64_t kept = (bits() >> 24) | (std::uint64_t{1} << 39);
        return static_cast<double>(from_bits(kept << 24, exponent));
    };
    struct Pair {
        const char* name;
        int a_exponent, b_exponent;
    };
    // Apart by the 13 bits a six-byte real keeps beyond a double's 53, more or fewer: sums
    // that land on, near and far from a tie.
    const Pair pairs[] = {{"same size", 9, 9},   {"13 binades apart", 9, -4},
                          {"14 apart", 9, -5},    {"20 apart", 4, -16},
                          {"60 apart", 10, -50},  {"negative and small", -3, -20}};
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        for (int i = 0; i < 100000; ++i) {
            const double a = real6(pair.a_exponent);
            const double b = i % 3 == 0 ? -real6(pair.b_exponent) : real6(pair.b_exponent);
            ASSERT_EQ(add_real6(a, b), round_real6(static_cast<long double>(a) + b))
                << a << " + " << b;
            ASSERT_EQ(divide_real6(a, b), round_real6(static_cast<long double>(a) / b))
                << a << " / " << b;
            ASSERT_EQ(multiply_real6(a, b), round_real6(static_cast<long double>(a) * b))
                << a << " x " << b;
        }
    }
    // A sum exactly halfway between two six-byte reals, and one beside it.
    const double one = 1.0;
    EXPECT_EQ(add_real6(one, 0x1p-40), 1.0);
    EXPECT_EQ(add_real6(one + 0x1p-39, 0x1p-40), one + 0x1p-38);
    EXPECT_EQ(add_real6(one, 0x1p-40 + 0x1p-52), round_real6(1.0L + 0x1p-40L + 0x1p-52L));
    EXPECT_EQ(add_real6(0.0, 0.0), 0.0);
    // Products exactly halfway, and a power of two that only moves the exponent.
    EXPECT_EQ(multiply_real6(1.0 + 0x1p-20, 1.0 + 0x1p-20), 1.0 + 0x1p-19);
    EXPECT_EQ(multiply_real6(1.0 + 0x1p-39 + 0x1p-20, 1.0 + 0x1p-20),
              round_real6((1.0L + 0x1p-39L + 0x1p-20L) * (1.0L + 0x1p-20L)));
    EXPECT_EQ(multiply_real6(4.0, 1.0 + 0x1p-39), 4.0 + 0x1p-37);
    EXPECT_EQ(divide_real6(3.0 * (1.0 + 0x1p-39), 6.0), 0.5 + 0x1p-40);  // exact
    EXPECT_EQ(divide_real6(1.0 + 0x1p-39, 2.0 - 0x1p-39),
              round_real6((1.0L + 0x1p-39L) / (2.0L - 0x1p-39L)));
}

// The tie test by one add and one mask, against the distance from halfway written plainly,
// for every value of the 13 bits, the margins the rounding takes and more, and the bits
// above them set every way.
TEST(Real6Rounding, NearTieIsWithinTheMarginOfHalfway) {
    const std::uint64_t highs[] = {0, 0x2000, 0x3ff0'0000'0000'0000, ~std::uint64_t{0x1fff}};
    for (std::uint64_t high : highs) {
        for (std::uint64_t margin = 0; margin < 0x800; margin += margin < 40 ? 1 : 97) {
            for (std::uint64_t low = 0; low < 0x2000; ++low) {
                const std::uint64_t distance = low > 0x1000 ? low - 0x1000 : 0x1000 - low;
                ASSERT_EQ(near_tie(high | low, margin), distance <= margin)
                    << std::hex << (high | low) << " margin " << std::dec << margin;
            }
        }
    }
}

// The range of the double rounding, decided on the exponent's bits: its ends and the
// doubles beside them, both signs, and what lies far outside.
TEST(Real6Rounding, TheDoubleRoundingTakesItsRangeAndLeavesTheRest) {
    struct Case {
        double value;
        bool in_range;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0x1p-100, true},
        {std::nextafter(0x1p-100, 0.0), false},
        {std::nextafter(0x1p-100, 1.0), true},
        {std::nextafter(0x1p100, 0.0), true},
        {0x1p100, false},
        {1.0, true},
        {0.0, false},
        {std::numeric_limits<double>::denorm_min(), false},
        {std::numeric_limits<double>::max(), false},
        {inf, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        for (double value : {c.value, -c.value}) {
            EXPECT_EQ(in_simple_range(value), c.in_range) << value;
            // Out of range, the rounding is the extended one's; in range and clear of a tie,
            // the same six-byte real.
            double rounded = 0.0;
            if (round_double_clear_of_tie(value, rounded)) {
                EXPECT_TRUE(c.in_range) << value;
                EXPECT_EQ(rounded, round_real6(value)) << value;
            }
        }
    }
    // Sums at both ends of the range, against the extended sums.
    for (double a : {0x1p-100, 0x1p-101, 0x1p99, 0x1p100 - 0x1p60}) {
        for (double b : {0.0, 0x1p-140, 0x1p-101, 0x1p60, 0x1p99}) {
            EXPECT_EQ(add_real6(a, b), round_real6(static_cast<long double>(a) + b))
                << a << " + " << b;
        }
    }
}

}  // namespace
}  // namespace sim
