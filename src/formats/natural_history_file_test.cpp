/*
 * Checks the byte layout of the natural history file, the conversion in both directions, and the
 * handling of names, short files and failed saves. sample_history builds a history for one model,
 * in which a Counter numbers the fields of each block from its category, so a value tells where it
 * came from. The offset tests compare encoded bytes with positions written out as numbers; that
 * catches an offset that is wrong in the same way in reader and writer, which a round trip alone
 * would miss.
 */
#include "formats/natural_history_file.h"

#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;
using testsupport::expect_every_truncation_refused;

// Gives every field of a block its own value, so a field read from a neighbour's offset
// shows up. Reals are multiples of 1/8, exact as six-byte reals.
struct Counter {
    // The last number handed out. Both methods raise it before use, so Counter{1000} yields 1001
    // first, and integers and reals share one sequence without repeats.
    int next;
    std::int16_t int16() { return static_cast<std::int16_t>(++next); }
    Real6 real() { return ++next + 0.125L; }
};

template <std::size_t N>
void fill(OneBased<std::int16_t, N>& values, Counter& c) {
    for (auto& v : values)
        v = c.int16();
}
template <std::size_t N>
void fill(OneBased<Real6, N>& values, Counter& c) {
    for (auto& v : values)
        v = c.real();
}
// A braced list is evaluated from left to right, so the mean gets the lowest number, then the
// time, then the percentage. The + 9 expected in BlocksFollowCategoryOrder rests on this order.
template <std::size_t N>
void fill(OneBased<TransitionDuration, N>& durations, Counter& c) {
    for (auto& s : durations)
        s = {c.int16(), c.int16(), c.int16()};
}
// The empty braces reset the episode percentages before the second step numbers all 18, so a cycle
// uses 22 numbers in the order of its fields.
void fill(AcuteRemissionCycle& cycle, Counter& c) {
    cycle = {c.int16(), c.int16(), c.int16(), c.int16(), {}};
    fill(cycle.episode_death_percent, c);
}
void fill(TerminalDays& days, Counter& c) {
    days = {c.int16(), c.int16()};
}

// The order of the fill calls sets the numbers: in Simple data the gamma and weibull values take 1
// to 8, so durations[1].mean_months is 1000 x category + 9. CDC data, the largest variant, uses
// 156 numbers, well below the 1000 between neighbouring categories, so two blocks do not share a
// value.
ModelData sample_data(ModelKind model, int category) {
    Counter c{1000 * category};
    switch (model) {
        case ModelKind::simple: {
            SimpleModelData d;
            fill(d.gamma_params, c);
            fill(d.weibull_params, c);
            fill(d.durations, c);
            return d;
        }
        case ModelKind::who: {
            WhoModelData d;
            fill(d.path_percent, c);
            fill(d.gamma_params, c);
            fill(d.weibull_params, c);
            fill(d.durations, c);
            fill(d.aids_cycle, c);
            fill(d.terminal_days, c);
            return d;
        }
        default: {
            CdcModelData d;
            fill(d.stage_iv_first_percent, c);
            fill(d.c1_cycle, c);
            fill(d.c1d_cycle, c);
            fill(d.progression_percent, c);
            fill(d.stage_iv_percent, c);
            fill(d.gamma_params, c);
            fill(d.weibull_params, c);
            fill(d.durations, c);
            for (auto& days : d.terminal_days)
                fill(days, c);
            return d;
        }
    }
}

// The records get the same names as the tables. Decoding fills the tables from the blocks, so a
// round trip compares equal only if the two agree beforehand and no name is long enough to be cut.
NaturalHistory sample_history(ModelKind model) {
    NaturalHistory history;
    history.patient_group_names = {{"Homosexual men", "Drug users", "Haemophiliacs", "Others"}};
    history.age_group_names = {{"Under 25", "25 to 45", "Over 45"}};
    for (int g = 1; g <= kPatientGroups; ++g) {
        for (int a = 1; a <= kAgeGroups; ++a) {
            history.data[g][a] = {history.patient_group_names[g], history.age_group_names[a],
                                  sample_data(model, category_index(g, a))};
        }
    }
    return history;
}

