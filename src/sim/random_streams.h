#pragma once

#include <array>
#include <cstdint>

#include "formats/real6.h"
#include "sim/real6_rounding.h"

namespace sim {

using formats::Real6;

inline constexpr int kStreamCount = 32;

/// The streams the engine draws from, by purpose. The others are seeded but unused.
inline constexpr int kDurationStream = 1;    // uniform durations between a minimum and a maximum
inline constexpr int kPathStream = 2;        // path choices by percentage
inline constexpr int kTransitionStream = 3;  // transition times and negative exponentials
inline constexpr int kArrivalStream = 5;     // new-patient arrival times

/// One multiplicative congruential generator (a = 742938285, m = 2^31 - 1) with 32
/// streams. Seeded once when constructed; nothing resets it afterwards, so later runs
/// and simulations go on from where the previous one stopped.
class RandomStreams {
  public:
    static constexpr std::uint64_t kMultiplier = 742938285;
    static constexpr std::uint64_t kModulus = 2147483647;

    /// The offset of the seeding rule at start-up; a batch run may choose another.
    static constexpr int kDefaultSeedOffset = 7;
    static constexpr int kMinSeedOffset = 1;
    static constexpr int kMaxSeedOffset = 999;

    explicit RandomStreams(int seed_offset = kDefaultSeedOffset) { seed_streams(seed_offset); }

    /// Stream i starts at i x 1000 + seed_offset, for an offset in kMinSeedOffset ..
    /// kMaxSeedOffset (the commands refuse others): no stream starts at 0, the one state
    /// the generator never leaves, so no state is ever 0.
    void seed_streams(int seed_offset = kDefaultSeedOffset);

    /// The next number of the stream over the modulus, rounded to Real6: strictly
    /// between 0 and 1.
    /// The quotient is worked out in double, as the state times 1 / m: within 1.5 units in
    /// the last place of the exact quotient, which the tie test's margin of two units
    /// allows for. Only a quotient close to a tie of six-byte reals is divided in extended
    /// precision.
    Real6 uniform_01(int stream) { return uniform_01_as_double(stream); }

    /// uniform_01 held in double (exact: a six-byte real has 40 significant bits), for
    /// callers that work in double. A state is never 0 (the seeds are not, and m is prime),
    /// so the quotient in double lies between 1 / m and 1 - 1 / m, within the range of the
    /// plain tie test, and the number, rounded, within [2^-31, 1 - 2^-31].
    double uniform_01_as_double(int stream) {
        constexpr double kInverseModulus = 1.0 / static_cast<double>(kModulus);
        const std::uint64_t x = next_state(stream);
        double u;
        if (round_in_range_clear_of_tie(static_cast<double>(x) * kInverseModulus, u)) {
            return u;
        }
        return static_cast<double>(
            round_real6(static_cast<long double>(x) / static_cast<long double>(kModulus)));
    }

    /// Advances the stream and returns its new state (the number uniform_01 divides).
    std::uint64_t next_state(int stream) {
        std::uint64_t& x = states_[static_cast<std::size_t>(stream)];
        x = mod_2_31_minus_1(kMultiplier * x);
        return x;
    }

    /// The working state of a stream, a whole number in 1 .. 2^31 - 2.
    std::uint64_t state(int stream) const { return states_[static_cast<std::size_t>(stream)]; }

    /// p mod (2^31 - 1) for p < 2^62, without a division: 2^31 = 1 (mod 2^31 - 1), so the
    /// bits above 31 fold onto the low ones.
    static constexpr std::uint64_t mod_2_31_minus_1(std::uint64_t p) {
        std::uint64_t r = (p & kModulus) + (p >> 31);
        return r >= kModulus ? r - kModulus : r;
    }

  private:
    // Indexed 1..32; entry 0 is unused.
    std::array<std::uint64_t, kStreamCount + 1> seeds_{};
    std::array<std::uint64_t, kStreamCount + 1> states_{};
};

}  // namespace sim
