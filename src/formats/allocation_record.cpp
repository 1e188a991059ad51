/*
 * Converts an allocation record to and from its file bytes, at offsets that depend on the model's
 * number of states. Encoding and decoding take their positions from the same `AllocationLayout`,
 * so a change there moves both together. Loading and saving add the file access around them.
 */
#include "formats/allocation_record.h"

#include <stdexcept>

#include "formats/array_codec.h"
#include "formats/bytes.h"

namespace formats {

namespace {

// Offsets of the parts of state s (1-based) in a record of S states.
struct AllocationLayout {
    std::size_t states;

    // A state takes two kinds of ten six-byte amounts, 120 bytes; state 2, kind 1 starts at 180.
    std::size_t amounts(std::size_t s, std::size_t kind) const { return 120 * (s - 1) + 60 * kind; }
    std::size_t includes(std::size_t s, std::size_t regime) const {
        // With two states the amounts end at 240, so state 2, regime 3 starts at 240 + 40 + 20 =
        // 300.
        return 120 * states + 40 * (s - 1) + 10 * (regime - 1);
    }
    // With two states, state 2 starts at 324 and its four bytes end the record at 328.
    std::size_t percents(std::size_t s) const { return 160 * states + 4 * (s - 1); }
};

AllocationLayout layout_of(ModelKind model) {
    int states = allocation_state_count(model);
    // Without this check a model with no states would give an empty record instead of an error.
    if (states == 0) {
        throw std::invalid_argument("an allocation belongs to a selected model");
    }
    return {static_cast<std::size_t>(states)};
}

}  // namespace

Bytes encode_allocation(const AllocationRecord& record, ModelKind model) {
    AllocationLayout layout = layout_of(model);
    Bytes bytes(allocation_record_size(model), 0);
    ByteWriter out(bytes);
    for (std::size_t s = 1; s <= layout.states; ++s) {
        // Kinds count from 0, unlike states and regimes.
        for (std::size_t kind = 0; kind < 2; ++kind) {
            write_real6s(out, layout.amounts(s, kind), record.monthly_amount[s][kind]);
        }
        for (std::size_t g = 1; g <= kDrugRegimes; ++g) {
            write_bytes(out, layout.includes(s, g), record.regime_includes[s][g]);
        }
        write_bytes(out, layout.percents(s), record.regime_percent[s]);
    }
    return bytes;
}

AllocationRecord decode_allocation(std::span<const std::uint8_t> bytes, ModelKind model) {
    AllocationLayout layout = layout_of(model);
    // A longer span is accepted and its tail is not read.
    if (bytes.size() < allocation_record_size(model)) {
        throw std::invalid_argument("an allocation record is 164 bytes per state");
    }
    ByteReader in(bytes);
    // States above the model's count are not read and keep their initial values.
    AllocationRecord record;
    for (std::size_t s = 1; s <= layout.states; ++s) {
        for (std::size_t kind = 0; kind < 2; ++kind) {
            read_real6s(in, layout.amounts(s, kind), record.monthly_amount[s][kind]);
        }
        for (std::size_t g = 1; g <= kDrugRegimes; ++g) {
            read_bytes(in, layout.includes(s, g), record.regime_includes[s][g]);
        }
        read_bytes(in, layout.percents(s), record.regime_percent[s]);
    }
    return record;
}

AllocationRecord load_allocation(const std::filesystem::path& path, ModelKind model) {
    layout_of(model);  // refuse ModelKind::none before touching the file
    return decode_allocation(read_record_file(path, allocation_record_size(model)), model);
}

void save_allocation(const std::filesystem::path& path, const AllocationRecord& record,
                     ModelKind model) {
    // Encoding finishes before the save begins, so an amount out of range throws with the file
    // untouched.
    save_whole_file(path, encode_allocation(record, model));
}

}  // namespace formats