// The offset counts from the start of the block; expect_block_fields adds the block's own
// position.
struct Int16At {
    std::size_t offset;
    std::int16_t expected;
};
struct RealAt {
    std::size_t offset;
    Real6 expected;
};

// Checks fields of block (2, 3), which starts at 1671 + 2 x 557 = 2785.
void expect_block_fields(const Bytes& bytes, std::initializer_list<Int16At> ints,
                         std::initializer_list<RealAt> reals) {
    // The two block numbers differ, so exchanging group and age would show: block (3, 2) starts at
    // 1671 x 2 + 557 = 3899.
    constexpr std::size_t kBlock = 2785;
    ByteReader in(bytes);
    for (const Int16At& field : ints) {
        EXPECT_EQ(in.int16(kBlock + field.offset), field.expected) << "offset " << field.offset;
    }
    for (const RealAt& field : reals) {
        EXPECT_EQ(in.real6(kBlock + field.offset), field.expected) << "offset " << field.offset;
    }
}

TEST(NaturalHistoryFile, BlocksFollowCategoryOrder) {
    EXPECT_EQ(kNaturalHistoryFileSize, 6684u);
    EXPECT_EQ(natural_history_block_offset(1, 1), 0u);
    // The third age group follows two blocks, 2 x 557 = 1114. The last block below starts at 3 x
    // 1671 + 1114 = 6127, which leaves exactly 557 bytes up to 6684.
    EXPECT_EQ(natural_history_block_offset(1, 3), 1114u);
    EXPECT_EQ(natural_history_block_offset(2, 1), 1671u);
    EXPECT_EQ(natural_history_block_offset(4, 3), 6127u);

    // Every block holds the data of its own category: the first duration of block (g, a)
    // was numbered from 1000 x category.
    Bytes bytes = encode_natural_history(sample_history(ModelKind::simple));
    ByteReader in(bytes);
    for (int g = 1; g <= kPatientGroups; ++g) {
        for (int a = 1; a <= kAgeGroups; ++a) {
            // Worked out from plain numbers instead of natural_history_block_offset, so an error
            // in that function cannot also shift the expected position.
            std::size_t block = 1671 * (g - 1) + 557 * (a - 1);
            EXPECT_EQ(in.int16(block + 101), 1000 * category_index(g, a) + 9) << g << "," << a;
        }
    }
}

TEST(NaturalHistoryFile, SimpleFieldsAtTheirOffsets) {
    NaturalHistory history = sample_history(ModelKind::simple);
    const SimpleModelData& d = history.data[2][3].simple();
    Bytes bytes = encode_natural_history(history);
    ASSERT_EQ(bytes.size(), 6684u);  // also for a model that uses 60 bytes of a block
    expect_block_fields(bytes,
                        {{101, d.durations[1].mean_months},
                         {103, d.durations[1].time_months},
                         {105, d.durations[1].percent_by_time},
                         {107, d.durations[2].mean_months},
                         {109, d.durations[2].time_months},
                         {111, d.durations[2].percent_by_time}},
                        {{53, d.gamma_params[1]},
                         {59, d.gamma_params[2]},
                         {65, d.gamma_params[3]},
                         {71, d.gamma_params[4]},
                         {77, d.weibull_params[1]},
                         {83, d.weibull_params[2]},
                         {89, d.weibull_params[3]},
                         {95, d.weibull_params[4]}});
    // Two durations from 101 end at 101 + 2 x 6 = 113, and from there the zero fill of the encoder
    // must show through. ASSERT stops at the first wrong byte instead of reporting up to 444 of
    // them.
    for (std::size_t offset = 113; offset < 557; ++offset) {
        ASSERT_EQ(bytes[2785 + offset], 0) << "offset " << offset;
    }
}

