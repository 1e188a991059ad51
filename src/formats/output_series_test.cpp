/*
 * Tests the stored form of output series, the checks made on loaded ones and the OutputFile class.
 * Most tests start from sample_series, whose values differ by array, interval and series, so a
 * swapped field or a misplaced record shows up as an inequality. File tests work in a TestFolder
 * and close one OutputFile, by ending its block, before opening the same path again. The checking
 * functions are given records built in memory, with a file name that appears just in the error
 * text.
 */
#include "formats/output_series.h"

#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;

// Interval k of the five arrays holds 1000 a + k for array a = 0..4.
OutputSeriesRecord sample_series(int series) {
    OutputSeriesRecord record;
    IntervalValues* arrays[] = {&record.run_value, &record.minimum, &record.maximum, &record.mean,
                                &record.std_dev};
    // Array 3, interval 40 of series 2 holds 3000 + 40 + 2 + 0.5 = 3042.5. Such halves are exact
    // in a Float4, so the tests can compare with == after a round trip.
    for (int a = 0; a < 5; ++a) {
        for (int k = 1; k <= kMaxIntervals; ++k) {
            (*arrays[a])[k] = static_cast<Float4>(1000 * a + k + series) + 0.5f;
        }
    }
    // The four times differ from one another, so two exchanged offsets would be noticed. Their
    // fractions are binary ones, 0.25 and 0.5, so that they come back unchanged from six bytes.
    record.last_update_time = 520;
    record.interval_weeks = 13;
    record.start_time = 0.25L;
    record.last_change_time = 517.5L + series;
    return record;
}

TEST(OutputSeries, StartsClearedAsTheCollectorDoes) {
    OutputSeriesRecord record;
    for (int k = 1; k <= kMaxIntervals; ++k) {
        ASSERT_EQ(record.minimum[k], 1e11f) << k;
        ASSERT_EQ(record.maximum[k] + record.run_value[k] + record.mean[k] + record.std_dev[k], 0);
    }
    EXPECT_EQ(record.last_update_time + record.interval_weeks + record.start_time +
                  record.last_change_time,
              0);
    // Whole records can be compared because the labels are empty here; a filled label would be
    // lost in encoding.
    EXPECT_EQ(decode_output_series(encode_output_series(record)), record);
}

TEST(OutputSeries, FieldsAtTheirOffsets) {
    // Two labels are filled on purpose: without them, the check for zero bytes below could not
    // tell an ignored label from an empty one.
    OutputSeriesRecord record = sample_series(0);
    record.title_line_1 = "Number of patients";  // viewer labels are never stored
    record.axis_label = "Patients";
    Bytes bytes = encode_output_series(record);
    ASSERT_EQ(bytes.size(), 2267u);
    ByteReader in(bytes);
    // Offsets are written out as numbers instead of being taken from the code under test, so that
    // a change of layout fails here.
    const std::size_t array_offsets[] = {0, 400, 800, 1200, 1600};
    for (int a = 0; a < 5; ++a) {
        EXPECT_EQ(in.float4(array_offsets[a]), 1000 * a + 1.5f) << array_offsets[a];
        // Interval 40 lies 4 * 39 = 156 bytes into its array and interval 100 lies 4 * 99 = 396,
        // which checks the numbering from 1 at the middle and the end.
        EXPECT_EQ(in.float4(array_offsets[a] + 4 * 39), 1000 * a + 40.5f) << array_offsets[a];
        EXPECT_EQ(in.float4(array_offsets[a] + 396), 1000 * a + 100.5f) << array_offsets[a];
    }
    EXPECT_EQ(in.real6(2000), 520.0L);
    EXPECT_EQ(in.real6(2006), 13.0L);
    EXPECT_EQ(in.real6(2012), 0.25L);
    EXPECT_EQ(in.real6(2018), 517.5L);
    for (std::size_t offset : {2024u, 2105u, 2186u}) {
        EXPECT_EQ(Bytes(bytes.begin() + offset, bytes.begin() + offset + 81), Bytes(81, 0))
            << offset;
    }
    // 2267 - 2024 = 243 = 3 * 81, so the three labels reach exactly to the end of the record.
    EXPECT_EQ(bytes.size() - 2024, 3 * 81u);

    // The labels were not stored, so the original must lose them before it can equal the decoded
    // record.
    record.title_line_1.clear();
    record.axis_label.clear();
    EXPECT_EQ(decode_output_series(bytes), record);

    // Labels found in a file are read, though no reader depends on them.
    ByteWriter(bytes).counted_string(2105, 80, "from elsewhere");
    EXPECT_EQ(decode_output_series(bytes).title_line_2, "from elsewhere");
}

TEST(OutputSeries, IntervalCount) {
    struct Case {
        Real6 last_update, interval, start;
        int count;
    };
    // 520 / 13 is exactly 40, 51 / 4 = 12.75 is cut to 12, and 520 / 4 = 130 meets the cap of 100.
    // The zeros come from no elapsed time, an interval of 0 and a start after the last update.
    const Case cases[] = {
        {520, 13, 0, 40}, {520, 4, 0, 100}, {530, 4, 0, 100}, {51, 4, 0, 12},
        {0, 4, 0, 0},     {520, 0, 0, 0},   {10, 4, 20, 0},   {2080, 26, 0, 80},
    };
    for (const Case& c : cases) {
        OutputSeriesRecord record;
        record.last_update_time = c.last_update;
        record.interval_weeks = c.interval;
        record.start_time = c.start;
        EXPECT_EQ(interval_count(record), c.count)
            << c.last_update << " / " << c.interval << " from " << c.start;
    }
}

