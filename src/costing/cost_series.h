#pragma once

// The costing: from the patient series of a saved output, its covariances, a resource
// list and an allocation, the 44 + S series of a cost output, in the order of their
// positions (formats/cost_output.h). Every value is an amount per week averaged over the
// interval, as the patient series hold time-averaged numbers of patients.

#include <cstdint>
#include <span>
#include <vector>

#include "formats/allocation_record.h"
#include "formats/covariance.h"
#include "formats/model_kind.h"
#include "formats/output_series.h"
#include "formats/real6.h"
#include "formats/resource_table.h"

namespace costing {

/// A costing goes ahead only when the folder's file system has more free bytes than this,
/// room for the cost output and its link file.
inline constexpr std::uintmax_t kCostOutputSpaceNeeded = 160000;

struct CostingInputs {
    formats::ModelKind model = formats::ModelKind::none;
    /// The patient series of the output, series 1 first; the S living ones are costed.
    std::span<const formats::OutputSeriesRecord> patient_series;
    const formats::CovarianceRecord& covariances;
    const formats::ResourceTable& resources;
    const formats::AllocationRecord& allocation;
    /// The run length the cost series record as their last update.
    int run_length_weeks = 0;
};

/// The standard deviation in interval `interval` of the sum over the living states s of
/// weights[s-1] times series s, from the series' deviations and their covariances:
/// the root of V = sum (w_s sd_s)^2 + sum over s < t of 2 w_s w_t cov(s, t), with V
/// accumulated in six-byte reals, and 0 when V is not positive.
formats::Float4 weighted_sd(std::span<const formats::Real6> weights,
                            std::span<const formats::OutputSeriesRecord> patient_series,
                            const formats::CovarianceRecord& covariances, int interval);

/// The 40 + S series computed from the patients: 30 resource cost series, S state cost
/// series and 10 hours series.
std::vector<formats::OutputSeriesRecord> resource_state_and_hours_series(
    const CostingInputs& inputs);

/// The four category totals (personnel, facilities, drugs, all) of the 30 resource cost
/// series: element-wise sums of every array in single precision, so the deviation of a
/// total is the sum of the deviations.
std::vector<formats::OutputSeriesRecord> category_totals(
    std::span<const formats::OutputSeriesRecord> resource_cost_series, int run_length_weeks);

/// All 44 + S series: resource_state_and_hours_series, then their category totals.
std::vector<formats::OutputSeriesRecord> cost_series(const CostingInputs& inputs);

}  // namespace costing