TEST(NaturalHistoryFile, WhoFieldsAtTheirOffsets) {
    NaturalHistory history = sample_history(ModelKind::who);
    const WhoModelData& d = history.data[2][3].who();
    Bytes bytes = encode_natural_history(history);
    // The longer arrays are checked at both ends, which fixes their start and their element size.
    // For example, durations[4] lies at 207 + 3 x 6 = 225 and the last episode percentage at 251 +
    // 17 x 2 = 285.
    expect_block_fields(bytes,
                        {{53, d.path_percent[1]},
                         {55, d.path_percent[2]},
                         {57, d.path_percent[3]},
                         {59, d.path_percent[4]},
                         {61, d.path_percent[5]},
                         {207, d.durations[1].mean_months},
                         {211, d.durations[1].percent_by_time},
                         {213, d.durations[2].mean_months},
                         {225, d.durations[4].mean_months},
                         {237, d.durations[6].mean_months},
                         {241, d.durations[6].percent_by_time},
                         {243, d.aids_cycle.mean_remission_weeks},
                         {245, d.aids_cycle.acute_days},
                         {247, d.aids_cycle.terminal_percent},
                         {249, d.aids_cycle.max_episodes},
                         {251, d.aids_cycle.episode_death_percent[1]},
                         {285, d.aids_cycle.episode_death_percent[18]},
                         {287, d.terminal_days.terminal_min_days},
                         {289, d.terminal_days.terminal_max_days}},
                        {{63, d.gamma_params[1]},
                         {69, d.gamma_params[2]},
                         {123, d.gamma_params[11]},
                         {129, d.gamma_params[12]},
                         {135, d.weibull_params[1]},
                         {141, d.weibull_params[2]},
                         {195, d.weibull_params[11]},
                         {201, d.weibull_params[12]}});
    // The terminal days end at 287 + 4 = 291, where the unused rest of the block begins.
    for (std::size_t offset = 291; offset < 557; ++offset) {
        ASSERT_EQ(bytes[2785 + offset], 0) << "offset " << offset;
    }
}

// CDC data runs to 545 + 3 x 4 = 557, the end of the block, so there is no zero tail to check.
// Both cycles share one layout 44 bytes apart: max_episodes lies at 59 + 6 = 65 and at 103 + 6 =
// 109.
TEST(NaturalHistoryFile, CdcFieldsAtTheirOffsets) {
    NaturalHistory history = sample_history(ModelKind::cdc);
    const CdcModelData& d = history.data[2][3].cdc();
    Bytes bytes = encode_natural_history(history);
    expect_block_fields(bytes,
                        {{53, d.stage_iv_first_percent[1]},
                         {57, d.stage_iv_first_percent[3]},
                         {59, d.c1_cycle.mean_remission_weeks},
                         {65, d.c1_cycle.max_episodes},
                         {67, d.c1_cycle.episode_death_percent[1]},
                         {101, d.c1_cycle.episode_death_percent[18]},
                         {103, d.c1d_cycle.mean_remission_weeks},
                         {109, d.c1d_cycle.max_episodes},
                         {111, d.c1d_cycle.episode_death_percent[1]},
                         {147, d.progression_percent[1]},
                         {153, d.progression_percent[4]},
                         {167, d.progression_percent[11]},
                         {169, d.stage_iv_percent[1]},
                         {183, d.stage_iv_percent[8]},
                         {473, d.durations[1].mean_months},
                         {479, d.durations[2].mean_months},
                         {515, d.durations[8].mean_months},
                         {539, d.durations[12].mean_months},
                         {543, d.durations[12].percent_by_time},
                         {545, d.terminal_days[1].terminal_min_days},  // Term C1
                         {547, d.terminal_days[1].terminal_max_days},
                         {549, d.terminal_days[2].terminal_min_days},  // Term C1 plus D
                         {551, d.terminal_days[2].terminal_max_days},
                         {553, d.terminal_days[3].terminal_min_days},  // Term D
                         {555, d.terminal_days[3].terminal_max_days}},
                        {{185, d.gamma_params[1]},
                         {191, d.gamma_params[2]},
                         {245, d.gamma_params[11]},
                         {251, d.gamma_params[12]},
                         {317, d.gamma_params[23]},
                         {323, d.gamma_params[24]},
                         {329, d.weibull_params[1]},
                         {335, d.weibull_params[2]},
                         {401, d.weibull_params[13]},
                         {407, d.weibull_params[14]},
                         {461, d.weibull_params[23]},
                         {467, d.weibull_params[24]}});
}

