#include "naturalhistory/numerics.h"

#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

namespace naturalhistory {
namespace {

TEST(PowerFunction, TreatsTinyBasesAsZero) {
    const struct {
        Real6 base;
        Real6 exponent;
        Real6 expected;
    } cases[] = {
        {1e-11L, 2, 0},       // below the cut-off
        {0, -0.5L, 0},        // the singular integrand at 0: no error
        {1e-11L, -0.99L, 0},  // would be huge without the cut-off
        {1e-9L, 1, 1e-9L},   {4, 0.5L, 2}, {2, 10, 1024}, {1, 7.25L, 1},
    };
    for (const auto& c : cases) {
        Real6 value = power_function(c.base, c.exponent);
        EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected),
                    1e-11 * static_cast<double>(c.expected))
            << static_cast<double>(c.base) << " ^ " << static_cast<double>(c.exponent);
        EXPECT_EQ(formats::to_real6(value), value) << "rounded to a six-byte real";
    }
}

Real6 extended_power(Real6 base, Real6 exponent) {
    return formats::to_real6(std::exp(std::log(base) * exponent));
}

TEST(PowerFunction, MatchesThePowerInExtendedPrecision) {
    // Powers next to the midpoint between two six-byte reals, where the double path gives
    // way and the last bits of the exponential decide.
    const struct {
        double base;
        double exponent;
    } near_midpoint[] = {
        {0x1.27bf303d5ap+5, -0x1.d27df9024ep-1}, {0x1.2f3c64cb56p+5, 0x1.8bd2a45b36p+1},
        {0x1.1c96f41b0ap+3, 0x1.a8255b359cp+1},  {0x1.6a48718282p+4, 0x1.0bd1d06182p+3},
        {0x1.21d046410ep+5, 0x1.01b3506752p+3},
    };
    for (const auto& c : near_midpoint) {
        EXPECT_EQ(power_function(c.base, c.exponent), extended_power(c.base, c.exponent))
            << c.base << " ^ " << c.exponent;
    }
    // Bases and exponents over the ranges the searches use: the fast double path must
    // give exactly the six-byte real of the extended-precision power.
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> decades(-10, 3);
    std::uniform_real_distribution<double> exponents(-1, 6);
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        const Real6 base = formats::to_real6(std::pow(10.0L, decades(random)));
        const Real6 exponent = formats::to_real6(exponents(random));
        if (power_function(base, exponent) != extended_power(base, exponent)) {
            ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(PowerFunction, ThrowsWhenThePowerDoesNotFit) {
    EXPECT_THROW(power_function(1e30L, 2), formats::Real6RangeError);
}

TEST(TimesExpMinus, MatchesTheProductWithTheLibrarysExtendedExp) {
    auto extended = [](Float8 factor, Float8 x) {
        return static_cast<Float8>(factor * std::exp(-static_cast<long double>(x)));
    };
    const struct {
        double factor;
        double x;
    } near_midpoint[] = {
        {0x1.30f0ae33c4p+31, 0x1.6b1c9904b6bbap+4}, {0x1.9931cceb8p+16, 0x1.29001b62f3a8ap+3},
        {0x1.02816ddd2ep+2, 0x1.6c63f1e24b017p+5},  {0x1.96d9f5739ep+10, 0x1.a169bc8335ac4p+1},
        {0x1.3de6cd2deap+16, 0x1.306ff453e48f7p+3},
    };
    for (const auto& c : near_midpoint) {
        EXPECT_EQ(times_exp_minus(c.factor, c.x), extended(c.factor, c.x)) << c.x;
    }
    // Integrand values of the Gamma search: six-byte powers, and arguments from 0 to far
    // beyond where the product becomes subnormal and then 0.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> decades(-12, 38);
    std::uniform_real_distribution<double> xs(0, 800);
    int mismatches = 0;
    for (int i = 0; i < 300000; ++i) {
        const auto factor = static_cast<Float8>(formats::to_real6(std::pow(10.0, decades(random))));
        const double x = xs(random);
        if (times_exp_minus(factor, x) != extended(factor, x)) {
            ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(times_exp_minus(0, 3), 0.0);
    EXPECT_EQ(times_exp_minus(1e30, 12000), 0.0);
}

double with_bits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(RoundToReal6, RoundsAsToReal6Does) {
    const double cases[] = {
        0.0,
        -0.0,
        1.0,
        0.1,
        -123.456,
        1e-10,
        with_bits(0x3ff0000000001000),  // a tie below an even last bit: down
        with_bits(0x3ff0000000003000),  // a tie below an odd last bit: up
        with_bits(0x3ff0000000001001),  // just past the tie: up
        with_bits(0x3ff0000000000fff),  // just before it: down
        with_bits(0x3fffffffffffffff),  // rounds up into the next power of two
        with_bits(0xbfffffffffffffff),
        1e-37,  // near the ends of the six-byte range: the general rounding
        1e37,
        0x1p-129,
        0x1p-140,
    };
    for (double x : cases) {
        EXPECT_EQ(round_to_real6(x), formats::to_real6(x)) << x;
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> decades(-30, 30);
    for (int i = 0; i < 100000; ++i) {
        const double x = std::pow(10.0, decades(random));
        ASSERT_EQ(round_to_real6(x), formats::to_real6(x)) << x;
    }
    EXPECT_THROW(round_to_real6(1e300), formats::Real6RangeError);
}

TEST(Integrate, ZeroIntegrandEndsAfterOnePass) {
    int calls = 0;
    auto zero = [&calls](Float8) {
        ++calls;
        return 0.0;
    };
    Integration result = integrate({0, 5, 0.0001, 1000}, zero);
    EXPECT_EQ(result.value, 0.0);
    EXPECT_EQ(result.passes, 1);
    EXPECT_EQ(result.error, IntegrationError::none);
    EXPECT_EQ(calls, 3 * 16);  // the whole interval, then its two halves
}

TEST(Integrate, ReportsBadLimitsWithoutComputing) {
    const struct {
        Float8 tolerance;
        std::int16_t max_passes;
        IntegrationError error;
    } cases[] = {
        {-0.1, 1000, IntegrationError::negative_tolerance},
        {0.0001, -1, IntegrationError::negative_max_passes},
        {-0.1, -1, IntegrationError::negative_max_passes},  // the later test wins
    };
    for (const auto& c : cases) {
        int calls = 0;
        auto one = [&calls](Float8) {
            ++calls;
            return 1.0;
        };
        Integration result = integrate({0, 1, c.tolerance, c.max_passes}, one);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.value, 0.0);
        EXPECT_EQ(result.passes, 0);
        EXPECT_EQ(calls, 0);
    }
}

TEST(Integrate, ConvergesToTheIntegral) {
    const Real6 half_power = formats::to_real6(-0.5L);
    const struct {
        const char* name;
        Float8 (*f)(Float8);
        Float8 lower;
        Float8 upper;
        Float8 expected;
        Float8 within;
        std::int16_t at_most_passes;
    } cases[] = {
        // A cubic is exact for the 16-point rule: accepted in the first pass.
        {"x^3", [](Float8 x) { return x * x * x; }, 0, 2, 4, 1e-12, 1},
        {"e^-x", [](Float8 x) { return std::exp(-x); }, 0, 1, 1 - std::exp(-1.0), 1e-12, 1},
        {"1/(1+x^2)", [](Float8 x) { return 1 / (1 + x * x); }, 0, 50, std::atan(50.0), 1e-4, 50},
    };
    for (const auto& c : cases) {
        Integration result = integrate({c.lower, c.upper, 0.0001, 1000}, c.f);
        EXPECT_NEAR(result.value, c.expected, c.within) << c.name;
        EXPECT_LE(result.passes, c.at_most_passes) << c.name;
        EXPECT_EQ(result.error, IntegrationError::none) << c.name;
    }

    // x^-0.5 on [0, 1], singular at 0: the integrand is 0 below 1e-10, which costs
    // 2 * sqrt(1e-10) of the exact value 2.
    auto singular = [half_power](Float8 x) {
        return static_cast<Float8>(power_function(formats::to_real6(x), half_power));
    };
    Integration result = integrate({0, 1, 0.0001, 1000}, singular);
    EXPECT_NEAR(result.value, 2 - 2e-5, 1e-4);
    EXPECT_EQ(result.error, IntegrationError::none);
}

TEST(Integrate, PassLimitDropsTheIntervalsStillWaiting) {
    // Singular at the upper limit. Pass 1 splits [0, 1]; pass 2 splits [1/2, 1]; pass 3
    // reaches the limit and accepts [3/4, 1], the right half being refined first. [0, 1/2]
    // and [1/2, 3/4] are still waiting and are not added.
    auto f = [](Float8 x) { return 1 / std::sqrt(1 - x); };
    Integration result = integrate({0, 1, 1e-12, 3}, f);
    EXPECT_EQ(result.error, IntegrationError::pass_limit);
    EXPECT_EQ(result.passes, 3);
    // The exact integral over [3/4, 1] is 1; the whole one is 2.
    EXPECT_GT(result.value, 0.9);
    EXPECT_LT(result.value, 1.0);
}

TEST(Integrate, ZeroPassLimitMeansNoLimit) {
    auto f = [](Float8 x) { return 1 / (1 + x * x); };
    Integration result = integrate({0, 50, 1e-10, 0}, f);
    EXPECT_EQ(result.error, IntegrationError::none);
    EXPECT_GT(result.passes, 1);
    EXPECT_NEAR(result.value, std::atan(50.0), 1e-9);
}

}  // namespace
}  // namespace naturalhistory
