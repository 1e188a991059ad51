#include "sim/random_streams.h"

namespace sim {

void RandomStreams::seed_streams() {
    for (int i = 1; i <= kStreamCount; ++i) {
        seeds_[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(i) * 1000 + 7;
    }
    states_ = seeds_;
}

}  // namespace sim
