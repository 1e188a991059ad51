/*
 * Checks the byte layout of the resource list, the empty list and the trip through a file. The
 * layout test encodes a table and reads single fields back at fixed offsets, so an error made
 * alike in encoding and decoding would still show.
 */
#include "formats/resource_table.h"

#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_every_truncation_refused;

ResourceTable sample_table() {
    ResourceTable table;
    for (int k = 1; k <= 30; ++k) {
        // A quarter is exact in binary, so these costs survive the six-byte format unchanged and
        // can be compared for equality.
        table.entries[k] = {"Resource " + std::to_string(k), k + 0.25L};
    }
    return table;
}

TEST(ResourceTable, EntriesAtTheirOffsets) {
    ResourceTable table = sample_table();
    // Facility 3 is entry 10 * 1 + 3 = 13, and its name fills the whole capacity.
    table.entry(ResourceCategory::facilities, 3) = {std::string(30, 'F'), 999.99L};
    Bytes bytes = encode_resource_table(table);
    ASSERT_EQ(bytes.size(), 1110u);
    ByteReader in(bytes);
    struct Case {
        std::size_t offset;
        std::string name;
        Real6 cost;
    };
    // Offsets are 37 * (k - 1): entry 21 is at 740 and entry 30 at 1073. The cost 999.99 has no
    // exact binary form, so its expected value is rounded first.
    const Case cases[] = {
        {0, "Resource 1", 1.25L},
        {37, "Resource 2", 2.25L},
        {444, std::string(30, 'F'), to_real6(999.99L)},  // facility 3 is entry 13
        {740, "Resource 21", 21.25L},                    // drug 1
        {1073, "Resource 30", 30.25L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(in.counted_string(c.offset, 30), c.name) << c.offset;
        EXPECT_EQ(in.real6(c.offset + 31), c.cost) << c.offset;
    }
    EXPECT_EQ(bytes[444], 30);  // a name of 30 characters is stored whole
    EXPECT_EQ(resource_entry_number(ResourceCategory::personnel, 10), 10);
    EXPECT_EQ(resource_entry_number(ResourceCategory::drugs, 10), 30);
}

TEST(ResourceTable, NewListIsThirtyEmptyEntries) {
    EXPECT_EQ(encode_resource_table(ResourceTable{}), Bytes(1110, 0));
    EXPECT_EQ(decode_resource_table(Bytes(1110, 0)), ResourceTable{});
}

TEST(ResourceTable, FileRoundTripAndShortFiles) {
    TestFolder folder;
    ResourceTable table = sample_table();
    // Rounded before saving, because the loaded cost is a six-byte real and would differ from the
    // long double 12.34.
    table.entries[5].unit_cost = to_real6(12.34L);
    save_resource_table(folder / "LIST.RES", table);
    EXPECT_EQ(load_resource_table(folder / "LIST.RES"), table);
    expect_every_truncation_refused(
        encode_resource_table(table), folder,
        [](const std::filesystem::path& p) { load_resource_table(p); }, 7);
}

}  // namespace
}  // namespace formats
