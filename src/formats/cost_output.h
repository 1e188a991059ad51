#pragma once

// The record positions (counted from 0) of a cost output (".CR" + model digit): the N
// patient series, then 44 + S cost series, where N and S are the model's series and
// allocation states:
//   N + e - 1          resource cost series of resource entry e (1..30)
//   N + 30 + s - 1     state cost series of allocation state s (1..S)
//   N + 30 + S + k - 1 hours series of personnel k (1..10)
//   N + 40 + S ..      the totals of personnel, facilities, drugs and all resources

#include <cstddef>

#include "formats/model_kind.h"

namespace formats {

enum class CostTotal { personnel = 0, facilities = 1, drugs = 2, all = 3 };

inline constexpr int kCostSeriesBeyondStates = 44;

/// N + 44 + S: 49 (Simple), 57 (WHO), 69 (CDC).
constexpr std::size_t cost_output_record_count(ModelKind model) {
    return static_cast<std::size_t>(series_count(model) + kCostSeriesBeyondStates +
                                    allocation_state_count(model));
}

constexpr std::size_t resource_cost_position(ModelKind model, int entry) {
    return static_cast<std::size_t>(series_count(model) + entry - 1);
}

constexpr std::size_t state_cost_position(ModelKind model, int state) {
    return static_cast<std::size_t>(series_count(model) + 30 + state - 1);
}

constexpr std::size_t hours_position(ModelKind model, int personnel) {
    return static_cast<std::size_t>(series_count(model) + 30 + allocation_state_count(model) +
                                    personnel - 1);
}

constexpr std::size_t cost_total_position(ModelKind model, CostTotal total) {
    return static_cast<std::size_t>(series_count(model) + 40 + allocation_state_count(model) +
                                    static_cast<int>(total));
}

}  // namespace formats
