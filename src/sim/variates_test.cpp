/*
 * Holds the random number streams and the variates drawn from them to known numbers, to plainer
 * formulas and to statistical moments. The usual pattern is two RandomStreams started alike: one
 * feeds the function under test, the other hands the same numbers to a reference calculation, so
 * results can be compared exactly and equal states afterwards show that both took equally many
 * numbers. A reference must therefore draw in the same order as the function it checks, or later
 * comparisons run on different numbers. The forms in double and in integers are held to the long
 * double ones rounded to six-byte reals. Streams start from fixed states, so the tests of means
 * and variances repeat exactly too.
 */
#include "sim/variates.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace sim {
namespace {

TEST(RandomStreams, FirstNumbersAfterSeeding) {
    struct Case {
        int stream;
        std::vector<std::uint64_t> first;  // (742938285 x state) mod (2^31 - 1), in turn
    };
    const Case cases[] = {
        {1, {814543839, 615619505, 952989410}},
        {3, {632430115, 1516283834, 1329471979}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        RandomStreams streams;
        // A stream starts at 1000 times its number plus 7, so stream 1 starts at 1007. Its first
        // number is then 742938285 x 1007 = 748138852995, less 348 x (2^31 - 1), which is
        // 814543839.
        EXPECT_EQ(streams.state(c.stream), static_cast<std::uint64_t>(c.stream) * 1000 + 7);
        for (std::uint64_t x : c.first) {
            Real6 u = streams.uniform_01(c.stream);
            EXPECT_EQ(streams.state(c.stream), x);
            // The state itself is an exact integer; rounding enters only when it is divided by the
            // modulus to make u, and that rounding never feeds back into the stream.
            EXPECT_EQ(u, formats::to_real6(static_cast<long double>(x) / 2147483647.0L));
        }
        RandomStreams again;  // every start gives the same numbers
        EXPECT_EQ(again.uniform_01(c.stream), formats::to_real6(c.first[0] / 2147483647.0L));
    }
}

TEST(RandomStreams, ProductIsReducedExactly) {
    const std::uint64_t m = RandomStreams::kModulus;
    // The samples take in the smallest state, the start of stream 1 and the largest state. With a
    // multiplier below 2^30 and x below 2^31 the product stays under 2^61, so p is exact in 64
    // bits and p % m is a sound reference.
    for (std::uint64_t x :
         {std::uint64_t{1}, std::uint64_t{1007}, m - 1, m / 2, std::uint64_t{123456789}}) {
        const std::uint64_t p = RandomStreams::kMultiplier * x;
        EXPECT_EQ(RandomStreams::mod_2_31_minus_1(p), p % m) << x;
    }
    // Multiples of the modulus are the edge case of a reduction that adds the bits above the low
    // 31 to the low ones: m stays m, and 2m = 2^32 - 2 becomes (2^31 - 2) + 1 = m. The result must
    // be 0 in both cases, not m.
    EXPECT_EQ(RandomStreams::mod_2_31_minus_1(m), 0u);
    EXPECT_EQ(RandomStreams::mod_2_31_minus_1(2 * m), 0u);
}

TEST(RandomStreams, StreamsAreIndependent) {
    RandomStreams plain;
    RandomStreams mixed;
    for (int i = 0; i < 5; ++i) {
        // The extra draw moves one stream of mixed that plain leaves alone; the transition numbers
        // must not shift because of it.
        mixed.uniform_01(kPathStream);
        EXPECT_EQ(mixed.uniform_01(kTransitionStream), plain.uniform_01(kTransitionStream));
    }
    // Nothing was drawn from stream 32, so it still holds its start, 32 x 1000 + 7.
    EXPECT_EQ(mixed.state(32), 32007u);
}

TEST(Variates, UniformBetweenAndNegexpUseOneNumber) {
    RandomStreams streams;
    RandomStreams copy;
    // copy yields the very u that the next call on streams will use, so the two must be drawn from
    // in step throughout the test.
    Real6 u = copy.uniform_01(1);
    EXPECT_EQ(uniform_between(10.0L, 20.0L, streams, 1), formats::to_real6(10.0L + u * 10.0L));
    u = copy.uniform_01(1);
    // A minimum above the maximum still lands between the two.
    Real6 reversed = uniform_between(20.0L, 10.0L, streams, 1);
    // With u = 0.25 the reversed bounds give 20 - 2.5 = 17.5: the draw runs down from the first
    // bound instead of up.
    EXPECT_EQ(reversed, formats::to_real6(20.0L - u * 10.0L));
    u = copy.uniform_01(1);
    EXPECT_EQ(negexp(3.0L, streams, 1), formats::to_real6(-3.0L * std::log(u)));
    EXPECT_EQ(streams.state(1), copy.state(1));
}

TEST(Variates, WeibullOfShapeOneIsExponentialWithMeanScale) {
    RandomStreams streams;
    RandomStreams copy;
    for (int i = 0; i < 3; ++i) {
        Real6 u = copy.uniform_01(3);
        // With shape 1 the power drops out and the draw is -7 ln(1 - u). log1p keeps the digits of
        // a small u that forming 1 - u in double would lose; the tolerance leaves room for the
        // six-byte roundings.
        EXPECT_NEAR(static_cast<double>(weibull(7.0L, 1.0L, streams, 3)),
                    -7.0 * std::log1p(-static_cast<double>(u)), 1e-9);
    }
    const int n = 40000;
    long double sum = 0.0L;
    for (int i = 0; i < n; ++i) {
        sum += weibull(7.0L, 1.0L, streams, 3);
    }
    // An exponential time has a standard deviation equal to its mean, so the mean of 40000 draws
    // has a standard error of 7 / 200. Five of those allow 0.175 either way.
    EXPECT_NEAR(static_cast<double>(sum / n), 7.0, 5 * 7.0 / std::sqrt(n));
}

TEST(Variates, WeibullShapeSetsTheSpread) {
    // Mean of scale B, shape A is B x Gamma(1 + 1/A); shape 2 here.
    RandomStreams streams;
    const int n = 40000;
    long double sum = 0.0L;
    for (int i = 0; i < n; ++i) {
        sum += weibull(10.0L, 2.0L, streams, 3);
    }
    double mean = 10.0 * std::tgamma(1.5);
    // The variance is B^2 x (Gamma(1 + 2/A) - Gamma(1 + 1/A)^2), hence Gamma(2) for shape 2. That
    // gives a mean near 8.86, a deviation near 4.63 and an allowance of about 0.116.
    double sd = 10.0 * std::sqrt(std::tgamma(2.0) - std::tgamma(1.5) * std::tgamma(1.5));
    EXPECT_NEAR(static_cast<double>(sum / n), mean, 5 * sd / std::sqrt(n));
}

// The Weibull draw from u as written in long double: v = -ln(1 - u), v^(1 / shape) and the
// scaled time, each rounded to six bytes.
Real6 long_double_weibull(Real6 scale, Real6 inverse_shape, Real6 u) {
    const Real6 v = formats::to_real6(-std::log(1.0L - u));
    // A v this small counts as zero, which also keeps log(0) out of the formula when u is 0. The
    // order of the roundings matters: v, then the power, then the product, as the exact
    // comparisons below depend on the last bit.
    const Real6 p = v <= 1E-20L ? 0.0L : formats::to_real6(std::exp(inverse_shape * std::log(v)));
    return formats::to_real6(scale * p);
}

TEST(Variates, WeibullAndNegexpInDoubleAreTheLongDoubleDraws) {
    // The fixed seed makes a failing draw come up again at the same index.
    std::mt19937_64 bits(23);
    // The top 53 of the 64 bits times 2^-53 give a fraction from 0 up to but not including 1; it
    // is stretched over low to high and then rounded to a six-byte real, as the parameters under
    // test must be.
    const auto six_byte = [&bits](double low, double high) {
        return formats::to_real6(low + (high - low) * static_cast<long double>(bits() >> 11) *
                                           0x1p-53L);
    };
    RandomStreams streams;
    RandomStreams copy;
    for (int i = 0; i < 300000; ++i) {
        const Real6 scale = six_byte(0.01, 400.0);
        // Shapes from 0.2 to 8 become inverse shapes from 5 down to 0.125. The draw takes the
        // inverse, so the division and its rounding happen here, once, for both sides.
        const Real6 inverse_shape = formats::to_real6(1.0L / six_byte(0.2, 8.0));
        const double months = weibull_in_double(static_cast<double>(scale),
                                                static_cast<double>(inverse_shape), streams, 3);
        const Real6 u = copy.uniform_01(3);
        ASSERT_EQ(months, long_double_weibull(scale, inverse_shape, u))
            << "draw " << i << " scale " << static_cast<double>(scale);
        // The second of three numbers this pass takes from stream 3: months, weeks, then the
        // exponential time. The reference draws from copy in the same order.
        const double weeks = weibull_weeks_in_double(
            static_cast<double>(scale), static_cast<double>(inverse_shape), streams, 3);
        ASSERT_EQ(weeks, formats::to_real6(4.0L * long_double_weibull(scale, inverse_shape,
                                                                      copy.uniform_01(3))))
            << "draw " << i << " scale " << static_cast<double>(scale);
        // Means run over the whole numbers 1 to 999; 0 is left out.
        const int mean = static_cast<int>(bits() % 999) + 1;
        ASSERT_EQ(negexp_in_double(mean, streams, 3),
                  formats::to_real6(-static_cast<long double>(mean) * std::log(copy.uniform_01(3))))
            << "draw " << i << " mean " << mean;
    }
    // A scale that is no six-byte real (nor a double) is taken whole by the long double form.
    const long double odd_scale = 10.0L / 3.0L;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(weibull_by_inverse_shape(odd_scale, 0.5L, streams, 3),
                  long_double_weibull(odd_scale, 0.5L, copy.uniform_01(3)));
    }
    EXPECT_EQ(streams.state(3), copy.state(3));
}

// A Weibull time in weeks in one rounding against the months rounded and then 4 x rounded,
// at scales across the six-byte range: where the weeks overflow it, the product falls below
// 2^-100 or the months below the smallest six-byte real, both must fail or round alike.
TEST(Variates, WeibullWeeksAreFourTimesTheRoundedMonths) {
    const long double scales[] = {0.0L,    -3.5L,      0x1p-128L, 3e-39L,    1e-37L,
                                  0x1p-103L, 0x1p-101L, 0x1p-99L, 0.3L,      1.0L,
                                  977.0L,  0x1p97L,    0x1p98L,   0x1p99L,   1e37L,
                                  1e38L,   1.7e38L};
    for (long double scale_wanted : scales) {
        for (long double shape : {0.4L, 1.5L, 6.0L}) {
            // The parameters are rounded before either side sees them, so a difference can come
            // only from the draws themselves.
            const auto scale = static_cast<double>(formats::to_real6(scale_wanted));
            const auto inverse_shape = static_cast<double>(formats::to_real6(1.0L / shape));
            SCOPED_TRACE(testing::Message() << "scale " << scale << " shape "
                                            << static_cast<double>(shape));
            RandomStreams streams;
            RandomStreams copy;
            for (int i = 0; i < 3000; ++i) {
                double expected = 0.0;
                // A range error is an accepted outcome here, provided both forms raise it for the
                // same draw; it is noted in a flag so that the loop can go on and compare the next
                // one.
                bool expected_fails = false;
                try {
                    expected = multiply_real6(
                        4.0, weibull_in_double(scale, inverse_shape, copy, kTransitionStream));
                } catch (const formats::Real6RangeError&) {
                    expected_fails = true;
                }
                double got = 0.0;
                bool fails = false;
                try {
                    got = weibull_weeks_in_double(scale, inverse_shape, streams,
                                                  kTransitionStream);
                } catch (const formats::Real6RangeError&) {
                    fails = true;
                }
                ASSERT_EQ(fails, expected_fails) << "draw " << i;
                // Comparing bit patterns tells -0.0 from 0.0, which == would accept and which a
                // scale of zero or below might bring up. When both sides failed, both values are
                // still the initial 0.0 and match.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
                    << "draw " << i << ": " << got << " against " << expected;
            }
            // Equal states after 3000 draws show that a draw ending in a range error still uses up
            // its number in both forms alike.
            EXPECT_EQ(streams.state(kTransitionStream), copy.state(kTransitionStream));
        }
    }
}

// Shape 2.5 must equal gamma_integer(2) plus gamma_fraction(0.5), shape 1 gamma_fraction(1) alone,
// and shape 0.25 just the fraction. The whole part has to be drawn first, since both parts read
// the same stream and swapping them would give each the other's numbers.
TEST(Variates, GammaUnitAddsTheWholeAndFractionalShapes) {
    struct Case {
        long double r;
        long double whole;  // 0: no whole part; 1: gamma_fraction(1); >= 2: gamma_integer
        long double fraction;
    };
    const Case cases[] = {
        {1.0L, 1.0L, 0.0L}, {2.5L, 2.0L, 0.5L}, {3.0L, 3.0L, 0.0L}, {0.25L, 0.0L, 0.25L}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.r));
        for (int draw = 0; draw < 20; ++draw) {
            RandomStreams composed;
            RandomStreams parts;
            // Moving both streams on by the same count starts the comparison at twenty different
            // places in stream 3.
            for (int skip = 0; skip < draw; ++skip) {
                composed.uniform_01(3);
                parts.uniform_01(3);
            }
            long double expected = 0.0L;
            if (c.whole == 1.0L) {
                expected += gamma_fraction(1.0L, parts, 3);
            } else if (c.whole >= 2.0L) {
                expected += gamma_integer(c.whole, parts, 3);
            }
            if (c.fraction > 0.0L) {
                expected += gamma_fraction(c.fraction, parts, 3);
            }
            EXPECT_EQ(gamma_unit(c.r, composed, 3), expected);
            EXPECT_EQ(composed.state(3), parts.state(3));  // nothing else is drawn
        }
    }
}

