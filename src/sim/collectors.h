#pragma once

// The time-series collectors: one formats::OutputSeriesRecord per state. A stay in a
// state is spread over the collection intervals (cells) it covers, each cell receiving
// the share of its width that the stay occupied, so a cell of a run holds the average
// number of patients in the state during that interval.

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

}  // namespace sim
