/*
 * Gives streams 1 to 32 their seeds and copies these into the working states, so reseeding
 * restarts every stream.
 */
#include "sim/random_streams.h"

namespace sim {

void RandomStreams::seed_streams(int seed_offset) {
    for (int i = 1; i <= kStreamCount; ++i) {
        seeds_[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(i) * 1000 +
                                               static_cast<std::uint64_t>(seed_offset);
    }
    states_ = seeds_;
}

}  // namespace sim
