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

// Reference and fast form of each six-byte result the variates take from ln and exp.
TEST(ExtendedMath, VariateResultsAreTheLongDoubleOnesRounded) {
    struct Case {
        const char* name;
        Real6 (*fast)(Real6 a, Real6 b);
        Real6 (*reference)(Real6 a, Real6 b);
        Real6 (*first)(std::mt19937_64& bits);   // a
        Real6 (*second)(std::mt19937_64& bits);  // b
    };
    const auto any_u = [](std::mt19937_64& bits) {
        return round_real6(static_cast<long double>(bits() % 2147483646 + 1) / 2147483647.0L);
    };
    const auto tiny_u = [](std::mt19937_64& bits) { return round_real6(random_in(bits, -32, -1)); };
    const auto unused = [](std::mt19937_64&) { return Real6{0}; };
    const Case cases[] = {
        {"-ln(1 - u)", [](Real6 u, Real6) { return minus_ln_one_minus_real6(u); },
         [](Real6 u, Real6) { return round_real6(-std::log(1.0L - u)); }, any_u, unused},
        {"-ln(1 - u), u small", [](Real6 u, Real6) { return minus_ln_one_minus_real6(u); },
         [](Real6 u, Real6) { return round_real6(-std::log(1.0L - u)); }, tiny_u, unused},
        {"-mean ln(u)", scaled_minus_ln_real6,
         [](Real6 mean, Real6 u) { return round_real6(-mean * std::log(u)); },
         [](std::mt19937_64& bits) { return Real6(bits() % 100); }, any_u},
        {"-mean ln(u), a whole mean of 16 bits",
         [](Real6 mean, Real6 u) {
             return Real6{whole_scaled_minus_ln_in_double(static_cast<std::int16_t>(mean),
                                                          static_cast<double>(u))};
         },
         [](Real6 mean, Real6 u) { return round_real6(-mean * std::log(u)); },
         [](std::mt19937_64& bits) { return Real6(static_cast<std::int16_t>(bits())); }, any_u},
        // Squares and square roots of six-byte reals fall near a rounding tie now and then.
        {"x^2", [](Real6, Real6 x) { return power_real6(2.0L, x); },
         [](Real6, Real6 x) { return round_real6(std::exp(2.0L * std::log(x))); }, unused,
         [](std::mt19937_64& bits) { return round_real6(random_in(bits, -20, 20)); }},
        {"x^(1/2)", [](Real6, Real6 x) { return power_real6(0.5L, x); },
         [](Real6, Real6 x) { return round_real6(std::exp(0.5L * std::log(x))); }, unused,
         [](std::mt19937_64& bits) { return round_real6(random_in(bits, -20, 20)); }},
        {"v^(1/shape)", power_real6,
         [](Real6 y, Real6 v) { return round_real6(std::exp(y * std::log(v))); },
         [](std::mt19937_64& bits) { return round_real6(random_in(bits, -3, 3)); },
         [](std::mt19937_64& bits) { return round_real6(random_in(bits, -32, 5)); }},
    };
    std::mt19937_64 bits(17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 200000; ++i) {
            const Real6 a = c.first(bits);
            const Real6 b = c.second(bits);
            ASSERT_TRUE(same_bits(c.fast(a, b), c.reference(a, b)))
                << static_cast<double>(a) << " " << static_cast<double>(b);
        }
    }
}

// The uniform number of generator state x, rounded from the extended quotient.
Real6 uniform_of(std::uint64_t x) {
    return round_real6(static_cast<long double>(x) /
                       static_cast<long double>(RandomStreams::kModulus));
}

