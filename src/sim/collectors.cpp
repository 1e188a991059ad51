#include "sim/collectors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sim {

namespace {

using formats::Float4;
using formats::kMaxIntervals;

// (time - start) / width, taken in double: it converts to int without the slow x87
// control-word switch, and for six-byte times (40 significant bits against double's 53) a
// quotient just below a whole number stays below it, so the cells are those extended
// precision gives.
double quotient(long double time, long double start, long double width) {
    return static_cast<double>(time - start) / static_cast<double>(width);
}

// The whole part of a quotient plus 1: the cell a time falls in; 0 for times a cell or
// more before the start, so that the conversion is always safe.
int cell_of(double quotient) {
    return quotient > -1.0 ? static_cast<int>(quotient) + 1 : 0;
}

void add(OutputSeriesRecord& series, int cell, long double amount) {
    if (cell >= 1 && cell <= kMaxIntervals) {
        Float4& value = series.run_value[static_cast<std::size_t>(cell)];
        value = static_cast<Float4>(value + amount);
    }
}

}  // namespace

void set_up_series(OutputSeriesRecord& series, Real6 interval_weeks, Real6 start_time) {
    series.interval_weeks = interval_weeks;
    series.start_time = start_time;
    series.last_change_time = 0.0L;
    clear_series(series);
}

void clear_series(OutputSeriesRecord& series) {
    series.last_update_time = 0.0L;
    series.run_value = {};
    series.maximum = {};
    series.mean = {};
    series.std_dev = {};
    series.minimum = formats::IntervalValues::filled(formats::kMinimumStart);
}

void reset_run_values(OutputSeriesRecord& series) {
    series.run_value = {};
    series.last_update_time = 0.0L;
}

bool accumulate(OutputSeriesRecord& series, Real6 weight, Real6 clock) {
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
