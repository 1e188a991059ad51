#include "sim/gamma_candidate.h"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "gamma_candidate_check.h"
#include "sim/variates.h"

namespace sim {
namespace {

// Shapes with the product form of the acceptance (up to 65) and beyond it, where the
// double logarithms take over.
TEST(GammaCandidate, DoubleDecisionsAreTheLongDoubleOnes) {
    for (long double n : {2.0L, 3.0L, 4.0L, 5.0L, 12.0L, 40.0L, 65.0L, 66.0L, 100.0L, 1000.0L}) {
        SCOPED_TRACE(static_cast<double>(n));
        const testsupport::GammaCandidateTally tally =
            testsupport::compare_gamma_candidates(n, 23, 40000);
        EXPECT_EQ(tally.first_difference, "");
        EXPECT_EQ(tally.candidates, 40000);
        // Away from the edges nearly all are decided in double; at the acceptance limit
        // only the long double steps can tell.
        EXPECT_GT(tally.plain_in_double, tally.plain * 95 / 100);
        EXPECT_GT(tally.plain, tally.candidates / 10);
        EXPECT_GT(tally.accepted, tally.candidates / 10);
        EXPECT_GT(tally.refused, tally.candidates / 20);
        EXPECT_GT(tally.refused_by_part, 0);  // refused with no candidate worked out
        // Most plain candidates not refused are decided on the squeeze's bounds alone.
        EXPECT_GT(tally.plain_squeezed, tally.plain / 2);
    }
}

// The squeeze decides on generator states: their parts and bounds must be those of their
// numbers.
TEST(GammaCandidate, SqueezeStatesAreThoseOfTheirNumbers) {
    for (long double n : {2.0L, 3.0L, 12.0L, 66.0L, 1000.0L}) {
        EXPECT_EQ(testsupport::squeeze_state_difference(n), "");
    }
}

TEST(GammaCandidate, FractionDecisionsAreTheLongDoubleOnes) {
    // A tiny shape's candidates are mostly e^-700 or less, beyond the double steps.
    struct Case {
        long double a;
        bool mostly_in_double;
    };
    const Case cases[] = {{1.0L, true}, {0.999L, true}, {0.75L, true},
                          {0.6L, true}, {0.5L, true},   {0.37L, true},
                          {0.1L, true}, {0.01L, true},  {0x1p-19L, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.a));
        const testsupport::GammaCandidateTally tally =
            testsupport::compare_fraction_candidates(c.a, 29, 40000);
        EXPECT_EQ(tally.first_difference, "");
        if (c.mostly_in_double) {
            EXPECT_GT(tally.plain_in_double, tally.plain * 95 / 100);
        }
        EXPECT_GT(tally.accepted, tally.candidates / 4);
    }
}

TEST(GammaCandidate, UniformOfStateIsTheGeneratorNumber) {
    constexpr std::uint64_t m = RandomStreams::kModulus;
    EXPECT_EQ(testsupport::first_uniform_difference(1, 1, 5000), 0u);
    EXPECT_EQ(testsupport::first_uniform_difference(m - 5000, 1, 5000), 0u);
    EXPECT_EQ(testsupport::first_uniform_difference(m / 2 - 2500, 1, 5000), 0u);
    EXPECT_EQ(testsupport::first_uniform_difference(7, 9973, 300000), 0u);
    // Either side of every end of a squeeze part.
    for (std::uint64_t k = 1; k < AcceptanceSqueeze::kParts; ++k) {
        EXPECT_EQ(
            testsupport::first_uniform_difference(k * m / AcceptanceSqueeze::kParts - 3, 1, 7), 0u);
    }
    RandomStreams by_double;
    RandomStreams by_long_double;
    for (int i = 0; i < 100000; ++i) {
        ASSERT_EQ(
            static_cast<long double>(uniform_of_state(by_double.next_state(kTransitionStream))),
            by_long_double.uniform_01(kTransitionStream));
    }
}

// The draws of the method as written, in long double only.
Real6 extended_months(long double n, RandomStreams& streams) {
    for (;;) {
        const ExtendedWholeShapeCandidate candidate(
            n, static_cast<double>(streams.uniform_01(kTransitionStream)));
        if (!candidate.refused() &&
            candidate.accepted(static_cast<double>(streams.uniform_01(kTransitionStream)))) {
            return candidate.months();
        }
    }
}

// More shapes in turn than a thread keeps: each one dropped and worked out again.
TEST(GammaCandidate, ManyShapesInTurnDrawWhatEachDraws) {
    RandomStreams streams;
    RandomStreams plain;
    for (int round = 0; round < 30; ++round) {
        for (int shape = 2; shape < 42; ++shape) {
            const auto n = static_cast<long double>(shape);
            ASSERT_EQ(whole_shape_gamma_months(n, streams, kTransitionStream),
                      extended_months(n, plain))
                << "shape " << shape << ", round " << round;
            ASSERT_EQ(streams.state(kTransitionStream), plain.state(kTransitionStream));
        }
    }
}

// The last shape's method is dropped when it is the oldest kept one and a new shape comes:
// the next draw must not look at the dropped one (a use after free under the sanitizer).
TEST(GammaCandidate, TheLastShapeDroppedIsMadeAnew) {
    RandomStreams streams;
    RandomStreams plain;
    const auto draw = [&](int shape) {
        const auto n = static_cast<long double>(shape);
        ASSERT_EQ(gamma_months(n, streams, kTransitionStream), extended_months(n, plain))
            << "shape " << shape;
        ASSERT_EQ(streams.state(kTransitionStream), plain.state(kTransitionStream));
    };
    for (int shape = 500; shape < 532; ++shape) {  // every kept one these, 500 the oldest
        draw(shape);
    }
    for (int round = 0; round < 32; ++round) {
        draw(500 + round);  // the oldest kept, now the last too
        draw(600 + round);  // drops it; 501 + round is the oldest now
    }
    draw(500);
}

// A shape with a fraction may have a method of its own (gamma_integer draws any shape by
// the envelope), but its months are the sum of a whole and a fraction's draws, even when
// that method is the one drawn last.
TEST(GammaCandidate, AShapeWithAFractionIsNotTakenForAWholeOne) {
    for (long double shape : {2.5L, 7.25L}) {
        SCOPED_TRACE(static_cast<double>(shape));
        RandomStreams streams;
        RandomStreams plain;
        for (int i = 0; i < 200; ++i) {
            gamma_integer(shape, plain, kTransitionStream);
            const Real6 expected = round_real6(4.0L * gamma_unit(shape, plain, kTransitionStream));
            gamma_integer(shape, streams, kTransitionStream);  // its method the last one
            ASSERT_EQ(gamma_months(shape, streams, kTransitionStream), expected) << "draw " << i;
            ASSERT_EQ(streams.state(kTransitionStream), plain.state(kTransitionStream));
        }
    }
}

TEST(GammaCandidate, EnvelopeIsKeptPerShape) {
    const CauchyEnvelope& two = cauchy_envelope(2.0L);
    EXPECT_EQ(two.am, 1.0L);
    EXPECT_EQ(two.width, 3.0L);
    EXPECT_EQ(two.power, 1);
    EXPECT_TRUE(two.whole);
    EXPECT_FALSE(cauchy_envelope(2.5L).whole);
    const CauchyEnvelope& many = cauchy_envelope(100.0L);
    EXPECT_EQ(many.am, 99.0L);
    EXPECT_EQ(many.power, 0);  // beyond the product form
    EXPECT_TRUE(many.whole);
    EXPECT_LT(many.surely_below, 0.0);
    EXPECT_GT(many.surely_above, 1.5);
}

}  // namespace
}  // namespace sim
