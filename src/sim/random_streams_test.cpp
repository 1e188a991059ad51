#include "sim/random_streams.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace sim {
namespace {

// The extended quotient rounded at the bit level, as the six-byte numbers were first drawn.
Real6 extended_uniform(std::uint64_t state) {
    return formats::to_real6(static_cast<long double>(state) /
                             static_cast<long double>(RandomStreams::kModulus));
}

TEST(RandomStreams, UniformNumbersAreTheRoundedExtendedQuotients) {
    // A long run of a stream, which reaches quotients beside the ties that only the
    // extended quotient decides.
    RandomStreams streams;
    int near_ties = 0;
    for (int i = 0; i < 4'000'000; ++i) {
        const Real6 u = streams.uniform_01(kTransitionStream);
        const std::uint64_t x = streams.state(kTransitionStream);
        ASSERT_EQ(u, extended_uniform(x)) << "state " << x;
        double ignored;
        near_ties += round_double_clear_of_tie(
                         static_cast<double>(x) * (1.0 / RandomStreams::kModulus), ignored)
                         ? 0
                         : 1;
    }
    EXPECT_GT(near_ties, 0);
}

// The uniform numbers lie strictly between 0 and 1 only while no state is 0 (from 0 the
// generator never moves): so for every offset allowed, no stream may start there.
TEST(RandomStreams, NoAllowedSeedStartsAStreamAtZero) {
    for (int offset = RandomStreams::kMinSeedOffset; offset <= RandomStreams::kMaxSeedOffset;
         ++offset) {
        const RandomStreams streams(offset);
        for (int stream = 1; stream <= kStreamCount; ++stream) {
            const std::uint64_t x = streams.state(stream);
            ASSERT_TRUE(x > 0 && x < RandomStreams::kModulus) << offset << " " << stream;
        }
    }
}

}  // namespace
}  // namespace sim
