#pragma once

// The checks of the resource list and allocation editors, as pure functions of the
// records, so that the screens and the demo workspace hold data to the same rules. Each
// returns one line per fault; an empty list means the editor would save the record.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/allocation_record.h"
#include "formats/model_kind.h"
#include "formats/real6.h"
#include "formats/resource_table.h"

namespace costing {

using Problems = std::vector<std::string>;

inline constexpr std::size_t kMaxResourceNameLength = 30;
/// The largest cost or monthly amount the "###.##" fields take, as stored.
inline const formats::Real6 kMaxAmount = formats::to_real6(999.99L);

/// Every name fits its 30 characters and every unit cost is 0..999.99.
Problems check_resource_table(const formats::ResourceTable& table);

/// The four regime percentages of allocation state `state` (1..12).
int regime_percent_total(const formats::AllocationRecord& record, int state);

/// For every allocation state of `model`: amounts 0..999.99, inclusions 0 or 1,
/// percentages 0..100 that total exactly 100 (every state's drug screen confirmed).
Problems check_allocation(const formats::AllocationRecord& record, formats::ModelKind model);

/// At most `most` of the problems, the last line then saying how many more there are, so
/// that the refusal of a loaded file stays readable in a window or on one line.
Problems first_problems(Problems problems, std::size_t most = 8);

}  // namespace costing