// The rejection method step by step, as plainly as it is stated.
long double plain_gamma_integer(long double n, RandomStreams& streams, int stream) {
    // am is where the gamma density of shape n peaks and s the width of the curve the candidates
    // come from. n must be above 1, because x is divided by am further down.
    const long double am = n - 1.0L;
    const long double s = std::sqrt(2.0L * n - 1.0L);
    for (;;) {
        // A uniform number becomes an angle between about -pi/2 and pi/2, and its tangent a
        // candidate offset from the peak. For n = 3 and u = 0.75 the tangent is 1, so sy = 2.236
        // and x = 4.236.
        long double angle = 3.141592654L * (streams.uniform_01(stream) - 0.5L);
        long double sy = s * (std::sin(angle) / std::cos(angle));
        long double x = sy + am;
        // A candidate below zero has no logarithm and one far out is not worth testing. Both are
        // dropped before the second number is drawn, so such a round costs one number and a tested
        // round two.
        if (sy > 1000.0L || x < 0.0L) {
            continue;
        }
        Real6 u2 = streams.uniform_01(stream);
        // The bound is the density over the candidate curve, 1 at the peak where sy = 0. In the
        // example with n = 3 it is 2 x (4.236 / 2)^2 x e^-2.236, about 0.959, so x is kept when u2
        // is at most that.
        if (u2 <=
            std::exp(std::log(1.0L + sy * sy / (2.0L * n - 1.0L)) + am * std::log(x / am) - sy)) {
            return x;
        }
    }
}

