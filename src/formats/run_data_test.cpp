/*
 * Tests the run data rules through a table of records, and the byte layout both in memory and
 * through a real file. The codec test uses values that break the rules, which works because
 * encoding and decoding do not check them.
 */
#include "formats/run_data.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;
using testsupport::expect_every_truncation_refused;

TEST(RunData, CheckFollowsTheInvariant) {
    struct Case {
        std::int16_t years;
        std::int16_t weeks;
        std::optional<RunDataProblem> problem;
    };
    // Several rows can fail for one reason only: 41 years at 26 weeks is just 82 intervals, so the
    // year limit must refuse it, and 1 year at 52 weeks is a single interval, so the list of
    // allowed intervals must. The row of two zeros shows that a run length of 0 is accepted and
    // the missing interval is what gets reported.
    const Case cases[] = {
        {10, 4, RunDataProblem::too_many_intervals},  // 130 intervals
        {10, 13, std::nullopt},                       // 40
        {40, 26, std::nullopt},                       // 80
        {2, 1, RunDataProblem::too_many_intervals},   // 104
        {1, 1, std::nullopt},                         // 52
        {1, 3, RunDataProblem::interval_not_allowed},
        {0, 0, RunDataProblem::no_interval},  // a new file, F10 at once
        {0, 1, std::nullopt},
        {0, 26, std::nullopt},
        {41, 26, RunDataProblem::run_length_out_of_range},
        {-1, 4, RunDataProblem::run_length_out_of_range},
        {1, 52, RunDataProblem::interval_not_allowed},
        {1, -4, RunDataProblem::interval_not_allowed},
        {25, 13, std::nullopt},                        // exactly 100
        {26, 13, RunDataProblem::too_many_intervals},  // 104
        {7, 4, std::nullopt},                          // 364 div 4 = 91
        {8, 4, RunDataProblem::too_many_intervals},    // 416 div 4 = 104
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check_run_data({c.years, c.weeks}), c.problem)
            << c.years << " years, " << c.weeks << " weeks";
    }
    // Nothing ties this list to the enum, so a new enumerator has to be added here by hand.
    for (auto problem :
         {RunDataProblem::run_length_out_of_range, RunDataProblem::no_interval,
          RunDataProblem::interval_not_allowed, RunDataProblem::too_many_intervals}) {
        EXPECT_FALSE(describe(problem).empty());
    }
}

TEST(RunData, CodecAndFile) {
    // The two bytes of 0x0102 differ, so a swapped order would show: the low byte 02 comes first.
    // -2 is 0xfffe in two's complement, hence fe ff, and decoding it again shows that the sign
    // survives.
    Bytes bytes = encode_run_data({0x0102, -2});
    EXPECT_EQ(bytes, (Bytes{0x02, 0x01, 0xfe, 0xff}));
    EXPECT_EQ(decode_run_data(bytes), (RunDataRecord{0x0102, -2}));

    TestFolder folder;
    save_run_data(folder / "RUN.RDT", {10, 13});
    EXPECT_EQ(read_whole_file(folder / "RUN.RDT"), (Bytes{10, 0, 13, 0}));
    EXPECT_EQ(load_run_data(folder / "RUN.RDT"), (RunDataRecord{10, 13}));

    expect_file_error([&] { load_run_data(folder / "NONE.RDT"); }, folder / "NONE.RDT",
                      "does not exist");
    expect_every_truncation_refused(bytes, folder,
                                    [](const std::filesystem::path& p) { load_run_data(p); });
}

}  // namespace
}  // namespace formats
