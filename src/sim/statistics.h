#pragma once

// Statistics over runs, in Float4 as the output files hold them: during the runs a
// series' `mean` holds the running sum and `std_dev` the running sum of squares; the
// covariance record holds the running sums of pair products of the living series.

#include <span>

#include "formats/covariance.h"
#include "formats/output_series.h"

namespace sim {

/// Folds the run just ended into the sums, extremes and pair products. When it is the
/// last run the sums become means and population standard deviations (floored at 0).
/// `living_series` is N - 1: the series paired for covariances. `filled_cells` is the
/// last cell a run can put anything in (the cell of the run length): the cells after it
/// hold 0 in every run, so after the first run nothing there changes and only the first
/// run folds them.
void fold_run(std::span<formats::OutputSeriesRecord> series, formats::CovarianceRecord& covariances,
              int living_series, int current_run, int number_of_runs,
              int filled_cells = formats::kMaxIntervals);

/// After the last run: every used slot becomes (sum of products - n x mean_a x mean_b) / n,
/// and every slot of every interval is divided by n.
void finish_covariances(std::span<const formats::OutputSeriesRecord> series,
                        formats::CovarianceRecord& covariances, int living_series,
                        int number_of_runs);

}  // namespace sim