TEST(Variates, GammaIntegerDrawsWhatThePlainMethodDraws) {
    for (long double n : {2.0L, 3.0L, 5.0L, 12.0L, 40.0L}) {
        SCOPED_TRACE(static_cast<double>(n));
        RandomStreams streams;
        RandomStreams plain;
        for (int i = 0; i < 20000; ++i) {
            const long double g = gamma_integer(n, streams, kTransitionStream);
            ASSERT_EQ(g, plain_gamma_integer(n, plain, kTransitionStream)) << "draw " << i;
            // Checked after each draw, so a candidate accepted by one form and refused by the
            // other shows at once, not as a later mismatch of values.
            ASSERT_EQ(streams.state(kTransitionStream), plain.state(kTransitionStream));
        }
    }
}

// Skipping has to go through the same acceptances and refusals as drawing, as the count of numbers
// varies from draw to draw. The shapes cover a fraction alone, whole shapes, and both together.
TEST(Variates, SkippingAGammaDrawTakesTheNumbersTheDrawTakes) {
    for (long double r : {0.3L, 1.0L, 2.0L, 2.5L, 3.4L, 5.0L, 12.0L, 40.0L}) {
        SCOPED_TRACE(static_cast<double>(r));
        RandomStreams drawn;
        RandomStreams skipped;
        for (int i = 0; i < 20000; ++i) {
            gamma_unit(r, drawn, kTransitionStream);
            skip_gamma_unit(r, skipped, kTransitionStream);
            ASSERT_EQ(skipped.state(kTransitionStream), drawn.state(kTransitionStream))
                << "draw " << i;
        }
    }
}

