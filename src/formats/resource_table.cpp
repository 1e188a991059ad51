/*
 * Converts the resource list between its table in memory and its fixed record of bytes, and loads
 * and saves it as a file. Encoding and decoding walk the entries with the same offsets, so a
 * layout change must reach both.
 */
#include "formats/resource_table.h"

#include <stdexcept>

#include "formats/bytes.h"

namespace formats {

namespace {

constexpr std::size_t kNameCapacity = 30;
// The name takes a length byte and 30 characters, so the cost follows at 31.
constexpr std::size_t kCostOffset = 31;

// k starts at 1; 0 would wrap around. Entry 13 starts at 37 * 12 = 444.
std::size_t entry_offset(std::size_t k) {
    return kResourceEntrySize * (k - 1);
}

}  // namespace

Bytes encode_resource_table(const ResourceTable& table) {
    Bytes bytes(kResourceTableSize, 0);
    ByteWriter out(bytes);
    for (std::size_t k = 1; k <= table.entries.size(); ++k) {
        out.counted_string(entry_offset(k), kNameCapacity, table.entries[k].name);
        out.real6(entry_offset(k) + kCostOffset, table.entries[k].unit_cost);
    }
    return bytes;
}

ResourceTable decode_resource_table(std::span<const std::uint8_t> bytes) {
    // Checked once for all the reads below. Longer input is accepted and its extra bytes are
    // ignored.
    if (bytes.size() < kResourceTableSize) {
        throw std::invalid_argument("a resource list record is 1110 bytes");
    }
    ByteReader in(bytes);
    ResourceTable table;
    for (std::size_t k = 1; k <= table.entries.size(); ++k) {
        table.entries[k].name = in.counted_string(entry_offset(k), kNameCapacity);
        table.entries[k].unit_cost = in.real6(entry_offset(k) + kCostOffset);
    }
    return table;
}

ResourceTable load_resource_table(const std::filesystem::path& path) {
    return decode_resource_table(read_record_file(path, kResourceTableSize));
}

void save_resource_table(const std::filesystem::path& path, const ResourceTable& table) {
    save_whole_file(path, encode_resource_table(table));
}

}  // namespace formats
