/*
 * Prepares a collector's record at three depths: set up with its interval and start, cleared with
 * its statistics, or emptied of run values alone.
 */
#include "sim/collectors.h"

namespace sim {

void set_up_series(OutputSeriesRecord& series, Real6 interval_weeks, Real6 start_time) {
    series.interval_weeks = interval_weeks;
    series.start_time = start_time;
    // clear_series leaves this field alone, so it is zeroed here.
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

}  // namespace sim
