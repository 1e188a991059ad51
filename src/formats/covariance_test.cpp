/*
 * Checks the numbering of series pairs, the byte position of slots, the file round trip and the
 * limits on covariance values. The offsets are written as literal numbers, so a change to the
 * layout constants shows up here even if encoder and decoder still agree with each other.
 */
#include "formats/covariance.h"

#include <limits>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_every_truncation_refused;

TEST(Covariance, PairSlotsRunRowByRow) {
    struct Case {
        int i, j, living, slot;
    };
    // For example (3,4) of 12 gives 2 x 12 - 2 x 3 / 2 + 1 = 22: eleven pairs start with 1 and ten
    // with 2, so this is the next.
    const Case cases[] = {
        {1, 2, 2, 1},                                                   // Simple: one pair
        {1, 2, 6, 1},  {1, 6, 6, 5},    {2, 3, 6, 6},   {5, 6, 6, 15},  // WHO
        {1, 2, 12, 1}, {1, 12, 12, 11}, {2, 3, 12, 12}, {3, 4, 12, 22}, {11, 12, 12, 66},  // CDC
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pair_slot(c.i, c.j, c.living), c.slot) << c.i << "," << c.j << " of " << c.living;
    }
    EXPECT_EQ(pair_count(2), 1);
    EXPECT_EQ(pair_count(6), 15);
    EXPECT_EQ(pair_count(12), 66);

    // Every pair gets its own slot, in order and without gaps.
    int expected = 0;
    // i stops at 11 because a pair needs a larger j; the count therefore ends at 66, which fills
    // the block.
    for (int i = 1; i < 12; ++i) {
        for (int j = i + 1; j <= 12; ++j)
            ASSERT_EQ(pair_slot(i, j, 12), ++expected);
    }
}

TEST(Covariance, SlotsAtTheirOffsets) {
    CovarianceRecord record;
    record.slots[1][1] = 1.5f;
    record.slots[1][66] = -2.5f;
    record.slots[2][1] = 3.25f;
    record.slots[100][15] = 4.0f;
    record.slots[100][66] = 5.0f;
    Bytes bytes = encode_covariance(record);
    ASSERT_EQ(bytes.size(), 26400u);
    ByteReader in(bytes);
    EXPECT_EQ(in.float4(0), 1.5f);
    // Slot 66 of one block and slot 1 of the next are neighbours, at 260 and 264, so a wrong block
    // size would show here.
    EXPECT_EQ(in.float4(260), -2.5f);
    EXPECT_EQ(in.float4(264), 3.25f);
    EXPECT_EQ(in.float4(264 * 99 + 56), 4.0f);
    EXPECT_EQ(in.float4(26396), 5.0f);
    EXPECT_EQ(decode_covariance(bytes), record);
}

TEST(Covariance, FileRoundTripAndShortFiles) {
    TestFolder folder;
    CovarianceRecord record;
    for (int a = 1; a <= 100; ++a) {
        // Neighbouring slots differ by 1 and neighbouring intervals by 0.5, so a shift by one
        // place in either direction breaks the comparison.
        for (int k = 1; k <= kCovarianceSlots; ++k)
            record.slots[a][k] = a * 0.5f - k;
    }
    save_covariance(folder / "TEMP.COV", record);
    EXPECT_EQ(load_covariance(folder / "TEMP.COV"), record);
    expect_every_truncation_refused(
        encode_covariance(record), folder,
        [](const std::filesystem::path& p) { load_covariance(p); }, 263);
}


TEST(Covariance, ValuesNoSimulationGivesAreRefusedBeforeCosting) {
    CovarianceRecord valid;
    valid.slots[3][5] = 1e21f;
    valid.slots[4][1] = -2.5e20f;
    // The path only goes into the error message; the check opens no file.
    const std::filesystem::path file = "RUN.COV";
    EXPECT_NO_THROW(check_covariance_values(valid, file));
    // Covers NaN, both infinities, a finite value far beyond the limit, and a negative one just
    // beyond it that only the absolute value reveals.
    for (float value : {std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 3e38f, -1.1e22f}) {
        CovarianceRecord record = valid;
        // The very last slot is used, so the check must walk every interval and slot to find it.
        record.slots[100][66] = value;
        testsupport::expect_file_error([&] { check_covariance_values(record, file); }, file,
                                       fmt::format("interval 100 holds a covariance of {} (pair 66)",
                                                   value));
    }
}

}  // namespace
}  // namespace formats