TEST(Variates, GammaMonthsAreFourTimesTheGammaVariateRounded) {
    // Every shape from 2^-20 on is decided in double where the bounds allow (whole part and
    // fraction alike), the smaller ones in long double. Shapes after one another, as a
    // patient's transitions draw them, since the envelope is kept.
    for (long double r : {2.0L, 3.0L, 2.0L, 0.6L, 2.5L, 7.0L, 40.0L, 2.0L, 2.37L, 3.8L, 12.25L,
                          65.5L, 1.4L, 1.0L, 0.05L, 1.999L, 0x1p-21L}) {
        SCOPED_TRACE(static_cast<double>(r));
        RandomStreams streams;
        RandomStreams plain;
        for (int i = 0; i < 20000; ++i) {
            const Real6 months = gamma_months(r, streams, kTransitionStream);
            // Whole shapes from 2 up are checked against the plain rejection method; the others
            // against gamma_unit, whose makeup from its parts is tested above.
            const long double g = r >= 2.0L && r == std::trunc(r)
                                      ? plain_gamma_integer(r, plain, kTransitionStream)
                                      : gamma_unit(r, plain, kTransitionStream);
            // The reference multiplies the unrounded variate by 4 and rounds once; rounding g
            // first could change the last bit.
            ASSERT_EQ(months, round_real6(4.0L * g)) << "draw " << i;
            ASSERT_EQ(streams.state(kTransitionStream), plain.state(kTransitionStream));
        }
    }
}

