#include "sim/collectors.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

using formats::Float4;
using formats::kMaxIntervals;

// The cell a time falls in, 1-based, before any bound is applied; a time before the
// start of cell 1 gives 0 or less, kept at 0 so that it converts to an int safely.
long double cell_of(long double time, long double start, long double width) {
    long double cell = std::trunc((time - start) / width) + 1.0L;
    return cell > 0.0L ? cell : 0.0L;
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
    const long double end_cell = cell_of(clock, start, width);
    if (!(end_cell <= kMaxIntervals + 1)) {  // also refuses a NaN
        return false;
    }
    const int last = static_cast<int>(end_cell);
    const int first = static_cast<int>(std::min(cell_of(from, start, width), end_cell));
    if (first == last) {
        add(series, first, weight * (clock - from) / width);
    } else {
        add(series, first, weight * (start + width * first - from) / width);
        add(series, last, weight * (clock - (start + width * (last - 1))) / width);
        for (int cell = std::max(first + 1, 1); cell < std::min(last, kMaxIntervals + 1); ++cell) {
            add(series, cell, weight);
        }
    }
    series.last_update_time = clock;
    series.last_change_time = clock;
    return true;
}

}  // namespace sim
