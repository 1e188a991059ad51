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

// ---- inline definitions: accumulate runs for every state a patient leaves ----

namespace collector_detail {

using formats::Float4;
using formats::kMaxIntervals;

// (time - start) / width, taken in double: it converts to int without the slow x87
// control-word switch, and for six-byte times (40 significant bits against double's 53) a
// quotient just below a whole number stays below it, so the cells are those extended
// precision gives.
inline double quotient(long double time, long double start, long double width) {
    return static_cast<double>(time - start) / static_cast<double>(width);
}

// The whole part of a quotient plus 1: the cell a time falls in; 0 for times a cell or
// more before the start, so that the conversion is always safe.
inline int cell_of(double quotient) {
    return quotient > -1.0 ? static_cast<int>(quotient) + 1 : 0;
}

inline void add(OutputSeriesRecord& series, int cell, long double amount) {
    if (cell >= 1 && cell <= kMaxIntervals) {
        Float4& value = series.run_value[static_cast<std::size_t>(cell)];
        value = static_cast<Float4>(value + amount);
    }
}

}  // namespace collector_detail

inline bool accumulate(OutputSeriesRecord& series, Real6 weight, Real6 clock) {
    using namespace collector_detail;
    const long double width = series.interval_weeks;
    const long double start = series.start_time;
    const long double from = series.last_change_time;
    const double end_quotient = quotient(clock, start, width);
    if (!(end_quotient < kMaxIntervals + 1)) {  // ends beyond cell 101; also refuses a NaN
        return false;
    }
    const int last = cell_of(end_quotient);
    const int first = std::min(cell_of(quotient(from, start, width)), last);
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