TEST(Variates, GammaUnitHasMeanAndVarianceOfItsShape) {
    for (long double r : {0.5L, 1.0L, 2.5L, 3.0L, 7.0L}) {
        SCOPED_TRACE(static_cast<double>(r));
        RandomStreams streams;
        const int n = 40000;
        long double sum = 0.0L;
        long double squares = 0.0L;
        for (int i = 0; i < n; ++i) {
            long double g = gamma_unit(r, streams, 3);
            ASSERT_GE(g, 0.0L);
            sum += g;
            squares += g * g;
        }
        double mean = static_cast<double>(sum / n);
        // Mean of the squares less the square of the mean. For a gamma variate of unit scale both
        // mean and variance equal the shape.
        double variance = static_cast<double>(squares / n) - mean * mean;
        // The standard error of the mean is sqrt(r / n); for shape 7 five of them come to about
        // 0.066.
        EXPECT_NEAR(mean, static_cast<double>(r), 5 * std::sqrt(static_cast<double>(r) / n));
        EXPECT_NEAR(variance, static_cast<double>(r), 0.05 * static_cast<double>(r) + 0.02);
    }
}

TEST(Variates, PowerOfATinyBaseIsZero) {
    struct Case {
        long double exponent;
        long double base;
        double expected;
    };
    // The exponent comes first, the base second. A base of 1E-20 or less gives 0 whatever the
    // exponent, even for -1, where the true power of 0 would be infinite.
    const Case cases[] = {
        {2.0L, 0.0L, 0.0}, {2.0L, 1E-20L, 0.0},  {0.5L, 1E-30L, 0.0}, {-1.0L, 0.0L, 0.0},
        {2.0L, 3.0L, 9.0}, {0.5L, 1E-18L, 1E-9}, {1.0L, 1.0L, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.base));
        EXPECT_NEAR(static_cast<double>(power(c.exponent, c.base)), c.expected,
                    1e-9 * (1 + c.expected));
    }
}

