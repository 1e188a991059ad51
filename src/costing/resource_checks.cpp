/*
 * Tests a resource table or an allocation record against the editors' limits and answers with
 * messages, leaving the record as it is. The checks go on after a fault, so one call covers all
 * the entries or states, in ascending order. first_problems then shortens such a list for display.
 */
#include "costing/resource_checks.h"

#include <fmt/format.h>

namespace costing {

namespace {

// Both ends pass. kMaxAmount has had the rounding of a stored value, so an entered 999.99 equals
// it instead of exceeding it.
bool is_amount(formats::Real6 value) {
    return value >= 0 && value <= kMaxAmount;
}

}  // namespace

Problems check_resource_table(const formats::ResourceTable& table) {
    Problems problems;
    // entries is indexed from 1, so the loop includes size() itself.
    for (int k = 1; k <= static_cast<int>(table.entries.size()); ++k) {
        const formats::ResourceEntry& entry = table.entries[k];
        if (entry.name.size() > kMaxResourceNameLength) {
            problems.push_back(
                fmt::format("resource {}: the name is longer than 30 characters", k));
        }
        if (!is_amount(entry.unit_cost)) {
            problems.push_back(fmt::format("resource {}: the unit cost must be 0..999.99", k));
        }
    }
    return problems;
}

int regime_percent_total(const formats::AllocationRecord& record, int state) {
    // An int, because a sum of byte percentages can pass 255.
    int total = 0;
    for (std::uint8_t percent : record.regime_percent[state]) {
        total += percent;
    }
    return total;
}

Problems check_allocation(const formats::AllocationRecord& record, formats::ModelKind model) {
    Problems problems;
    for (int s = 1; s <= formats::allocation_state_count(model); ++s) {
        for (const auto& amounts : record.monthly_amount[s]) {
            for (formats::Real6 amount : amounts) {
                if (!is_amount(amount)) {
                    problems.push_back(
                        fmt::format("state {}: every monthly amount must be 0..999.99", s));
                    // Leaves this kind of amount; the other kind is still checked, so a state can
                    // give the same line twice.
                    break;
                }
            }
        }
        for (const auto& regime : record.regime_includes[s]) {
            for (std::uint8_t included : regime) {
                if (included > 1) {
                    problems.push_back(
                        fmt::format("state {}: a drug is either in a regime (1) or not (0)", s));
                    break;
                }
            }
        }
        bool percents_in_range = true;
        for (std::uint8_t percent : record.regime_percent[s]) {
            percents_in_range = percents_in_range && percent <= 100;
        }
        const int total = regime_percent_total(record, s);
        // A state left at zeros fails here with a total of 0.
        if (!percents_in_range || total != 100) {
            problems.push_back(
                fmt::format("state {}: the regime percentages total {}, not 100", s, total));
        }
    }
    return problems;
}

Problems first_problems(Problems problems, std::size_t most) {
    // The count takes up one of the lines: 12 problems with most at 8 keep 7 and report 5 more.
    // With most at 0 the list comes back whole.
    if (most > 0 && problems.size() > most) {
        const std::size_t more = problems.size() - (most - 1);
        problems.resize(most - 1);
        problems.push_back(fmt::format("... and {} more", more));
    }
    return problems;
}

}  // namespace costing