TEST(OutputFile, PositionsOnARecordAndReadsIt) {
    TestFolder folder;
    const std::filesystem::path path = folder / "RUN.PS2";
    std::vector<OutputSeriesRecord> series;
    for (int i = 0; i < 7; ++i)
        series.push_back(sample_series(i));
    save_output_series(path, series);
    EXPECT_EQ(read_whole_file(path).size(), 7 * 2267u);
    {
        OutputFile file = OutputFile::open_for_reading(path);
        EXPECT_EQ(file.count(), 7u);
        // Reading the last record before the first shows that a read goes by position and not by
        // where the previous one stopped.
        EXPECT_EQ(file.read(6), series[6]);
        EXPECT_EQ(file.read(0), series[0]);
        expect_file_error([&] { file.read(7); }, path, "no record 7");
    }
    {
        OutputFile file = OutputFile::open(path);
        file.append(sample_series(7));
        // Written after the append, to show that writing in place leaves the appended record and
        // the neighbours alone. Series 20 matches none of the others.
        file.write(2, sample_series(20));
    }
    std::vector<OutputSeriesRecord> back = read_output_series(path);
    ASSERT_EQ(back.size(), 8u);
    EXPECT_EQ(back[2], sample_series(20));
    EXPECT_EQ(back[7], sample_series(7));
    EXPECT_EQ(back[3], series[3]);

    OutputFile fresh = OutputFile::create(folder / "TEMP.HIS");
    EXPECT_EQ(fresh.count(), 0u);
}

TEST(OutputFile, FailedSaveLeavesTheOldFile) {
    TestFolder folder;
    const std::filesystem::path path = folder / "RUN.PS1";
    std::vector<OutputSeriesRecord> series{sample_series(1), sample_series(2), sample_series(3)};
    save_output_series(path, series);
    Bytes before = read_whole_file(path);
    // 1e39 is beyond a six-byte real, whose largest value is about 1.7e38. The fault sits in the
    // last record, so two records have already been encoded when the error comes.
    series[2].last_update_time = 1e39L;
    EXPECT_THROW(save_output_series(path, series), Real6RangeError);
    EXPECT_EQ(read_whole_file(path), before);
}

TEST(OutputSeries, AnIntervalReadFromAFileIsCheckedBeforeItIsConverted) {
    // An empty optional stands for a FileError. 1.7e38 is a whole number but far too large for an
    // int, 3 is whole and in range but not an allowed interval, and 52 lies above the range.
    const std::pair<long double, std::optional<int>> cases[] = {
        {4.0L, 4}, {26.0L, 26}, {1.0L, 1}, {1.7e38L, std::nullopt}, {-3.0L, std::nullopt},
        {2.5L, std::nullopt}, {0.0L, std::nullopt}, {3.0L, std::nullopt}, {52.0L, std::nullopt}};
    for (const auto& [weeks, expected] : cases) {
        SCOPED_TRACE(static_cast<double>(weeks));
        OutputSeriesRecord record;
        record.interval_weeks = weeks;
        if (expected) {
            EXPECT_EQ(checked_interval_weeks(record, "OLD.PS2"), *expected);
        } else {
            testsupport::expect_file_error([&] { checked_interval_weeks(record, "OLD.PS2"); },
                                           "OLD.PS2", "data collection interval is");
        }
    }
}


// A crafted series would otherwise reach the costing's six-byte reals: a NaN or an
// infinite deviation, or one of 1e38, cannot be stored there.
TEST(OutputSeries, ValuesNoRunGivesAreRefusedBeforeCosting) {
    // The valid series include edge values: the bound itself as a maximum, a negative zero, and
    // the untouched minimums of 1e11.
    std::vector<OutputSeriesRecord> valid(3);
    for (int k = 1; k <= kMaxIntervals; ++k) {
        valid[1].mean[k] = static_cast<float>(k) * 1000.5f;
        valid[1].std_dev[k] = 0.25f;
        valid[2].maximum[k] = kMinimumStart;
        valid[2].run_value[k] = -0.0f;
    }
    const std::filesystem::path file = "RUN.PS1";
    EXPECT_NO_THROW(check_patient_series_values(valid, file));

    using Array = IntervalValues OutputSeriesRecord::*;
    const std::pair<Array, const char*> arrays[] = {{&OutputSeriesRecord::run_value, "run value"},
                                                    {&OutputSeriesRecord::minimum, "minimum"},
                                                    {&OutputSeriesRecord::maximum, "maximum"},
                                                    {&OutputSeriesRecord::mean, "mean"},
                                                    {&OutputSeriesRecord::std_dev,
                                                     "standard deviation"}};
    // The last value rounds to the next float above 1e11, where floats lie 8192 apart, so it tests
    // the bound as closely as possible. -2e11 shows that size counts and not sign.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 1.7e38f, -2e11f, 1.0000001e11f};
    for (const auto& [array, name] : arrays) {
        for (float value : bad) {
            // A fresh copy for every case leaves one bad value at a time, so the message must name
            // that array. Index 1 is reported as series 2.
            std::vector<OutputSeriesRecord> series = valid;
            (series[1].*array)[7] = value;
            expect_file_error([&] { check_patient_series_values(series, file); }, file,
                              fmt::format("series 2 holds a {} of {} in interval 7", name, value));
        }
    }
}

}  // namespace
}  // namespace formats