TEST(Variates, PathDrawsCoverOneToOneHundred) {
    RandomStreams streams;
    // 102 slots let a number be its own index from 1 to 100, with 0 and 101 at the ends.
    std::vector<int> seen(102, 0);
    for (int i = 0; i < 20000; ++i) {
        // Cutting off the fraction turns 1 up to 101 into 1 to 100: u = 0.995 gives 100.5 and so
        // 100.
        int r = static_cast<int>(uniform_between(1.0L, 101.0L, streams, kPathStream));
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 100);
        ++seen[static_cast<std::size_t>(r)];
    }
    for (int r = 1; r <= 100; ++r) {
        // About 200 hits are expected per number, so 100 leaves wide room for chance.
        EXPECT_GT(seen[static_cast<std::size_t>(r)], 100) << r;
    }
}

// The integer form of the path draw against the draw as uniform_between makes it, at the
// states where 1 + 100 x / m comes closest to a whole number and at a sample of the rest.
TEST(Variates, PathNumberIsTheWholePartOfTheUniformDraw) {
    constexpr std::uint64_t m = RandomStreams::kModulus;
    std::vector<std::uint64_t> states{1, 2, m - 2, m - 1};
    for (std::uint64_t k = 1; k < 100; ++k) {
        // Near x = k m / 100 the draw steps from k to k + 1. For k = 1, state 21474836 gives
        // 1.99999998 and so 1, while 21474837 gives just over 2.
        for (std::uint64_t x = k * m / 100 - 3; x <= k * m / 100 + 3; ++x) {
            states.push_back(x);
        }
    }
    for (std::uint64_t x = 1; x < m; x += 104729) {
        states.push_back(x);
    }
    for (std::uint64_t x : states) {
        // Repeats the two roundings of the real draw, first of u and then of the scaled value,
        // since either might lift a value onto the next whole number.
        const Real6 u = round_real6(static_cast<long double>(x) / static_cast<long double>(m));
        const auto expected = static_cast<int>(round_real6(1.0L + u * (101.0L - 1.0L)));
        ASSERT_EQ(path_number_of_state(x), expected) << "state " << x;
    }
    RandomStreams by_number;
    RandomStreams by_draw;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(path_number(by_number, kPathStream),
                  static_cast<int>(uniform_between(1.0L, 101.0L, by_draw, kPathStream)));
    }
}

// A shape the methods cannot serve ends the draw with a VariateError instead of drawing for
// ever; the engine reports it and ends the patient.
TEST(Variates, AnUnusableGammaShapeEndsTheDrawWithinItsBound) {
    // Shapes just below zero, such as a subtraction of nearly equal numbers can leave behind.
    for (long double r : {-1e-10L, -5e-10L, -1e-12L}) {
        SCOPED_TRACE(static_cast<double>(r));
        RandomStreams streams;
        EXPECT_THROW(gamma_unit(r, streams, kTransitionStream), VariateError);
        RandomStreams skipped;
        EXPECT_THROW(skip_gamma_unit(r, skipped, kTransitionStream), VariateError);
        // Drawing and skipping must also give up after the same count of numbers.
        EXPECT_EQ(skipped.state(kTransitionStream), streams.state(kTransitionStream));
    }
}

}  // namespace
}  // namespace sim
