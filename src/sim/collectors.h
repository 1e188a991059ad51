#pragma once

// The time-series collectors: one formats::OutputSeriesRecord per state. A stay in a
// state is spread over the collection intervals (cells) it covers, each cell receiving
// the share of its width that the stay occupied, so a cell of a run holds the average
// number of patients in the state during that interval.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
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
    // inverse_width a little too large, by 2^-50 of itself: see truncated_cell.
    double nudged_inverse = 1.0 + 0x1p-50;
    // 1 / width when the width is a power of two, so that multiplying by it is exactly
    // dividing by the width; 0 otherwise.
    long double exact_inverse = 1.0L;
    // Cells start at 0 and are whole weeks wide: every cell boundary, like every six-byte
    // time, is exact in double.
    bool whole_cells = false;
    // A little short of the end of cell 100 on whole cells, NaN otherwise: accumulate_stay
    // takes the stays that end before it. By 2^-45 of it, so that the cell of any double
    // before it is at most 100, and of every six-byte time before the end of cell 100 too.
    double stay_limit = std::numeric_limits<double>::quiet_NaN();
};

inline CellGrid cell_grid(const OutputSeriesRecord& series) {
    const auto width = static_cast<double>(series.interval_weeks);
    int exponent = 0;
    const bool power_of_two = width > 0.0 && std::frexp(width, &exponent) == 0.5;
    const bool whole_cells = series.start_time == 0.0L && width >= 1.0 && width <= 0x1p20 &&
                             width == std::trunc(width);
    return {width,
            1.0 / width,
            1.0 / width * (1.0 + 0x1p-50),
            power_of_two ? 1.0L / series.interval_weeks : 0.0L,
            whole_cells,
            whole_cells ? formats::kMaxIntervals * width * (1.0 - 0x1p-45)
                        : std::numeric_limits<double>::quiet_NaN()};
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
inline int cell_of_offset(double offset, const CellGrid& grid) {
    if (offset < 0.0) {
        return offset > -grid.width ? 1 : 0;  // the whole part of a quotient above -1 is 0
    }
    const double quotient = offset * grid.inverse_width;
    if (!(quotient < 0x1p30)) {
        return std::numeric_limits<int>::max();  // far past cell 101, or NaN
    }
    int whole = static_cast<int>(quotient);
    if ((whole + 1) * grid.width <= offset) {
        ++whole;
    } else if (whole * grid.width > offset) {
        --whole;
    }
    return whole + 1;
}

// cell_of_offset of a six-byte time on whole cells, from one multiplication truncated by
// the processor. The product with the nudged inverse lies above the quotient by 2^-50 to
// 2^-49 of it, never below, so a time on a boundary gets its own cell; and a six-byte time
// short of a boundary is short of it by at least 2^-40 of the quotient, which no such
// excess makes up. A time less than a cell before the start truncates to 0, cell 1. For a
// time of any sign and size: INT_MIN + 1 for a product outside int's range or NaN.
inline int truncated_cell(double time, const CellGrid& grid) {
    return _mm_cvttsd_si32(_mm_set_sd(time * grid.nudged_inverse)) + 1;
}

inline int cell_of(long double time, long double start, const CellGrid& grid) {
    return cell_of_offset(static_cast<double>(time - start), grid);
}

// A span of time as a share of the cell width.
inline long double share(long double span, long double width, const CellGrid& grid) {
    return grid.exact_inverse != 0.0L ? span * grid.exact_inverse : span / width;
}

// Adds a whole amount to each of `count` cells from `first`. Single precision sums, four at
// a time, round each cell as adding one by one would.
inline void add_to_each(Float4* first, int count, Float4 amount) {
    const __m128 amounts = _mm_set1_ps(amount);
    for (; count >= 4; count -= 4, first += 4) {
        _mm_storeu_ps(first, _mm_add_ps(_mm_loadu_ps(first), amounts));
    }
    for (; count > 0; --count, ++first) {
        *first += amount;
    }
}

// Adds 1 to each of the `count` cells (0..8) from `first`, without a branch on the count:
// the eight cells from `first` get 1 or -0, and adding -0 leaves every float as it is
// when rounding to nearest (a signalling NaN aside, which no sum makes). The eight must
// all be cells of the record.
inline void add_up_to_eight_ones(Float4* first, int count) {
    alignas(16) static constexpr Float4 kOnesThenNothing[16] = {
        1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,
        -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f};
    const Float4* ones = kOnesThenNothing + (8 - count);  // lane i: 1 when i < count
    _mm_storeu_ps(first, _mm_add_ps(_mm_loadu_ps(first), _mm_loadu_ps(ones)));
    _mm_storeu_ps(first + 4, _mm_add_ps(_mm_loadu_ps(first + 4), _mm_loadu_ps(ones + 4)));
}

// Adds 1 to each of `count` cells from `cell`: eight at a time, the last eight up to the
// count alone where they are all cells of the record, so that the count takes few branches.
inline void add_ones(OutputSeriesRecord& series, int cell, int count) {
    for (; count > 8; cell += 8, count -= 8) {
        add_up_to_eight_ones(&series.run_value[static_cast<std::size_t>(cell)], 8);
    }
    if (cell + 7 <= kMaxIntervals) {
        add_up_to_eight_ones(&series.run_value[static_cast<std::size_t>(cell)], count);
    } else {
        add_to_each(&series.run_value[static_cast<std::size_t>(cell)], count, 1.0f);
    }
}

inline void add(OutputSeriesRecord& series, int cell, long double amount) {
    if (cell >= 1 && cell <= kMaxIntervals) {
        Float4& value = series.run_value[static_cast<std::size_t>(cell)];
        value = static_cast<Float4>(value + amount);
    }
}

// value + amount rounded to Float4 as the extended sum of the extended share rounds, given
// the share in double: `amount` is within 2^-51 of the extended share (a difference of
// two exact times rounded once, then divided by the width, or multiplied by its rounded
// inverse: at most three roundings of 2^-53), so with value >= 0 the double sum is within
// 8 units in its last place of the exact extended sum. Returns false, changing nothing,
// when the sum lies within 16 such units of halfway between two floats: then only the
// extended sum can tell which way it rounds; or when the sum could lie outside
// [2^-100, 2^100], where a float is not normal or the margin not proven.
//
// The sum lies inside when value is in [0, 2^99] and amount at least 2^-100, since every
// share handed in is of a span inside cells 0..101, below 2^7 cells. value is tested on
// its bits: as an unsigned number they also refuse -0, the negatives, infinity and NaN.
inline bool add_if_clear(Float4& value, double amount) {
    if (!(amount >= 0x1p-100)) {
        return amount == 0.0;  // equal times: the extended share is 0 as well
    }
    if (std::bit_cast<std::uint32_t>(value) > std::bit_cast<std::uint32_t>(0x1p99f)) {
        return false;
    }
    const double sum = value + amount;
    // The 29 bits of the double's significand that a float drops; 2^28 is the tie.
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(sum) & 0x1fffffff;
    if (dropped - (0x10000000 - 16) <= 32) {  // unsigned
        return false;
    }
    value = static_cast<Float4>(sum);
    return true;
}

// Adds weight x (to - from) / width to a cell: for a weight of 1 on whole cells in
// double where that leaves no doubt about the Float4 result, in extended precision
// otherwise.
inline void add_span(OutputSeriesRecord& series, int cell, Real6 weight, long double to,
                     long double from, const CellGrid& grid) {
    if (cell < 1 || cell > kMaxIntervals) {
        return;
    }
    Float4& value = series.run_value[static_cast<std::size_t>(cell)];
    if (grid.whole_cells && weight == 1.0L) {
        const double span = static_cast<double>(to) - static_cast<double>(from);
        const double amount = grid.exact_inverse != 0.0L ? span * grid.inverse_width
                                                         : span / grid.width;
        if (add_if_clear(value, amount)) {
            return;
        }
    }
    value = static_cast<Float4>(value +
                                share(weight * (to - from), series.interval_weeks, grid));
}

// add_span of a weight of 1, the times in double, to a cell in 1..100.
inline void add_stay_span(OutputSeriesRecord& series, int cell, double to, double from,
                          const CellGrid& grid) {
    Float4& value = series.run_value[static_cast<std::size_t>(cell)];
    // A multiplication rather than a division: the bound of add_if_clear allows for it.
    if (!add_if_clear(value, (to - from) * grid.inverse_width)) {
        value = static_cast<Float4>(
            value + share(static_cast<long double>(to) - from, series.interval_weeks, grid));
    }
}

}  // namespace collector_detail

