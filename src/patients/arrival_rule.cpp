/*
 * Decides whether an arrival set-up can be used and words the first problem found. arrival_problem
 * picks the check that belongs to the chosen rule, then has percent_problem look at the categories
 * and the states. An empty optional means accepted at each level, so a result can be passed
 * straight up.
 */
#include "patients/arrival_rule.h"

#include <algorithm>

#include <fmt/format.h>

#include "formats/patient_record.h"

namespace patients {

namespace {

template <typename Percentages>
std::optional<std::string> percent_problem(const Percentages& percent, int count,
                                           const char* what) {
    int sum = 0;
    for (int k = 1; k <= count; ++k) {
        // The range is checked for each entry because the sum alone would accept 140 and -40. It
        // also keeps the running sum in pick_by_percent from falling.
        if (percent[k] < 0 || percent[k] > 100) {
            return fmt::format("{} percentage {} is {}, not in 0..100", what, k, percent[k]);
        }
        sum += percent[k];
    }
    if (sum != 100) {
        return fmt::format("the {} {} percentages do not add up to 100 (they add up to {})", count,
                           what, sum);
    }
    return std::nullopt;
}

std::optional<std::string> interval_problem(int weeks) {
    if (weeks < 1 || weeks > kMaxIntervalWeeks) {
        return fmt::format("the interval between new patients is {} weeks, not in 1..{}", weeks,
                           kMaxIntervalWeeks);
    }
    return std::nullopt;
}

std::optional<std::string> rate_problem(const ArrivalSetUp& set_up, int run_length_years) {
    const Real6 low = formats::to_real6(kMinYearlyRate);
    const Real6 high = formats::to_real6(kMaxYearlyRate);
    // Years after the run are not looked at, and the cap keeps the index inside the table when the
    // run is longer than 40 years.
    for (int year = 1; year <= std::min(run_length_years, kRateYears); ++year) {
        Real6 rate = set_up.yearly_arrival_rate[year];
        // Written as a negated range so that a NaN, which fails both comparisons, is refused as
        // well.
        if (!(rate >= low && rate <= high)) {
            return fmt::format("the arrival rate of year {} is {}, not in 0.01..99.99", year,
                               static_cast<double>(rate));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> arrival_problem(const ArrivalSetUp& set_up, formats::ModelKind model,
                                           int run_length_years) {
    std::optional<std::string> problem;
    switch (set_up.arrival_rule) {
        case ArrivalRule::none:
            return std::nullopt;
        case ArrivalRule::constant:
            problem = interval_problem(set_up.constant_interval_weeks);
            break;
        case ArrivalRule::poisson:
            problem = interval_problem(set_up.mean_interval_weeks);
            break;
        case ArrivalRule::time_dependent_poisson:
            problem = rate_problem(set_up, run_length_years);
            break;
    }
    // The rule's own parameter is reported ahead of the percentages when both are wrong.
    if (problem) {
        return problem;
    }
    if (auto category =
            percent_problem(set_up.category_percent, formats::kCategories, "category")) {
        return category;
    }
    // Only the states the model allows are added up; a percentage stored beyond them has no
    // effect.
    return percent_problem(set_up.state_percent, formats::max_arrival_state(model), "state");
}

}  // namespace patients
