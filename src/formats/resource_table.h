#pragma once

// The resource list file (".RES"): one record of 1110 bytes, the 30 entries in order.
// Entry k (1..30) starts at 37 (k-1):
//     0  31  name       CountedString[30], length 0 for an empty entry
//    31   6  unit_cost  Real6, 0..999.99 per hour, session or month
// Entries 1..10 are personnel, 11..20 facilities, 21..30 drugs.

#include <cstddef>
#include <filesystem>
#include <string>

#include "formats/file_io.h"
#include "formats/one_based.h"
#include "formats/real6.h"

namespace formats {

inline constexpr std::size_t kResourceEntrySize = 37;
inline constexpr std::size_t kResourceTableSize = 30 * kResourceEntrySize;  // 1110
inline constexpr int kResourcesPerCategory = 10;

struct ResourceEntry {
    std::string name;  // up to 30 characters
    Real6 unit_cost = 0;
    bool operator==(const ResourceEntry&) const = default;
};

enum class ResourceCategory { personnel = 0, facilities = 1, drugs = 2 };

/// The table position of resource k (1..10) of a category: k, 10 + k or 20 + k.
constexpr int resource_entry_number(ResourceCategory category, int k) {
    return kResourcesPerCategory * static_cast<int>(category) + k;
}

/// entries[1..30]; a new table has every entry empty with cost 0.
struct ResourceTable {
    OneBased<ResourceEntry, 30> entries;

    ResourceEntry& entry(ResourceCategory category, int k) {
        return entries[resource_entry_number(category, k)];
    }
    const ResourceEntry& entry(ResourceCategory category, int k) const {
        return entries[resource_entry_number(category, k)];
    }
    bool operator==(const ResourceTable&) const = default;
};

/// Throws Real6RangeError when a cost is too large for a six-byte real.
Bytes encode_resource_table(const ResourceTable& table);
ResourceTable decode_resource_table(std::span<const std::uint8_t> bytes);

/// Throws FileError when the file is missing, unreadable or shorter than 1110 bytes.
ResourceTable load_resource_table(const std::filesystem::path& path);
void save_resource_table(const std::filesystem::path& path, const ResourceTable& table);

}  // namespace formats
