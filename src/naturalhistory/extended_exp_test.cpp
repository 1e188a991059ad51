#include "naturalhistory/extended_exp.h"

#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace naturalhistory {
namespace {

TEST(ExtendedExp, AgreesWithTheLibraryToAFewUnitsInTheLastPlace) {
    // The bound that the estimation's exactness rests on: 4 units of 2^-63, relative.
    const long double ulp = std::numeric_limits<long double>::epsilon();
    // Every part of the reduction: tiny arguments, each of the 32 table entries, and the
    // ends of the range.
    for (long double x = -11000; x <= 11000; x += 0.7431L) {
        long double exact = std::exp(x);
        EXPECT_LE(std::fabs(extended_exp(x) - exact), 4 * ulp * exact) << static_cast<double>(x);
    }
    // Densely over the arguments of the searches: e^-x of the integrand and the powers.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<long double> arguments(-100, 100);
    for (int i = 0; i < 200000; ++i) {
        const long double x = arguments(random);
        const long double exact = std::exp(x);
        ASSERT_LE(std::fabs(extended_exp(x) - exact), 4 * ulp * exact) << static_cast<double>(x);
    }
    for (long double x : {1e-30L, -1e-30L, 1e-10L, -1e-10L, 0.0009L, -0.0009L, 0x1p-10L, 0.5L,
                          -0.5L, 1.0L, -23.0L}) {
        long double exact = std::exp(x);
        EXPECT_LE(std::fabs(extended_exp(x) - exact), 4 * ulp * exact) << static_cast<double>(x);
    }
}

TEST(ExtendedExp, HandlesTheEndsOfTheRange) {
    EXPECT_EQ(extended_exp(0), 1.0L);
    EXPECT_EQ(extended_exp(12000), std::numeric_limits<long double>::infinity());
    EXPECT_EQ(extended_exp(-12000), 0.0L);
    EXPECT_TRUE(std::isnan(extended_exp(std::numeric_limits<long double>::quiet_NaN())));
    // Just inside: subnormal results and the largest powers still come out.
    EXPECT_GT(extended_exp(-11390), 0.0L);
    EXPECT_TRUE(std::isfinite(extended_exp(11350)));
}

}  // namespace
}  // namespace naturalhistory