/// accumulate of a weight of 1 from `from` to `clock`, six-byte times held in double, with
/// the same results, for a stay on whole cells that ends in cell 100 or before and starts
/// less than a cell before the first. Returns false, adding nothing, for any other stay:
/// accumulate is the one for those. It leaves last_update_time and last_change_time to the
/// caller, which may keep them in double until it stores them.
[[gnu::always_inline]] inline bool accumulate_stay(OutputSeriesRecord& series, double from,
                                                   double clock, const CellGrid& grid) {
    using namespace collector_detail;
    if (!(clock < grid.stay_limit)) {  // always so off whole cells, where the limit is NaN
        return false;
    }
    // The cells of both ends, the truncation giving cell 1 to a time less than a cell
    // before the first, a cell below 1 to an earlier one; last is at most 100 for any
    // double before the limit, so both are in 1..100 when first is at least 1 and no later
    // than last (from > clock otherwise).
    const int last = truncated_cell(clock, grid);
    const int first = truncated_cell(from, grid);
    if (first < 1 || first > last) {
        return false;
    }
    // The first cell's part, to its end or to the clock, whichever is sooner, before asking
    // whether the stay goes on past it.
    add_stay_span(series, first, std::min(grid.width * first, clock), from, grid);
    if (first == last) {
        return true;
    }
    // The whole cells before the last cell's part: that cell, stored and then loaded again
    // with its neighbours, four at a time, would wait for the store.
    add_ones(series, first + 1, last - first - 1);
    add_stay_span(series, last, clock, grid.width * (last - 1), grid);
    return true;
}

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
        add_span(series, first, weight, clock, from, grid);
    } else {
        add_span(series, first, weight, start + width * first, from, grid);
        add_span(series, last, weight, clock, start + width * (last - 1), grid);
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