// Equality covers the array elements that the WHO and CDC offset tests skip, and the names. It can
// be exact because the sample reals lose nothing as six-byte reals.
TEST(NaturalHistoryFile, DecodesWhatItEncodesForEveryModel) {
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        NaturalHistory history = sample_history(model);
        EXPECT_EQ(decode_natural_history(encode_natural_history(history), model), history)
            << "model " << model_digit(model);
    }
}

TEST(NaturalHistoryFile, AnotherModelsFileIsReadWithTheSelectedVariant) {
    // The file does not say its model: a CDC file read under WHO is not refused, and each
    // WHO field takes the bytes at its own offset.
    NaturalHistory cdc_history = sample_history(ModelKind::cdc);
    Bytes bytes = encode_natural_history(cdc_history);
    NaturalHistory as_who = decode_natural_history(bytes, ModelKind::who);
    const CdcModelData& cdc = cdc_history.data[2][3].cdc();
    const WhoModelData& who = as_who.data[2][3].who();
    EXPECT_EQ(who.path_percent[1], cdc.stage_iv_first_percent[1]);      // both at 53
    EXPECT_EQ(who.path_percent[4], cdc.c1_cycle.mean_remission_weeks);  // both at 59
    ByteReader in(bytes);
    // Offset 249 falls inside the CDC gamma_params[11] (bytes 245 to 250) and 289 inside
    // gamma_params[18] (287 to 292). These WHO integers are therefore pieces of reals, and the
    // expected values are read straight from the bytes.
    EXPECT_EQ(who.aids_cycle.max_episodes, in.int16(2785 + 249));
    EXPECT_EQ(who.terminal_days.terminal_max_days, in.int16(2785 + 289));
    // The names lie before the model data, at the same offsets under every model, so they come
    // through unharmed.
    EXPECT_EQ(as_who.patient_group_names, cdc_history.patient_group_names);
}

// Transition k uses elements 2k - 1 and 2k: k = 6 reads the last WHO pair, 11 and 12, and k = 2
// writes 3 and 4. The four written values differ, so exchanging the arrays or the members of a
// pair would show.
TEST(NaturalHistoryFile, TransitionParamsGatherBothArrays) {
    WhoModelData d = std::get<WhoModelData>(sample_data(ModelKind::who, 1));
    DistributionParams p = transition_params(d, 6);
    EXPECT_EQ(p, (DistributionParams{d.gamma_params[11], d.gamma_params[12], d.weibull_params[11],
                                     d.weibull_params[12]}));
    set_transition_params(d, 2, {1.5L, 2.5L, 3.5L, 4.5L});
    EXPECT_EQ(d.gamma_params[3], 1.5L);
    EXPECT_EQ(d.gamma_params[4], 2.5L);
    EXPECT_EQ(d.weibull_params[3], 3.5L);
    EXPECT_EQ(d.weibull_params[4], 4.5L);
}

