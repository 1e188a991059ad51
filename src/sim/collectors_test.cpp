/*
 * Checks the arithmetic that spreads a patient's stay over the time cells of an output series, and
 * the statistics later taken over those cells from several runs. Many of the tests send one stay
 * both through accumulate, which starts from the record's last_change_time, and through
 * accumulate_stay, which is handed both times as doubles, and want the same floats from each. The
 * references are long double sums or shares that can be worked out by hand. The statistics tests
 * fill run_value, call fold_run once per run, counting from 1, and call finish_covariances after
 * the last.
 */
#include "sim/collectors.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "sim/statistics.h"

namespace sim {
namespace {

using formats::Float4;

// Every series made here starts at week 0, so with width w cell k covers the times from (k - 1) w
// up to, but not including, k w.
OutputSeriesRecord series_of(Real6 interval_weeks) {
    OutputSeriesRecord s;
    set_up_series(s, interval_weeks, 0.0L);
    return s;
}

TEST(Accumulate, SpreadsAStayOverTheCellsItCovers) {
    struct Case {
        const char* name;
        Real6 from, to;
        std::size_t first_cell;
        std::vector<Float4> cells;  // expected from first_cell on; every other cell stays 0
    };
    // With cells 4 weeks wide, the stay from 3 to 9 leaves (4 - 3) / 4 = 0.25 in cell 1, fills
    // cell 2 with 1 and leaves (9 - 8) / 4 = 0.25 in cell 3.
    const Case cases[] = {
        {"whole 52-week run", 0.0L, 52.0L, 1, std::vector<Float4>(13, 1.0f)},
        {"inside one cell", 2.0L, 3.0L, 1, {0.25f}},
        {"over three cells", 3.0L, 9.0L, 1, {0.25f, 1.0f, 0.25f}},
        {"length 0", 5.0L, 5.0L, 1, {}},
        {"boundary belongs to the later cell", 4.0L, 8.0L, 2, {1.0f}},
        {"ends exactly at the end of cell 100", 398.0L, 400.0L, 100, {0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputSeriesRecord s = series_of(4.0L);
        // accumulate takes the start of the stay from last_change_time, so this must come after
        // the series is set up, which puts it back to 0.
        s.last_change_time = c.from;
        ASSERT_TRUE(accumulate(s, 1.0L, c.to));
        for (std::size_t k = 1; k <= 100; ++k) {
            // The subtraction is unsigned and wraps to a huge value for cells before first_cell;
            // the test k >= first_cell on the next line keeps it from being used as an index.
            std::size_t i = k - c.first_cell;
            Float4 expected = k >= c.first_cell && i < c.cells.size() ? c.cells[i] : 0.0f;
            EXPECT_EQ(s.run_value[k], expected) << "cell " << k;
        }
        EXPECT_EQ(s.last_update_time, c.to);
        EXPECT_EQ(s.last_change_time, c.to);
    }
}

TEST(Accumulate, CellsAreThoseOfTheExtendedQuotient) {
    // Times on every cell boundary and the six-byte reals right beside them.
    for (long double width : {1.0L, 2.0L, 4.0L, 13.0L, 26.0L}) {
        const CellGrid grid{static_cast<double>(width), 1.0 / static_cast<double>(width)};
        for (int k = 0; k <= 101; ++k) {
            const long double boundary = width * k;
            // A six-byte real has a 40-bit significand, so from a boundary with binary exponent e
            // upwards the values lie 2^(e - 39) apart: at 4, where e is 2, that is 2^-37. Zero has
            // no such exponent, so a tiny 2^-100 is used.
            const long double ulp =
                boundary == 0.0L ? 0x1p-100L : std::ldexp(1.0L, std::ilogb(boundary) - 39);
            for (long double t : {boundary - ulp, boundary, boundary + ulp, boundary + width / 3}) {
                t = formats::to_real6(t);
                const long double extended = std::trunc(t / width) + 1;
                EXPECT_EQ(collector_detail::cell_of(t, 0.0L, grid), static_cast<int>(extended))
                    << "width " << static_cast<double>(width) << " time " << static_cast<double>(t);
            }
        }
        // Truncation goes towards zero: half a cell before the start gives -0.5, which becomes 0
        // and so cell 1, while a full cell before gives -1 and so cell 0.
        EXPECT_EQ(collector_detail::cell_of(-width / 2, 0.0L, grid), 1);
        EXPECT_EQ(collector_detail::cell_of(-width, 0.0L, grid), 0);
    }
}

TEST(Accumulate, CellsOfSixByteTimesOnWholeCellsAreThoseOfTheExtendedQuotient) {
    // Every boundary, the six-byte reals on either side of it, and random times between.
    std::uint64_t x = 98765;
    // A linear congruential generator whose unsigned product wraps at 64 bits. The top 53 bits,
    // scaled by 2^-53, give the fraction, and the fixed seed repeats the same times in each test
    // run.
    const auto next = [&x] {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<long double>(x >> 11) * 0x1p-53L;  // [0, 1)
    };
    for (long double width : {1.0L, 3.0L, 7.0L, 13.0L, 26.0L, 49.0L, 52.0L, 1000.0L, 0x1p20L}) {
        OutputSeriesRecord s;
        set_up_series(s, width, 0.0L);
        const CellGrid grid = cell_grid(s);
        ASSERT_TRUE(grid.whole_cells);
        std::vector<long double> times;
        for (int k = 0; k <= 101; ++k) {
            const long double boundary = width * k;
            const long double below = boundary == 0.0L ? 0.0L : formats::to_real6(boundary);
            // This is half the spacing found at the boundary itself, because just below a power of
            // two six-byte reals lie twice as close. Under 4 they are 2^-38 apart, from 4 on
            // 2^-37, so above it the odd steps round to a neighbouring value.
            const long double ulp =
                boundary == 0.0L ? 0x1p-100L : std::ldexp(1.0L, std::ilogb(boundary) - 40);
            for (int step = -3; step <= 3; ++step) {
                times.push_back(formats::to_real6(below + step * ulp));
            }
            for (int i = 0; i < 50; ++i) {
                times.push_back(formats::to_real6(boundary + next() * width));
            }
        }
        for (long double t : times) {
            // Times at or after 101 widths belong to cell 102 or later, past the range compared
            // here.
            if (t >= 101 * width) {
                continue;
            }
            // Below zero the cell is chosen by comparison instead of by quotient. The only
            // negative times here are the few steps under boundary 0, which belong to cell 1.
            const int extended =
                t < 0.0L ? (t > -width ? 1 : 0) : static_cast<int>(std::trunc(t / width)) + 1;
            ASSERT_EQ(collector_detail::truncated_cell(static_cast<double>(t), grid), extended)
                << "width " << static_cast<double>(width) << " time " << static_cast<double>(t);
        }
    }
}

// The share of a cell, added to what the cell holds, in extended precision as the
// reference: the double shortcut must give the same float, tie or no tie.
Float4 extended_sum(Float4 value, long double to, long double from, long double width) {
    return static_cast<Float4>(value + (to - from) / width);
}

TEST(Accumulate, PartCellsRoundAsTheExtendedSumInEitherPrecision) {
    struct Case {
        const char* name;
        long double width;
        Float4 held;     // in cell 1 before the stay
        Real6 from, to;  // the stay, from cell 1 into cell 2
    };
    // In the tie case the stay leaves 2^-22 weeks in cell 1, a share of 2^-24, half the step of
    // 2^-23 between floats just above 1. Moving the start by 2^-37 changes the share by 2^-39,
    // enough to decide between 1 + 2^-23 and 1.
    const Case cases[] = {
        // 2^-22 / 4 added to 1 lies exactly halfway between two floats: ties to even.
        {"exact tie", 4.0L, 1.0f, 4.0L - 0x1p-22L, 5.0L},
        {"one unit past the tie", 4.0L, 1.0f, 4.0L - 0x1p-22L - 0x1p-37L, 5.0L},
        {"one unit before the tie", 4.0L, 1.0f, 4.0L - 0x1p-22L + 0x1p-37L, 5.0L},
        {"share of 1/13 on 1/3", 13.0L, 1.0f / 3.0f, formats::to_real6(12.0L + 1.0L / 7), 14.0L},
        {"nothing held", 13.0L, 0.0f, formats::to_real6(0.1L), 13.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputSeriesRecord s = series_of(c.width);
        s.run_value[1] = c.held;
        // The copy is taken before last_change_time is set, since accumulate_stay gets the start
        // as an argument; only run_value is compared between the two records.
        OutputSeriesRecord in_double = s;
        s.last_change_time = c.from;
        ASSERT_TRUE(accumulate(s, 1.0L, c.to));
        EXPECT_EQ(s.run_value[1], extended_sum(c.held, c.width, c.from, c.width));
        EXPECT_EQ(s.run_value[2], extended_sum(0.0f, c.to, c.width, c.width));
        ASSERT_TRUE(accumulate_stay(in_double, static_cast<double>(c.from),
                                    static_cast<double>(c.to), cell_grid(in_double)));
        EXPECT_EQ(in_double.run_value, s.run_value);
    }
    // Many stays of six-byte times onto cells already holding something.
    std::uint64_t x = 12345;
    const auto next = [&x] {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<long double>(x >> 11) * 0x1p-53L;  // [0, 1)
    };
    for (long double width : {4.0L, 13.0L}) {
        for (int i = 0; i < 20000; ++i) {
            OutputSeriesRecord s = series_of(width);
            const auto held = static_cast<Float4>(next() * 40);
            // Starts lie within about the first ten cells and stays last at most about three
            // widths, so no draw comes near cell 100.
            const Real6 from = formats::to_real6(next() * 10 * width);
            const Real6 to = formats::to_real6(from + next() * 3 * width);
            const int first = static_cast<int>(from / width) + 1;
            const int last = static_cast<int>(to / width) + 1;
            s.run_value[static_cast<std::size_t>(first)] = held;
            s.run_value[static_cast<std::size_t>(last)] = held;
            OutputSeriesRecord in_double = s;
            s.last_change_time = from;
            ASSERT_TRUE(accumulate(s, 1.0L, to));
            ASSERT_TRUE(accumulate_stay(in_double, static_cast<double>(from),
                                        static_cast<double>(to), cell_grid(in_double)));
            ASSERT_EQ(in_double.run_value, s.run_value);
            // A stay inside one cell adds its whole length as one share. A longer one is split at
            // the end of the first cell, width * first, and at the start of the last, width *
            // (last - 1).
            if (first == last) {
                ASSERT_EQ(s.run_value[static_cast<std::size_t>(first)],
                          extended_sum(held, to, from, width));
            } else {
                ASSERT_EQ(s.run_value[static_cast<std::size_t>(first)],
                          extended_sum(held, width * first, from, width));
                ASSERT_EQ(s.run_value[static_cast<std::size_t>(last)],
                          extended_sum(held, to, width * (last - 1), width));
            }
        }
    }
}

TEST(Accumulate, AShareInDoubleIsAddedOnlyWhereTheFloatIsClear) {
    // The share taken as exact: where add_if_clear adds it, the cell must hold the float of
    // the extended sum; it declines near a tie and where the sum could leave the normal
    // floats (a held value outside [0, 2^99], a share below 2^-100).
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Float4 held;
        double amount;
        bool added;
    };
    // A share of 0 counts as added even on NaN, as the cell then stays as it is. The limits 2^99
    // and 2^-100 are themselves accepted.
    const Case cases[] = {
        {"nothing held", 0.0f, 0.25, true},
        {"a share of 1/13", 1.0f / 3.0f, 1.0 / 13.0, true},
        {"held 2^99", 0x1p99f, 0.5, true},
        {"held just above 2^99", std::nextafter(0x1p99f, kInfinity), 0.5, false},
        {"held -0", -0.0f, 0.5, false},
        {"held negative", -1.0f, 0.5, false},
        {"held infinity", kInfinity, 0.5, false},
        {"held NaN", kNaN, 0.5, false},
        {"share 2^-100", 0.0f, 0x1p-100, true},
        {"share below 2^-100", 1.0f, 0x1p-101, false},
        {"share negative", 1.0f, -0.25, false},
        {"share NaN", 1.0f, static_cast<double>(kNaN), false},
        {"share 0", 3.0f, 0.0, true},
        {"share 0 on NaN", kNaN, 0.0, true},
        // 1 + 2^-24 is halfway between 1 and the float after it; units of 2^-52.
        {"exact tie", 1.0f, 0x1p-24, false},
        {"16 units past the tie", 1.0f, 0x1p-24 + 16 * 0x1p-52, false},
        {"17 units past the tie", 1.0f, 0x1p-24 + 17 * 0x1p-52, true},
        {"16 units before the tie", 1.0f, 0x1p-24 - 16 * 0x1p-52, false},
        {"17 units before the tie", 1.0f, 0x1p-24 - 17 * 0x1p-52, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Float4 value = c.held;
        // The return value tells whether the share was added. Around 1 + 2^-24 the cases put 16
        // units of 2^-52 on either side inside the refused band, and 17 units outside it.
        ASSERT_EQ(collector_detail::add_if_clear(value, c.amount), c.added);
        // A refusal or a share of 0 must leave the held value as it was. Adding 0 in the expected
        // value could change the bits of a NaN, so that case skips the sum.
        const Float4 expected =
            c.added && c.amount != 0.0
                ? static_cast<Float4>(c.held + static_cast<long double>(c.amount))
                : c.held;
        // Bits are compared because NaN is unequal to itself and -0 equals 0: a plain comparison
        // would fail on the first and miss a change of the second.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(expected));
    }
}

TEST(Accumulate, StaysInDoubleAreThoseOnWholeCellsInsideCellsOneToHundred) {
    // accumulate_stay records the stays it takes as accumulate does and leaves every other
    // one untouched to it.
    struct Case {
        const char* name;
        Real6 width, start;
        Real6 from, to;
        bool taken;
    };
    // With width 13, 1287 = 99 x 13 is already the start of cell 100, and 1300 that of cell 101.
    // Six-byte reals just below 1300 are 2^-29 apart, so 1300 - 2^-29 is the last such time still
    // in cell 100.
    const Case cases[] = {
        {"inside one cell", 13.0L, 0.0L, 1.0L, 5.0L, true},
        {"over four cells", 13.0L, 0.0L, 1.0L, 50.0L, true},
        {"to the end of cell 99", 13.0L, 0.0L, 1000.0L, 1287.0L, true},
        {"ending just short of cell 101", 13.0L, 0.0L, 1000.0L,
         formats::to_real6(1300.0L - 0x1p-29L), true},
        {"ending where cell 101 starts", 13.0L, 0.0L, 1000.0L, 1300.0L, false},
        {"ending a double, not a six-byte time, short of cell 101", 13.0L, 0.0L, 1000.0L,
         1300.0L - 0x1p-40L, false},
        {"starting at 0", 13.0L, 0.0L, 0.0L, 20.0L, true},
        {"inside cell 101", 13.0L, 0.0L, 1301.0L, 1302.0L, false},
        {"starting less than a cell before the first", 13.0L, 0.0L, -6.5L, 20.0L, true},
        {"starting a cell before the first", 13.0L, 0.0L, -13.0L, 20.0L, false},
        {"starting long before the first", 13.0L, 0.0L, -1e30L, 20.0L, false},
        {"ending long before the first", 13.0L, 0.0L, -1e31L, -1e30L, false},
        {"backwards inside one cell", 13.0L, 0.0L, 5.0L, 3.0L, true},
        {"backwards over two cells", 13.0L, 0.0L, 20.0L, 3.0L, false},
        {"backwards from long after", 13.0L, 0.0L, 1e30L, 3.0L, false},
        {"cells a part of a week wide", 2.5L, 0.0L, 1.0L, 5.0L, false},
        {"cells starting late", 13.0L, 1.0L, 2.0L, 5.0L, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputSeriesRecord in_double;
        set_up_series(in_double, c.width, c.start);
        OutputSeriesRecord extended = in_double;
        extended.last_change_time = c.from;
        accumulate(extended, 1.0L, c.to);
        const bool taken = accumulate_stay(in_double, static_cast<double>(c.from),
                                           static_cast<double>(c.to), cell_grid(in_double));
        ASSERT_EQ(taken, c.taken);
        // A refused stay must leave no partial share behind, or handing the same record on to
        // accumulate would count that part twice.
        EXPECT_EQ(in_double.run_value, taken ? extended.run_value : formats::IntervalValues{});
    }
}

TEST(Accumulate, StaysOverManyCellsAddOneToTheWholeOnesAndLeaveTheOthersBitForBit) {
    // Every pair of first and last cells, over cells already holding floats of every kind:
    // each whole cell between must hold its value plus 1, every cell outside the stay its
    // own bits, -0 and NaN included, and the two part cells what accumulate makes of them.
    const Float4 kinds[] = {0.0f,
                            -0.0f,
                            0.25f,
                            1e30f,
                            std::numeric_limits<float>::denorm_min(),
                            -3.0f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const auto bits = [](const formats::IntervalValues& cells) {
        std::vector<std::uint32_t> b;
        for (Float4 x : cells) {
            b.push_back(std::bit_cast<std::uint32_t>(x));
        }
        return b;
    };
    const long double width = 13.0L;
    OutputSeriesRecord held = series_of(width);
    for (std::size_t k = 1; k <= 100; ++k) {
        // The eight kinds repeat along the cells, with -0 in cell 1, NaN in cell 7 and 0 in cell
        // 8, so over all the pairs each kind is met in first, middle and last cells.
        held.run_value[k] = kinds[k % std::size(kinds)];
    }
    // The cells after the last hold signalling NaNs, which a sum reaching past the last cell
    // would quiet.
    for (std::size_t k = 1; k <= 8; ++k) {
        held.minimum[k] = std::numeric_limits<float>::signaling_NaN();
    }
    for (int first = 1; first <= 100; ++first) {
        for (int last = first + 1; last <= 100; ++last) {
            SCOPED_TRACE(testing::Message() << "cells " << first << " to " << last);
            // The stay begins a third of a cell before the end of the first cell and ends a
            // seventh into the last. For cells 2 to 5 that is about 21.67 to 53.86, with cells 3
            // and 4 covered whole.
            const Real6 from = width * first - formats::to_real6(width / 3);
            const Real6 to = width * (last - 1) + formats::to_real6(width / 7);
            OutputSeriesRecord in_double = held;
            OutputSeriesRecord extended = held;
            extended.last_change_time = from;
            ASSERT_TRUE(accumulate(extended, 1.0L, to));
            ASSERT_TRUE(accumulate_stay(in_double, static_cast<double>(from),
                                        static_cast<double>(to), cell_grid(in_double)));
            ASSERT_EQ(bits(in_double.run_value), bits(extended.run_value));
            ASSERT_EQ(bits(in_double.minimum), bits(held.minimum));
            for (std::size_t k = 1; k <= 100; ++k) {
                const Float4 before = held.run_value[k];
                const Float4 after = in_double.run_value[k];
                // The two part cells are left to the comparison with accumulate above. The 1 is
                // added in float, so a cell holding 1e30 or infinity keeps its value.
                if (static_cast<int>(k) > first && static_cast<int>(k) < last) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(after),
                              std::bit_cast<std::uint32_t>(before + 1.0f))
                        << "cell " << k;
                } else if (static_cast<int>(k) != first && static_cast<int>(k) != last) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(after),
                              std::bit_cast<std::uint32_t>(before))
                        << "cell " << k;
                }
            }
        }
    }
}

TEST(Accumulate, AddsToWhatTheRunAlreadyHolds) {
    OutputSeriesRecord s = series_of(4.0L);
    s.last_change_time = 1.0L;
    accumulate(s, 1.0L, 2.0L);
    // Moving the start to 3 leaves weeks 2 to 3 uncounted. Cell 1 then holds 1/4 + 1/4 = 0.5, and
    // cell 2 gets (6 - 4) / 4 = 0.5.
    s.last_change_time = 3.0L;
    accumulate(s, 1.0L, 6.0L);
    EXPECT_EQ(s.run_value[1], 0.5f);
    EXPECT_EQ(s.run_value[2], 0.5f);
}

TEST(Accumulate, RefusesASpanEndingBeyondCell101) {
    OutputSeriesRecord s = series_of(4.0L);
    s.last_change_time = 396.0L;
    EXPECT_FALSE(accumulate(s, 1.0L, 404.0L));  // 404 is in cell 102
    // The refusal covers the whole stay: cell 100, from 396 to 400, would have been filled, yet it
    // stays 0 and both times keep their old values.
    EXPECT_EQ(s.run_value[100], 0.0f);
    EXPECT_EQ(s.last_update_time, 0.0L);
    EXPECT_EQ(s.last_change_time, 396.0L);
}

TEST(Accumulate, IgnoresTimeBeforeTheFirstCell) {
    OutputSeriesRecord s = series_of(4.0L);
    s.last_change_time = -6.0L;  // a start time from a foreign file
    ASSERT_TRUE(accumulate(s, 1.0L, 6.0L));
    // The start gives -6 / 4 = -1.5, truncated to -1 and so cell 0. Cell 1 gets its full share of
    // 1, with nothing added for the weeks before 0.
    EXPECT_EQ(s.run_value[1], 1.0f);
    EXPECT_EQ(s.run_value[2], 0.5f);
}

TEST(SeriesSetUp, ClearsEveryCell) {
    OutputSeriesRecord s;
    s.mean[3] = 7.0f;
    s.last_change_time = 9.0L;
    set_up_series(s, 13.0L, 0.0L);
    EXPECT_EQ(s.interval_weeks, 13.0L);
    EXPECT_EQ(s.last_change_time, 0.0L);
    EXPECT_EQ(s.mean[3], 0.0f);
    // The minimum starts high instead of at 0, since a start of 0 would stay below every positive
    // value folded in later.
    EXPECT_EQ(s.minimum[100], 1e11f);
}

// Runs of one series with the given value in cell 1 (and twice it in the second series).
struct Folded {
    std::vector<OutputSeriesRecord> series;
    formats::CovarianceRecord covariances;
};

Folded fold(const std::vector<Float4>& runs, int living_series) {
    // There is one record more than there are living series. Living series n sits at index n - 1;
    // the last record gets statistics too but takes no part in the covariances.
    Folded f{std::vector<OutputSeriesRecord>(static_cast<std::size_t>(living_series + 1),
                                             series_of(4.0L)),
             {}};
    int run = 0;
    for (Float4 x : runs) {
        ++run;
        for (std::size_t s = 0; s < f.series.size(); ++s) {
            reset_run_values(f.series[s]);
            f.series[s].run_value[1] = x * static_cast<Float4>(s + 1) + (s == 1 ? x * x : 0.0f);
        }
        fold_run(f.series, f.covariances, living_series, run, static_cast<int>(runs.size()));
    }
    // A covariance needs the sums over all runs, so it can be finished only once the last run is
    // folded.
    finish_covariances(f.series, f.covariances, living_series, static_cast<int>(runs.size()));
    return f;
}

TEST(Statistics, ThreeRunsGiveMeanDeviationAndExtremes) {
    Folded f = fold({1.0f, 2.0f, 3.0f}, 2);
    const OutputSeriesRecord& s = f.series[0];
    EXPECT_FLOAT_EQ(s.mean[1], 2.0f);
    // The deviation divides by the number of runs, not by one less: for 1, 2, 3 the squared
    // distances from the mean 2 add up to 2, and 2 / 3 is the variance.
    EXPECT_FLOAT_EQ(s.std_dev[1], std::sqrt(2.0f / 3.0f));
    EXPECT_EQ(s.minimum[1], 1.0f);
    EXPECT_EQ(s.maximum[1], 3.0f);
    // A cell no run reached: everything 0, the minimum too.
    EXPECT_EQ(s.mean[2], 0.0f);
    EXPECT_EQ(s.std_dev[2], 0.0f);
    EXPECT_EQ(s.minimum[2], 0.0f);
    EXPECT_EQ(s.maximum[2], 0.0f);
    // Series 2 holds 2x + x^2 = 3, 8, 15: cov = (3 + 16 + 45) / 3 - 2 x 26 / 3 = 4.
    EXPECT_NEAR(f.covariances.slots[1][1], 4.0f, 1e-5);
    EXPECT_EQ(f.covariances.slots[1][2], 0.0f);  // only one pair among two living series
}

TEST(Statistics, OneRunHasNoSpread) {
    Folded f = fold({2.5f}, 2);
    EXPECT_EQ(f.series[0].mean[1], 2.5f);
    // Dividing by the number of runs gives 0 here, where dividing by one less would be 0 / 0.
    EXPECT_EQ(f.series[0].std_dev[1], 0.0f);
    EXPECT_EQ(f.covariances.slots[1][1], 0.0f);
}

TEST(Statistics, PairsFollowTheSlotOrder) {
    // Living series 1..3 hold x, 2x, 3x: cov(a, b) = a b var(x); var of 1, 2, 3 is 2/3.
    std::vector<OutputSeriesRecord> series(4, series_of(4.0L));
    formats::CovarianceRecord covariances;
    for (int run = 1; run <= 3; ++run) {
        for (std::size_t s = 0; s < 4; ++s) {
            // The fourth record holds 4x, which would give covariances well away from 0 if it were
            // paired too; slot 4, checked at the end, would show it.
            series[s].run_value[5] = static_cast<Float4>(run * static_cast<int>(s + 1));
        }
        fold_run(series, covariances, 3, run, 3);
    }
    finish_covariances(series, covariances, 3, 3);
    const float expected[] = {2 * 2.0f / 3, 3 * 2.0f / 3, 6 * 2.0f / 3};  // (1,2), (1,3), (2,3)
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        EXPECT_NEAR(covariances.slots[5][slot], expected[slot - 1], 1e-5) << slot;
    }
    EXPECT_EQ(covariances.slots[5][4], 0.0f);
}

TEST(Statistics, CellsPastTheFilledOnesFoldOnlyInTheFirstRun) {
    // Runs that fill cells 1..6 alone: folding the rest only once gives the same records,
    // every cell past them at minimum 0 (set by the first run), mean, deviation and
    // covariances 0; with one run, the first is also the last.
    for (int runs : {1, 2, 4}) {
        SCOPED_TRACE(runs);
        std::vector<OutputSeriesRecord> all(4, series_of(4.0L));
        std::vector<OutputSeriesRecord> filled(4, series_of(4.0L));
        formats::CovarianceRecord all_covariances;
        formats::CovarianceRecord filled_covariances;
        for (int run = 1; run <= runs; ++run) {
            for (std::size_t s = 0; s < 4; ++s) {
                for (std::size_t k = 1; k <= 6; ++k) {
                    // The values run from 0 to 4 thirds and vary with run, series and cell: run 1,
                    // series 0, cell 1 gives 8 % 5 = 3, so 1.
                    all[s].run_value[k] = static_cast<Float4>((run * 7 + s * 3 + k) % 5) / 3;
                }
                filled[s].run_value = all[s].run_value;
            }
            fold_run(all, all_covariances, 3, run, runs);
            // The last argument is the last filled cell. It must not be below the highest cell
            // that any run fills, or later runs would lose their values there.
            fold_run(filled, filled_covariances, 3, run, runs, 6);
        }
        finish_covariances(all, all_covariances, 3, runs);
        finish_covariances(filled, filled_covariances, 3, runs);
        for (std::size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(filled[s], all[s]) << "series " << s;
            EXPECT_EQ(filled[s].minimum[7], 0.0f);
        }
        EXPECT_EQ(filled_covariances.slots, all_covariances.slots);
    }
}

}  // namespace
}  // namespace sim
