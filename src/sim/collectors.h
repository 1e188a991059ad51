#pragma once

// The time-series collectors: one formats::OutputSeriesRecord per state. A stay in a
// state is spread over the collection intervals (cells) it covers, each cell receiving
// the share of its width that the stay occupied, so a cell of a run holds the average
// number of patients in the state during that interval.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <immintrin.h>

#include "formats/output_series.h"

namespace sim {

using formats::OutputSeriesRecord;
using formats::Real6;

/// What the collectors print when a span ends beyond cell 101.
inline constexpr std::string_view kCellOverflowMessage = "Error maximum cell number is exceeded";

void set_up_series(OutputSeriesRecord& series, Real6 interval_weeks, Real6 start_time);
/// Every cell 0, minimum 1e11; last_update_time 0.
void clear_series(OutputSeriesRecord& series);
/// The run values 0 and last_update_time 0, for the next run.
void reset_run_values(OutputSeriesRecord& series);

/// Adds weight x (the span from last_change_time to `clock`) to the cells it covers;
/// a time on a cell boundary belongs to the later cell. Returns false, adding nothing,
/// when the span ends beyond cell 101 (the caller prints kCellOverflowMessage). Shares of
/// cells outside 1..100 are not stored.
bool accumulate(OutputSeriesRecord& series, Real6 weight, Real6 clock);

/// A collector's cell width in the form the engine's hot path wants, worked out once.
/// Widths are whole weeks (the collection interval).
struct CellGrid {
    double width = 1.0;
    double inverse_width = 1.0;
    // 1 / width when the width is a power of two, so that multiplying by it is exactly
    // dividing by the width; 0 otherwise.
    long double exact_inverse = 1.0L;
};

inline CellGrid cell_grid(const OutputSeriesRecord& series) {
    const auto width = static_cast<double>(series.interval_weeks);
    int exponent = 0;
    const bool power_of_two = width > 0.0 && std::frexp(width, &exponent) == 0.5;
    return {width, 1.0 / width, power_of_two ? 1.0L / series.interval_weeks : 0.0L};
}

/// accumulate with the grid of the series already at hand.
bool accumulate(OutputSeriesRecord& series, Real6 weight, Real6 clock, const CellGrid& grid);

// ---- inline definitions: accumulate runs for every state a patient leaves ----

namespace collector_detail {

using formats::Float4;
using formats::kMaxIntervals;

// The cell of a time: the whole part of (time - start) / width, plus 1; 0 for times a
// cell or more before the start. Worked out in double, where a six-byte time (40
// significant bits against 53) and a whole width are exact, as the exact floor of the
// quotient corrected from a multiplication: for six-byte times that is the whole part of
// the extended quotient too, since no such quotient lies close enough below a whole
// number to round up to it.
inline int cell_of(long double time, long double start, const CellGrid& grid) {
    const auto offset = static_cast<double>(time - start);
    if (offset < 0.0) {
        return offset > -grid.width ? 1 : 0;  // the whole part of a quotient above -1 is 0
    }
    int whole = static_cast<int>(offset * grid.inverse_width);
    if ((whole + 1) * grid.width <= offset) {
        ++whole;
    } else if (whole * grid.width > offset) {
        --whole;
    }
    return whole + 1;
}

// A span of time as a share of the cell width.
inline long double share(long double span, long double width, const CellGrid& grid) {
    return grid.exact_inverse != 0.0L ? span * grid.exact_inverse : span / width;
}

// Adds a whole amount to each of `count` cells from `first`. Single precision sums, four at
// a time, round each cell as adding one by one would.
inline void add_to_each(Float4* first, int count, Float4 amount) {
    int i = 0;
    const __m128 amounts = _mm_set1_ps(amount);
    for (; i + 4 <= count; i += 4) {
        _mm_storeu_ps(first + i, _mm_add_ps(_mm_loadu_ps(first + i), amounts));
    }
    for (; i < count; ++i) {
        first[i] += amount;
    }
}

inline void add(OutputSeriesRecord& series, int cell, long double amount) {
    if (cell >= 1 && cell <= kMaxIntervals) {
        Float4& value = series.run_value[static_cast<std::size_t>(cell)];
        value = static_cast<Float4>(value + amount);
    }
}

}  // namespace collector_detail

inline bool accumulate(OutputSeriesRecord& series, Real6 weight, Real6 clock) {
    return accumulate(series, weight, clock, cell_grid(series));
}

[[gnu::always_inline]] inline bool accumulate(OutputSeriesRecord& series, Real6 weight, Real6 clock,
                                              const CellGrid& grid) {
    using namespace collector_detail;
    const long double width = series.interval_weeks;
    const long double start = series.start_time;
    const long double from = series.last_change_time;
    // The end beyond cell 101, that is (clock - start) / width >= 101; also refuses a NaN.
    if (!(clock - start < (kMaxIntervals + 1) * width)) {
        return false;
    }
    const int last = cell_of(clock, start, grid);
    const int first = std::min(cell_of(from, start, grid), last);
    if (first == last) {
        add(series, first, share(weight * (clock - from), width, grid));
    } else {
        add(series, first, share(weight * (start + width * first - from), width, grid));
        add(series, last, share(weight * (clock - (start + width * (last - 1))), width, grid));
        const int from_cell = std::max(first + 1, 1);
        const int to_cell = std::min(last, kMaxIntervals + 1);
        const auto whole = static_cast<Float4>(weight);
        if (whole == weight) {
            // A float plus a weight exact in float rounds the same in either precision.
            if (from_cell < to_cell) {
                add_to_each(&series.run_value[static_cast<std::size_t>(from_cell)],
                            to_cell - from_cell, whole);
            }
        } else {
            for (int cell = from_cell; cell < to_cell; ++cell) {
                add(series, cell, weight);
            }
        }
    }
    series.last_update_time = clock;
    series.last_change_time = clock;
    return true;
}

}  // namespace sim