TEST(NaturalHistoryFile, NamesComeFromTheFirstBlocksAndGoToEveryBlock) {
    TestFolder folder;
    // A file of another tool: the blocks disagree about the names of group 2 and age 3.
    Bytes bytes = encode_natural_history(sample_history(ModelKind::who));
    ByteWriter edit(bytes);
    // Neither edit touches a block that feeds the table in question: patient names come from age
    // group 1, age names from patient group 1. The 31 added below is the offset of the age group
    // name.
    edit.counted_string(natural_history_block_offset(2, 2), 30, "Someone else");
    edit.counted_string(natural_history_block_offset(4, 3) + 31, 20, "Elderly");
    folder.write("COHORT.AD2", bytes);

    NaturalHistory loaded = load_natural_history(folder / "COHORT.AD2", ModelKind::who);
    EXPECT_EQ(loaded.patient_group_names[2], "Drug users");  // from block (2, 1)
    EXPECT_EQ(loaded.age_group_names[3], "Over 45");         // from block (1, 3)
    EXPECT_EQ(loaded.data[2][2].patient_group_name, "Someone else");

    // The record of block (2, 2) still holds the foreign name here, so the checks after the save
    // show that the encoder writes the table names.
    save_natural_history(folder / "COHORT.AD2", loaded);
    Bytes saved = read_whole_file(folder / "COHORT.AD2");
    ByteReader in(saved);
    for (int g = 1; g <= kPatientGroups; ++g) {
        for (int a = 1; a <= kAgeGroups; ++a) {
            std::size_t block = natural_history_block_offset(g, a);
            EXPECT_EQ(in.counted_string(block, 30), loaded.patient_group_names[g]);
            EXPECT_EQ(in.counted_string(block + 31, 20), loaded.age_group_names[a]);
        }
    }
    // The whole file is back to the unedited sample: a save builds a fresh zeroed image, so
    // nothing of the foreign names remains.
    EXPECT_EQ(saved, encode_natural_history(sample_history(ModelKind::who)));

    // The save took the history as const and left its records unchanged; the names in memory
    // change only with this call.
    copy_group_names_into_blocks(loaded);
    EXPECT_EQ(loaded.data[2][2].patient_group_name, "Drug users");
    EXPECT_EQ(loaded.data[4][3].age_group_name, "Over 45");
}

TEST(NaturalHistoryFile, NamesAreCutToTheirCapacity) {
    NaturalHistory history = sample_history(ModelKind::simple);
    // 35 characters must lose five to fit the 30 of this field, while the 20 of the age group name
    // fill theirs exactly and must stay whole.
    history.patient_group_names[1] = std::string(35, 'P');
    history.age_group_names[1] = std::string(20, 'A');
    NaturalHistory back =
        decode_natural_history(encode_natural_history(history), ModelKind::simple);
    EXPECT_EQ(back.patient_group_names[1], std::string(30, 'P'));
    EXPECT_EQ(back.age_group_names[1], std::string(20, 'A'));
    EXPECT_EQ(back.data[1][1].simple(), history.data[1][1].simple());  // the names end in time
}

TEST(NaturalHistoryFile, MissingOrShortFileIsAFileError) {
    TestFolder folder;
    auto load = [](const std::filesystem::path& path) {
        load_natural_history(path, ModelKind::cdc);
    };
    // The error has to come from the reading step as a FileError; the size check in
    // decode_natural_history would throw std::invalid_argument instead.
    expect_file_error([&] { load(folder / "NONE.AD3"); }, folder / "NONE.AD3", "does not exist");
    expect_every_truncation_refused(encode_natural_history(sample_history(ModelKind::cdc)), folder,
                                    load, 13);
}

TEST(NaturalHistoryFile, FailedSaveLeavesTheOldFile) {
    TestFolder folder;
    NaturalHistory history = sample_history(ModelKind::who);
    save_natural_history(folder / "COHORT.AD2", history);
    Bytes before = read_whole_file(folder / "COHORT.AD2");

    // The value sits in the last block, so encoding fails only after eleven blocks are built. The
    // old file still matches because save_whole_file is not reached.
    history.data[4][3].who().weibull_params[12] = 1e40L;  // beyond the six-byte range
    EXPECT_THROW(save_natural_history(folder / "COHORT.AD2", history), Real6RangeError);
    EXPECT_EQ(read_whole_file(folder / "COHORT.AD2"), before);
}

}  // namespace
}  // namespace formats
