/*
 * Turns patient series into cost and hours series by weighting each state's patients and adding
 * over the states. cost_series first gets the resource costs, the state costs and the personnel
 * hours, in that order, then appends four totals summed from the resource costs. The totals find
 * their resources by position, so the resource block must stay at the front. States, resources and
 * intervals count from 1, while the vectors that hold them start at 0.
 */
#include "costing/cost_series.h"

#include <cmath>

#include "costing/weekly_use.h"

namespace costing {

namespace {

using formats::Float4;
using formats::OutputSeriesRecord;
using formats::Real6;

/// A cost series before anything is added to it: every array 0, the run length as its
/// last update and the whole weeks of the patients' interval.
OutputSeriesRecord blank_series(const CostingInputs& inputs) {
    OutputSeriesRecord record;
    record.minimum = {};
    record.last_update_time = inputs.run_length_weeks;
    // The fraction is dropped, so an interval of 4.9 weeks is recorded as 4. At least one patient
    // series must be present.
    record.interval_weeks = std::trunc(inputs.patient_series[0].interval_weeks);
    return record;
}

/// Adds weight times series s to mean, maximum and minimum of every interval, then forms
/// the deviations from the weights of all states.
OutputSeriesRecord weighted_series(const CostingInputs& inputs, std::span<const Real6> weights) {
    OutputSeriesRecord record = blank_series(inputs);
    for (std::size_t s = 0; s < weights.size(); ++s) {
        const Real6 c = weights[s];
        const OutputSeriesRecord& patients = inputs.patient_series[s];
        for (int j = 1; j <= formats::kMaxIntervals; ++j) {
            // The sum is cast back to Float4 after each state, so adding the states in another
            // order could change the last digits.
            record.mean[j] = static_cast<Float4>(record.mean[j] + c * patients.mean[j]);
            record.maximum[j] = static_cast<Float4>(record.maximum[j] + c * patients.maximum[j]);
            record.minimum[j] = static_cast<Float4>(record.minimum[j] + c * patients.minimum[j]);
        }
    }
    for (int j = 1; j <= formats::kMaxIntervals; ++j) {
        // Deviations of states that vary together cannot simply be added, so they are formed
        // afresh from the variances and covariances.
        record.std_dev[j] = weighted_sd(weights, inputs.patient_series, inputs.covariances, j);
    }
    return record;
}

OutputSeriesRecord state_cost_series(const CostingInputs& inputs, int state) {
    // With a single state the deviation scales like the mean and needs no covariance: a weekly
    // cost of 50 turns mean 3 and deviation 2 into 150 and 100.
    const Float4 w = state_weekly_cost(inputs.allocation, inputs.resources, state);
    const OutputSeriesRecord& patients = inputs.patient_series[static_cast<std::size_t>(state - 1)];
    OutputSeriesRecord record = blank_series(inputs);
    for (int j = 1; j <= formats::kMaxIntervals; ++j) {
        record.mean[j] = w * patients.mean[j];
        record.maximum[j] = w * patients.maximum[j];
        record.minimum[j] = w * patients.minimum[j];
        record.std_dev[j] = w * patients.std_dev[j];
    }
    return record;
}

void add_into(formats::IntervalValues& total, const formats::IntervalValues& values) {
    for (int j = 1; j <= formats::kMaxIntervals; ++j) {
        total[j] = total[j] + values[j];
    }
}

// Run length and interval weeks are left alone, as they describe the run and do not add up.
// Deviations are added directly, so parts of 3 and 4 give 7.
void add_into(OutputSeriesRecord& total, const OutputSeriesRecord& series) {
    add_into(total.run_value, series.run_value);
    add_into(total.minimum, series.minimum);
    add_into(total.maximum, series.maximum);
    add_into(total.mean, series.mean);
    add_into(total.std_dev, series.std_dev);
}

}  // namespace

// Takes the square root of the variance of a weighted sum. Weights 2 and 1, deviations 3 and 4 and
// covariance 5 give 36 + 16 + 20 = 72, and so about 8.49.
Float4 weighted_sd(std::span<const Real6> weights,
                   std::span<const OutputSeriesRecord> patient_series,
                   const formats::CovarianceRecord& covariances, int interval) {
    const int states = static_cast<int>(weights.size());
    Real6 v = 0;
    for (int s = 1; s <= states; ++s) {
        const long double deviation =
            weights[static_cast<std::size_t>(s - 1)] *
            patient_series[static_cast<std::size_t>(s - 1)].std_dev[interval];
        v = formats::to_real6(v + deviation * deviation);
    }
    // Each pair is visited once with s below t, which is why its covariance counts twice.
    for (int s = 1; s < states; ++s) {
        for (int t = s + 1; t <= states; ++t) {
            const long double cov = covariances.slots[interval][formats::pair_slot(s, t, states)];
            v = formats::to_real6(v + 2 * weights[static_cast<std::size_t>(s - 1)] *
                                          weights[static_cast<std::size_t>(t - 1)] * cov);
        }
    }
    // Negative covariances or rounding can bring v to 0 or below, where a square root would give 0
    // or not a number.
    return v > 0 ? static_cast<Float4>(std::sqrt(v)) : 0.0f;
}

std::vector<OutputSeriesRecord> resource_state_and_hours_series(const CostingInputs& inputs) {
    const int states = formats::allocation_state_count(inputs.model);
    // Shared by both weighted loops below; each pass overwrites every state's weight before using
    // it.
    std::vector<Real6> weights(static_cast<std::size_t>(states));
    std::vector<OutputSeriesRecord> series;
    series.reserve(static_cast<std::size_t>(40 + states));

    for (int e = 1; e <= kResources; ++e) {
        for (int s = 1; s <= states; ++s) {
            weights[static_cast<std::size_t>(s - 1)] =
                weekly_unit_cost(inputs.allocation, inputs.resources, s, e);
        }
        series.push_back(weighted_series(inputs, weights));
    }
    for (int s = 1; s <= states; ++s) {
        series.push_back(state_cost_series(inputs, s));
    }
    for (int k = 1; k <= kPersonnel; ++k) {
        for (int s = 1; s <= states; ++s) {
            weights[static_cast<std::size_t>(s - 1)] = weekly_hours(inputs.allocation, s, k);
        }
        series.push_back(weighted_series(inputs, weights));
    }
    return series;
}

// Expects the resource series in category order, kResourcesPerCategory to each of three
// categories, and at least one series to copy the interval from. The fourth result is the sum over
// all three.
std::vector<OutputSeriesRecord> category_totals(
    std::span<const OutputSeriesRecord> resource_cost_series, int run_length_weeks) {
    OutputSeriesRecord blank;
    blank.minimum = {};
    blank.last_update_time = run_length_weeks;
    blank.interval_weeks = resource_cost_series[0].interval_weeks;
    std::vector<OutputSeriesRecord> totals(4, blank);
    for (int category = 0; category < 3; ++category) {
        for (int r = 0; r < formats::kResourcesPerCategory; ++r) {
            add_into(totals[static_cast<std::size_t>(category)],
                     resource_cost_series[static_cast<std::size_t>(
                         category * formats::kResourcesPerCategory + r)]);
        }
        // Must follow the inner loop, when the category's own total is complete.
        add_into(totals[3], totals[static_cast<std::size_t>(category)]);
    }
    return totals;
}

std::vector<OutputSeriesRecord> cost_series(const CostingInputs& inputs) {
    std::vector<OutputSeriesRecord> series = resource_state_and_hours_series(inputs);
    // The totals are held in their own vector because the insert below may move the storage that
    // the span looks into.
    const std::vector<OutputSeriesRecord> totals = category_totals(
        std::span(series).first(static_cast<std::size_t>(kResources)), inputs.run_length_weeks);
    series.insert(series.end(), totals.begin(), totals.end());
    return series;
}

}  // namespace costing
