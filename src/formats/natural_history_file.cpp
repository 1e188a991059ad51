/*
 * Turns a NaturalHistory into the byte image of its file and back. Encoding starts from a zeroed
 * buffer and fills one block per category: the two names first, then the fields of whichever
 * variant the record holds. Decoding walks the same blocks under the model the caller gives and
 * afterwards takes the group name tables from the first blocks. The read and write helpers form
 * pairs with the same offsets, so a change to one side needs the same change to the other.
 */
#include "formats/natural_history_file.h"

#include <stdexcept>

#include "formats/array_codec.h"
#include "formats/bytes.h"

namespace formats {

namespace {

// A name takes one byte more than its capacity: 0 + 1 + 30 puts the age group name at 31, and 31 +
// 1 + 20 gives 52, the reserved byte. Offsets here and in the helpers below count from the start
// of the block or are passed in on that basis.
constexpr std::size_t kPatientGroupNameOffset = 0;
constexpr std::size_t kPatientGroupNameCapacity = 30;
constexpr std::size_t kAgeGroupNameOffset = 31;
constexpr std::size_t kAgeGroupNameCapacity = 20;

TransitionDuration read_duration(const ByteReader& in, std::size_t offset) {
    return {in.int16(offset), in.int16(offset + 2), in.int16(offset + 4)};
}

void write_duration(ByteWriter& out, std::size_t offset, const TransitionDuration& duration) {
    out.int16(offset, duration.mean_months);
    out.int16(offset + 2, duration.time_months);
    out.int16(offset + 4, duration.percent_by_time);
}

// N comes from the array type, so the same code serves 2, 6 or 12 transitions. With offset 207 and
// k = 4 the read starts at 207 + 6 x 3 = 225.
template <std::size_t N>
void read_specs(const ByteReader& in, std::size_t offset, OneBased<TransitionDuration, N>& out) {
    for (std::size_t k = 1; k <= N; ++k) {
        out[k] = read_duration(in, offset + 6 * (k - 1));
    }
}

template <std::size_t N>
void write_specs(ByteWriter& out, std::size_t offset, const OneBased<TransitionDuration, N>& in) {
    for (std::size_t k = 1; k <= N; ++k) {
        write_duration(out, offset + 6 * (k - 1), in[k]);
    }
}

// Reads all 18 episode percentages whatever max_episodes says, so the ones not in use survive a
// load and save. The leading values take 8 bytes and the percentages 36, 44 in all.
AcuteRemissionCycle read_cycle(const ByteReader& in, std::size_t offset) {
    AcuteRemissionCycle cycle;
    cycle.mean_remission_weeks = in.int16(offset);
    cycle.acute_days = in.int16(offset + 2);
    cycle.terminal_percent = in.int16(offset + 4);
    cycle.max_episodes = in.int16(offset + 6);
    read_int16s(in, offset + 8, cycle.episode_death_percent);
    return cycle;
}

void write_cycle(ByteWriter& out, std::size_t offset, const AcuteRemissionCycle& cycle) {
    out.int16(offset, cycle.mean_remission_weeks);
    out.int16(offset + 2, cycle.acute_days);
    out.int16(offset + 4, cycle.terminal_percent);
    out.int16(offset + 6, cycle.max_episodes);
    write_int16s(out, offset + 8, cycle.episode_death_percent);
}

TerminalDays read_days(const ByteReader& in, std::size_t offset) {
    return {in.int16(offset), in.int16(offset + 2)};
}

void write_days(ByteWriter& out, std::size_t offset, const TerminalDays& days) {
    out.int16(offset, days.terminal_min_days);
    out.int16(offset + 2, days.terminal_max_days);
}

SimpleModelData read_simple(const ByteReader& in) {
    SimpleModelData data;
    read_real6s(in, 53, data.gamma_params);
    read_real6s(in, 77, data.weibull_params);
    read_specs(in, 101, data.durations);
    return data;
}

void write_simple(ByteWriter& out, const SimpleModelData& data) {
    write_real6s(out, 53, data.gamma_params);
    write_real6s(out, 77, data.weibull_params);
    write_specs(out, 101, data.durations);
}

// The offsets are running sums, 53 + 5 x 2 = 63, 63 + 12 x 6 = 135 and so on, so a changed array
// length moves every later field, here and in write_who.
WhoModelData read_who(const ByteReader& in) {
    WhoModelData data;
    read_int16s(in, 53, data.path_percent);
    read_real6s(in, 63, data.gamma_params);
    read_real6s(in, 135, data.weibull_params);
    read_specs(in, 207, data.durations);
    data.aids_cycle = read_cycle(in, 243);
    data.terminal_days = read_days(in, 287);
    return data;
}

void write_who(ByteWriter& out, const WhoModelData& data) {
    write_int16s(out, 53, data.path_percent);
    write_real6s(out, 63, data.gamma_params);
    write_real6s(out, 135, data.weibull_params);
    write_specs(out, 207, data.durations);
    write_cycle(out, 243, data.aids_cycle);
    write_days(out, 287, data.terminal_days);
}

CdcModelData read_cdc(const ByteReader& in) {
    CdcModelData data;
    read_int16s(in, 53, data.stage_iv_first_percent);
    data.c1_cycle = read_cycle(in, 59);
    data.c1d_cycle = read_cycle(in, 103);
    read_int16s(in, 147, data.progression_percent);
    read_int16s(in, 169, data.stage_iv_percent);
    read_real6s(in, 185, data.gamma_params);
    read_real6s(in, 329, data.weibull_params);
    read_specs(in, 473, data.durations);
    // A pair of days takes 4 bytes, so k = 3 reads at 553 and ends exactly at the block size of
    // 557.
    for (std::size_t k = 1; k <= 3; ++k) {
        data.terminal_days[k] = read_days(in, 545 + 4 * (k - 1));
    }
    return data;
}

void write_cdc(ByteWriter& out, const CdcModelData& data) {
    write_int16s(out, 53, data.stage_iv_first_percent);
    write_cycle(out, 59, data.c1_cycle);
    write_cycle(out, 103, data.c1d_cycle);
    write_int16s(out, 147, data.progression_percent);
    write_int16s(out, 169, data.stage_iv_percent);
    write_real6s(out, 185, data.gamma_params);
    write_real6s(out, 329, data.weibull_params);
    write_specs(out, 473, data.durations);
    for (std::size_t k = 1; k <= 3; ++k) {
        write_days(out, 545 + 4 * (k - 1), data.terminal_days[k]);
    }
}

// ModelKind::none leaves the switch and throws, since it has no layout to read; empty_model_data
// accepts it.
ModelData read_model_data(const ByteReader& in, ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return read_simple(in);
        case ModelKind::who:
            return read_who(in);
        case ModelKind::cdc:
            return read_cdc(in);
        case ModelKind::none:
            break;
    }
    throw std::invalid_argument("a natural history file is read under a selected model");
}

// The overload that matches the held variant picks the layout for std::visit. A type added to
// ModelData without an overload here does not compile.
struct ModelDataWriter {
    ByteWriter& out;
    void operator()(const SimpleModelData& data) const { write_simple(out, data); }
    void operator()(const WhoModelData& data) const { write_who(out, data); }
    void operator()(const CdcModelData& data) const { write_cdc(out, data); }
};

}  // namespace

