#pragma once

// One number for everything a simulation computes: FNV-1a over the bytes of every mean,
// standard deviation, minimum and maximum of its series and of its covariances. The engine's
// test and its benchmark compare it with recorded values, so a change that moves any result
// by a single bit shows.

#include <cstdint>

#include "sim/simulation.h"

namespace testsupport {

inline std::uint64_t results_fingerprint(const sim::Simulation& simulation) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](const auto& values) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&values);
        for (std::size_t i = 0; i < sizeof values; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    for (const formats::OutputSeriesRecord& series : simulation.series()) {
        add(series.mean.values);
        add(series.std_dev.values);
        add(series.minimum.values);
        add(series.maximum.values);
    }
    add(simulation.covariances().slots);
    return hash;
}

}  // namespace testsupport
