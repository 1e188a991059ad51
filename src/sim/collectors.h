#pragma once

// The time-series collectors: one formats::OutputSeriesRecord per state. A stay in a
// state is spread over the collection intervals (cells) it covers, each cell receiving
// the share of its width that the stay occupied, so a cell of a run holds the average
// number of patients in the state during that interval.

#include <algorithm>
#include <cstdint>
#include <string_view>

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
};

inline CellGrid cell_grid(const OutputSeriesRecord& series) {
    const auto width = static_cast<double>(series.interval_weeks);
    return {width, 1.0 / width};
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
        add(series, first, weight * (clock - from) / width);
    } else {
        add(series, first, weight * (start + width * first - from) / width);
        add(series, last, weight * (clock - (start + width * (last - 1))) / width);
        const int from_cell = std::max(first + 1, 1);
        const int to_cell = std::min(last, kMaxIntervals + 1);
        const auto whole = static_cast<Float4>(weight);
        if (whole == weight) {
            // A float plus a weight exact in float rounds the same in either precision.
            for (int cell = from_cell; cell < to_cell; ++cell) {
                series.run_value[static_cast<std::size_t>(cell)] += whole;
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
