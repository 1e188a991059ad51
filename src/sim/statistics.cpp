/*
 * Accumulates per-interval statistics over repeated simulation runs without keeping the individual
 * runs. fold_run adds each run's values to sums held in the output records themselves, and on the
 * last run turns those sums into means and deviations in place. finish_covariances must come after
 * that, since it reads the finished means, and it must run only once. Sums and extremes need their
 * starting values before run 1, as nothing here resets them.
 */
#include "sim/statistics.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

using formats::Float4;
using formats::kMaxIntervals;

// The folding is done in Float4 arithmetic throughout, not only stored in it: squares and
// products rounded the same way on both sides of a subtraction cancel exactly, so one run
// gives a standard deviation and covariances of exactly 0.

}  // namespace

void fold_run(std::span<formats::OutputSeriesRecord> series, formats::CovarianceRecord& covariances,
              int living_series, int current_run, int number_of_runs, int filled_cells) {
    const bool last_run = current_run == number_of_runs;
    const Float4 n = static_cast<Float4>(number_of_runs);
    const auto cells = static_cast<std::size_t>(
        current_run == 1 ? kMaxIntervals : std::clamp(filled_cells, 0, kMaxIntervals));
    for (formats::OutputSeriesRecord& s : series) {
        for (std::size_t k = 1; k <= cells; ++k) {
            const Float4 x = s.run_value[k];
            s.mean[k] += x;
            if (x > s.maximum[k]) {
                s.maximum[k] = x;
            }
            if (x < s.minimum[k]) {
                s.minimum[k] = x;
            }
            s.std_dev[k] += x * x;
            if (last_run) {
                // Still the running sum here, so the deviation has to be worked out before mean[k]
                // is overwritten. Runs of 2 and 4 give sum 6 and squares 20: v = 20 - 36 / 2 = 2,
                // deviation sqrt(2 / 2) = 1, mean 3.
                const Float4 mean = s.mean[k];
                Float4 v = s.std_dev[k] - mean * mean / n;
                if (v < 0.0f) {
                    v = 0.0f;
                }
                s.std_dev[k] = std::sqrt(v / n);
                s.mean[k] = mean / n;
            }
        }
    }
    for (std::size_t k = 1; k <= cells; ++k) {
        auto& block = covariances.slots[k];
        // Pairs take consecutive slots from 1: three living series give (1,2), (1,3), (2,3) in
        // slots 1, 2, 3. finish_covariances must walk them in the same order.
        std::size_t slot = 1;
        for (int a = 1; a < living_series; ++a) {
            const Float4 xa = series[static_cast<std::size_t>(a - 1)].run_value[k];
            for (int b = a + 1; b <= living_series; ++b, ++slot) {
                block[slot] += xa * series[static_cast<std::size_t>(b - 1)].run_value[k];
            }
        }
    }
}

void finish_covariances(std::span<const formats::OutputSeriesRecord> series,
                        formats::CovarianceRecord& covariances, int living_series,
                        int number_of_runs) {
    const Float4 n = static_cast<Float4>(number_of_runs);
    for (std::size_t k = 1; k <= kMaxIntervals; ++k) {
        auto& block = covariances.slots[k];
        std::size_t slot = 1;
        for (int a = 1; a < living_series; ++a) {
            const Float4 ma = series[static_cast<std::size_t>(a - 1)].mean[k];
            for (int b = a + 1; b <= living_series; ++b, ++slot) {
                block[slot] -= n * ma * series[static_cast<std::size_t>(b - 1)].mean[k];
            }
        }
        for (Float4& value : block) {
            value /= n;
        }
    }
}

}  // namespace sim