TEST(ExtendedMath, DoubleFormsOfTheWeibullNumberAtTheEdges) {
    // The smallest states give the u whose long double 1 - u is rounded (u below 2^-25,
    // states up to 64) and the change of form at 2^-25; then the one at 2^-14 (state
    // 131072), 1/2 and the largest states.
    const std::uint64_t m = RandomStreams::kModulus;
    struct Range {
        const char* name;
        std::uint64_t first, last;
    };
    const Range ranges[] = {
        {"smallest states", 1, 5000},
        {"around 2^-14", 131072 - 5000, 131072 + 5000},
        {"around 1/2", m / 2 - 3000, m / 2 + 3000},
        {"largest states", m - 5000, m - 1},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.name);
        for (std::uint64_t x = r.first; x <= r.last; ++x) {
            const Real6 u = uniform_of(x);
            const auto got = static_cast<long double>(
                minus_ln_one_minus_in_double(static_cast<double>(u)));
            ASSERT_TRUE(same_bits(got, round_real6(-std::log(1.0L - u)))) << "state " << x;
        }
    }
    // Six-byte reals on both sides of 2^-25 and of 2^-14, the changes of form, and of the
    // binades around them and 1/2.
    for (long double edge : {0x1p-26L, 0x1p-25L, 0x1p-15L, 0x1p-14L, 0x1p-13L, 0.5L}) {
        for (int step = -300; step <= 300; ++step) {
            // The units of the last place above the edge are twice those below it.
            const Real6 u = edge + step * (edge * (step > 0 ? 0x1p-39L : 0x1p-40L));
            const auto got = static_cast<long double>(
                minus_ln_one_minus_in_double(static_cast<double>(u)));
            ASSERT_TRUE(same_bits(got, round_real6(-std::log(1.0L - u))))
                << static_cast<double>(edge) << " " << step;
        }
    }
}

TEST(ExtendedMath, DoubleFormsOfNegexpAndPowerAtTheEdges) {
    const std::uint64_t m = RandomStreams::kModulus;
    // Every whole mean of a remission against the smallest and largest uniform numbers.
    for (int mean : {1, 2, 3, 7, 52, 100, 999}) {
        for (std::uint64_t x : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{64},
                                m / 2, m - 2, m - 1}) {
            const Real6 u = uniform_of(x);
            const auto got = static_cast<long double>(
                scaled_minus_ln_in_double(mean, static_cast<double>(u)));
            EXPECT_TRUE(same_bits(got, round_real6(-static_cast<long double>(mean) * std::log(u))))
                << mean << " " << x;
        }
    }
    // The whole means of 16 bits, 0 and both ends among them, against the same numbers.
    for (int mean : {0, 1, -1, 2, 999, 32767, -32768}) {
        for (std::uint64_t x : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{64},
                                m / 2, m - 2, m - 1}) {
            const Real6 u = uniform_of(x);
            const auto got = static_cast<long double>(whole_scaled_minus_ln_in_double(
                static_cast<std::int16_t>(mean), static_cast<double>(u)));
            EXPECT_TRUE(same_bits(got, round_real6(-static_cast<long double>(mean) * std::log(u))))
                << mean << " " << x;
        }
    }
    // Powers near 1 (base or exponent) and of the extreme bases a Weibull number takes
    // (2^-32 and 22).
    struct Case {
        long double y, x;
    };
    const Case cases[] = {{1.0L, 0x1p-32L}, {1.0L, 22.0L},       {0.5L, 1.0L},
                          {2.0L, 1.0L + 0x1p-39L}, {1e-6L, 0.75L}, {3.0L, 0x1p-32L},
                          {7.0L, 22.0L},   {499.0L / 22.0L, 0.5L}, {0.25L, 1e30L}};
    for (const Case& c : cases) {
        const Real6 y = round_real6(c.y);
        const Real6 x = round_real6(c.x);
        const auto got =
            static_cast<long double>(power_in_double(static_cast<double>(y), static_cast<double>(x)));
        EXPECT_TRUE(same_bits(got, round_real6(std::exp(y * std::log(x)))))
            << static_cast<double>(y) << " " << static_cast<double>(x);
    }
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
