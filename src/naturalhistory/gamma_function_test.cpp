/*
 * Checks the Gamma table against std::tgamma, then the rule that picks an entry, then the function
 * built on both. The expected values are products or quotients of table entries, not true Gamma
 * values, so a change to interpolation or to a constant would fail here.
 */
#include "naturalhistory/gamma_function.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace naturalhistory {
namespace {

TEST(GammaTable, HoldsGammaTruncatedToFiveDecimals) {
    const GammaTable table = make_gamma_table();
    for (int k = 0; k <= 100; ++k) {
        long double exact = std::tgamma(1 + k / 100.0L);
        // Truncated, not rounded: never above the true value, less than 1e-5 below it.
        EXPECT_LE(table[k], exact + 1e-12L) << k;
        EXPECT_GT(table[k], exact - 1e-5L) << k;
        // Rounding an entry again must not change it, which shows that it already is a six-byte
        // real.
        EXPECT_EQ(formats::to_real6(table[k]), table[k]) << k;
    }
    const struct {
        int k;
        long double value;
    } named[] = {{0, 1.0L},      {1, 0.99432L},  {46, 0.8856L},
                 {50, 0.88622L}, {99, 0.99581L}, {100, 1.0L}};
    for (const auto& c : named) {
        EXPECT_EQ(table[c.k], formats::to_real6(c.value)) << c.k;
    }
}

// Fractions such as 0.875 and 0.90625 are exact in binary, so these cases fall clearly on one side
// of 0.9.
TEST(GammaTable, IndexTakesTheUpperEntryOnlyAboveNineTenths) {
    const struct {
        long double u;
        int k;
    } cases[] = {
        {0.0L, 0},       {0.25L, 0},  {12.5L, 12},   {12.875L, 12},
        {12.90625L, 13}, {99.5L, 99}, {99.95L, 100}, {100.0L, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gamma_table_index(c.u), c.k) << static_cast<double>(c.u);
    }
}

// The cases cover the three branches: below 1, the table itself on [1, 2], and the product above
// 2. The tolerance leaves room for six-byte rounding.
TEST(GammaFunction, UsesTheTableWithoutInterpolation) {
    const struct {
        Float8 x;
        Float8 expected;
    } cases[] = {
        {1.0, 1.0},            // entry 0
        {2.0, 1.0},            // entry 100
        {1.995, 0.99581},      // u = 99.5: entry 99
        {1.9995, 1.0},         // u = 99.95: entry 100
        {4.0, 6.0},            // entry 0 times 3 * 2
        {3.0, 2.0},            // entry 0 times 2
        {2.5, 0.88622 * 1.5},  // entry 50 times 1.5
        {3.5, 0.88622 * 2.5 * 1.5},
        {0.5, 0.88622 / 0.5},    // entry 50 over x
        {0.9995, 1.0 / 0.9995},  // u = 99.95: entry 100 over x
        {1.46, 0.8856},          // entry 46
        {1.4695, 0.88563},       // u = 46.95: entry 47
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(gamma_function(make_gamma_table(), c.x), c.expected, 1e-9) << c.x;
    }
}

TEST(GammaFunction, RefusesArgumentsAtOrBelowZero) {
    const GammaTable table = make_gamma_table();
    // NaN is included because a plain x <= 0 test would let it through.
    for (Float8 x : {0.0, -0.5, std::nan("")}) {
        EXPECT_THROW(gamma_function(table, x), std::domain_error) << x;
    }
}

}  // namespace
}  // namespace naturalhistory