ModelData empty_model_data(ModelKind model) {
    switch (model) {
        case ModelKind::who:
            return WhoModelData{};
        case ModelKind::cdc:
            return CdcModelData{};
        case ModelKind::simple:
        case ModelKind::none:
            break;
    }
    return SimpleModelData{};
}

Bytes encode_natural_history(const NaturalHistory& history) {
    // Zero-filled, so the reserved byte and the bytes after a short variant are 0.
    Bytes bytes(kNaturalHistoryFileSize, 0);
    for (int g = 1; g <= kPatientGroups; ++g) {
        for (int a = 1; a <= kAgeGroups; ++a) {
            std::span<std::uint8_t> block(bytes.data() + natural_history_block_offset(g, a),
                                          kNaturalHistoryBlockSize);
            ByteWriter out(block);
            out.counted_string(kPatientGroupNameOffset, kPatientGroupNameCapacity,
                               history.patient_group_names[g]);
            out.counted_string(kAgeGroupNameOffset, kAgeGroupNameCapacity,
                               history.age_group_names[a]);
            // The record's own variant decides the layout here, while decoding applies one model
            // to all 12 blocks, so a history reads back equal only if its records share that
            // model.
            std::visit(ModelDataWriter{out}, history.data[g][a].model_data);
        }
    }
    return bytes;
}

NaturalHistory decode_natural_history(std::span<const std::uint8_t> bytes, ModelKind model) {
    // Must come before the blocks are cut out, since subspan requires its range to lie inside the
    // input. A longer input is accepted and the bytes after 6684 are ignored.
    if (bytes.size() < kNaturalHistoryFileSize) {
        throw std::invalid_argument("a natural history record is 6684 bytes");
    }
    NaturalHistory history;
    for (int g = 1; g <= kPatientGroups; ++g) {
        for (int a = 1; a <= kAgeGroups; ++a) {
            ByteReader in(
                bytes.subspan(natural_history_block_offset(g, a), kNaturalHistoryBlockSize));
            NaturalHistoryRecord& record = history.data[g][a];
            record.patient_group_name =
                in.counted_string(kPatientGroupNameOffset, kPatientGroupNameCapacity);
            record.age_group_name = in.counted_string(kAgeGroupNameOffset, kAgeGroupNameCapacity);
            record.model_data = read_model_data(in, model);
        }
    }
    for (int g = 1; g <= kPatientGroups; ++g) {
        history.patient_group_names[g] = history.data[g][1].patient_group_name;
    }
    for (int a = 1; a <= kAgeGroups; ++a) {
        history.age_group_names[a] = history.data[1][a].age_group_name;
    }
    return history;
}

// Encoding reads the names from the tables and leaves the records alone, so after a save the
// records may still hold other names until this is called. The tables must be set first.
void copy_group_names_into_blocks(NaturalHistory& history) {
    for (int g = 1; g <= kPatientGroups; ++g) {
        for (int a = 1; a <= kAgeGroups; ++a) {
            history.data[g][a].patient_group_name = history.patient_group_names[g];
            history.data[g][a].age_group_name = history.age_group_names[a];
        }
    }
}

NaturalHistory load_natural_history(const std::filesystem::path& path, ModelKind model) {
    return decode_natural_history(read_record_file(path, kNaturalHistoryFileSize), model);
}

void save_natural_history(const std::filesystem::path& path, const NaturalHistory& history) {
    // The encoding is complete before save_whole_file is called, so a Real6RangeError ends the
    // save before the old file is involved.
    save_whole_file(path, encode_natural_history(history));
}

}  // namespace formats
