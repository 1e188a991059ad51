/*
 * Pins down the byte layout of an allocation record for each model and checks that encoding,
 * decoding and file storage agree. With S states, the bytes hold 120 S of amounts, then 40 S of
 * regime inclusions, then 4 S of percentages, so 164 S in all. sample_allocation supplies records
 * whose values reveal a misplaced field, while the WHO test sets a few fields by hand and reads
 * them back at literal offsets.
 */
#include "formats/allocation_record.h"

#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;
using testsupport::expect_every_truncation_refused;

// Values that name their place: amount s.t.r = 100 s + 10 t + r (+ 0.5), inclusion
// (s + g + r) % 2, percentage 10 s + g.
AllocationRecord sample_allocation(ModelKind model) {
    AllocationRecord record;
    // Fills just the states the model has: a value in a later state would have no place in the
    // bytes, and the whole-record comparison after a round trip would fail.
    for (int s = 1; s <= allocation_state_count(model); ++s) {
        for (int t = 0; t < 2; ++t) {
            for (int r = 1; r <= 10; ++r) {
                // Halves are exact in binary, so the amounts survive the six-byte form unchanged
                // and can be compared with ==.
                record.monthly_amount[s][t][r] = 100 * s + 10 * t + r + 0.5L;
            }
        }
        for (int g = 1; g <= kDrugRegimes; ++g) {
            for (int r = 1; r <= 10; ++r) {
                record.regime_includes[s][g][r] = (s + g + r) % 2;
            }
            // The largest value is 10 x 12 + 4 = 124, which still fits the byte.
            record.regime_percent[s][g] = static_cast<std::uint8_t>(10 * s + g);
        }
    }
    return record;
}

// 164 bytes a state gives 328 for 2 states, 984 for 6 and 1968 for 12.
TEST(AllocationRecord, SizeByModel) {
    EXPECT_EQ(allocation_record_size(ModelKind::simple), 328u);
    EXPECT_EQ(allocation_record_size(ModelKind::who), 984u);
    EXPECT_EQ(allocation_record_size(ModelKind::cdc), 1968u);
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        AllocationRecord record = sample_allocation(model);
        Bytes bytes = encode_allocation(record, model);
        EXPECT_EQ(bytes.size(), allocation_record_size(model));
        EXPECT_EQ(decode_allocation(bytes, model), record) << model_digit(model);
    }
    EXPECT_THROW(encode_allocation({}, ModelKind::none), std::invalid_argument);
}

TEST(AllocationRecord, WhoStateFiveAtItsOffsets) {
    AllocationRecord record;
    record.monthly_amount[5][kPersonnelKind][1] = 12.5L;
    record.monthly_amount[5][kFacilitiesKind][1] = 3.0L;
    record.monthly_amount[5][kFacilitiesKind][10] = 7.0L;
    record.regime_includes[5][1][1] = 1;
    record.regime_includes[5][4][10] = 1;
    record.regime_percent[5][1] = 60;
    record.regime_percent[5][4] = 40;
    Bytes bytes = encode_allocation(record, ModelKind::who);
    ByteReader in(bytes);
    // State 5 follows four blocks of 120 bytes, hence 480; facility 10 is at 480 + 60 + 6 x 9 =
    // 594.
    EXPECT_EQ(in.real6(480), 12.5L);  // amounts of state 5
    EXPECT_EQ(in.real6(540), 3.0L);   // its facilities, 60 bytes on
    EXPECT_EQ(in.real6(594), 7.0L);
    // For six states the inclusions begin at 720 and state 5 is 4 x 40 further on; regime 4, drug
    // 10 is the last of its 40 bytes.
    EXPECT_EQ(in.byte(880), 1);   // inclusions of state 5
    EXPECT_EQ(in.byte(919), 1);   // regime 4, drug 10
    EXPECT_EQ(in.byte(976), 60);  // percentages of state 5
    EXPECT_EQ(in.byte(979), 40);
    // Counting the non-zero bytes shows that nothing was written outside the fields set above.
    int nonzero = 0;
    for (std::uint8_t b : bytes)
        nonzero += b != 0;
    EXPECT_EQ(nonzero, 3 * 2 + 2 + 2);  // these reals have two non-zero bytes each
}

TEST(AllocationRecord, CdcPartsFollowEachOther) {
    AllocationRecord record = sample_allocation(ModelKind::cdc);
    Bytes bytes = encode_allocation(record, ModelKind::cdc);
    ByteReader in(bytes);
    EXPECT_EQ(in.real6(0), 100.5L + 1);           // state 1, personnel 1
    EXPECT_EQ(in.real6(1434), 1200.5L + 20);      // state 12, facility 10: 120 x 11 + 60 + 54
    EXPECT_EQ(in.byte(1440), (1 + 1 + 1) % 2);    // inclusions start at 120 S
    EXPECT_EQ(in.byte(1919), (12 + 4 + 10) % 2);  // state 12, regime 4, drug 10
    EXPECT_EQ(in.byte(1920), 11);                 // percentages start at 160 S
    EXPECT_EQ(in.byte(1967), 124);
}

TEST(AllocationRecord, FileRoundTripAndShortFiles) {
    TestFolder folder;
    AllocationRecord record = sample_allocation(ModelKind::simple);
    save_allocation(folder / "ALLOC.ST1", record, ModelKind::simple);
    EXPECT_EQ(read_whole_file(folder / "ALLOC.ST1").size(), 328u);
    EXPECT_EQ(load_allocation(folder / "ALLOC.ST1", ModelKind::simple), record);
    // A Simple file read as WHO is too short for the WHO record.
    expect_file_error([&] { load_allocation(folder / "ALLOC.ST1", ModelKind::who); },
                      folder / "ALLOC.ST1", "shorter");
    // The longest record is used here, so cuts fall in its amounts, inclusions and percentages
    // alike.
    expect_every_truncation_refused(
        encode_allocation(sample_allocation(ModelKind::cdc), ModelKind::cdc), folder,
        [](const std::filesystem::path& p) { load_allocation(p, ModelKind::cdc); }, 11);
}

}  // namespace
}  // namespace formats
