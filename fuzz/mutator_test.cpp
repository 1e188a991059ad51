/*
 * Checks the promises of Mutator that a fuzz run depends on: an input can be made again from its
 * number, truncations cover every shorter length, a field mutation stays inside its field, and the
 * extreme values are really reached. Each test builds a mutator over a small made-up seed and
 * picks the kind of mutation by the index, since the kind is the index mod 8. Results are compared
 * byte by byte, or decoded with ByteReader where the value matters. A change to the order or
 * number of kinds must be followed in the index arithmetic here.
 */
#include "fuzz/mutator.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "formats/real6.h"

namespace fuzz {
namespace {

using formats::Bytes;

// As 7 is odd, the first 256 bytes all differ: 3, 10, 17 and so on, wrapping at 256. A byte that
// was moved or overwritten then shows up in a comparison, as it might not in a constant fill.
Bytes counting_bytes(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

TEST(Mutator, TheSameNumberGivesTheSameInputAndAnotherRunSeedOtherInputs) {
    Layout layout;
    add_fields(layout, 0, 10, FieldKind::int16, 2);
    const Mutator a(counting_bytes(40), layout, 5);
    const Mutator b(counting_bytes(40), layout, 5);
    const Mutator other(counting_bytes(40), layout, 6);
    int differing = 0;
    for (std::uint64_t i = 0; i < 200; ++i) {
        const Mutation first = a.mutate(i);
        const Mutation again = a.mutate(i);
        EXPECT_EQ(first.bytes, again.bytes) << i;
        EXPECT_EQ(first.description, again.description) << i;
        EXPECT_EQ(first.bytes, b.mutate(i).bytes) << i;
        EXPECT_FALSE(first.description.empty()) << i;
        // Two truncations to the same length are equal whatever the run seed, so some inputs may
        // coincide; more than half of the 200 must not.
        differing += other.mutate(i).bytes != first.bytes ? 1 : 0;
    }
    EXPECT_GT(differing, 100);
}

TEST(Mutator, EveryShorterLengthIsTriedOnceOverEightTimesTheSize) {
    for (std::size_t size : {1u, 4u, 12u, 37u, 164u, 557u}) {
        const Mutator mutator(counting_bytes(size), {});
        std::multiset<std::size_t> lengths;
        // Indexes 0, 8, 16 and so on are all of kind 0, so `size` slots give `size` truncations.
        // For size 4 these are inputs 0, 8, 16 and 24, which must have the lengths 0 to 3 in some
        // order. The multiset keeps duplicates, so a repeated length fails as well as a missing
        // one.
        for (std::uint64_t slot = 0; slot < size; ++slot) {
            const Mutation m = mutator.mutate(8 * slot);
            lengths.insert(m.bytes.size());
            // A truncation keeps what it keeps unchanged.
            EXPECT_TRUE(std::equal(m.bytes.begin(), m.bytes.end(), mutator.seed().begin()));
        }
        for (std::size_t length = 0; length < size; ++length) {
            EXPECT_EQ(lengths.count(length), 1u) << "size " << size << " length " << length;
        }
    }
}

TEST(Mutator, FieldMutationsChangeOnlyTheField) {
    const Bytes seed = counting_bytes(40);
    // decimal_text is left out because its replacement may have another length, while this test
    // requires the file to keep its size.
    for (FieldKind kind : {FieldKind::byte, FieldKind::int16, FieldKind::real6, FieldKind::float4,
                           FieldKind::counted_string}) {
        const std::size_t size = kind == FieldKind::byte     ? 1
                                 : kind == FieldKind::int16  ? 2
                                 : kind == FieldKind::float4 ? 4
                                 : kind == FieldKind::real6  ? 6
                                                             : 11;
        const Mutator mutator(seed, {{.offset = 10, .size = size, .kind = kind}});
        int changed = 0;
        for (std::uint64_t i = 0; i < 400; ++i) {
            // Kinds 4 and 5 are the ones that write a single field; they make up 100 of the 400
            // inputs.
            if (i % 8 != 4 && i % 8 != 5) {
                continue;
            }
            const Mutation m = mutator.mutate(i);
            ASSERT_EQ(m.bytes.size(), seed.size());
            for (std::size_t at = 0; at < seed.size(); ++at) {
                if (at < 10 || at >= 10 + size) {
                    EXPECT_EQ(m.bytes[at], seed[at]) << "input " << i << " byte " << at;
                }
            }
            changed += m.bytes != seed ? 1 : 0;
        }
        // Not all 100 need differ from the seed, since a value written can happen to be the one
        // already there.
        EXPECT_GT(changed, 80) << static_cast<int>(kind);
    }
}

TEST(Mutator, ExtremeFloatsReachNanInfinityAndDenormals) {
    const Mutator mutator(Bytes(8, 0), {{.offset = 4, .size = 4, .kind = FieldKind::float4}});
    bool nan = false, infinite = false, denormal = false, negative = false;
    // Steps through kind 5 alone: 5, 13, 21 and so on, 200 inputs in all.
    for (std::uint64_t i = 5; i < 8 * 200; i += 8) {
        const float value = formats::ByteReader(mutator.mutate(i).bytes).float4(4);
        nan |= std::isnan(value);
        infinite |= std::isinf(value);
        denormal |= std::fpclassify(value) == FP_SUBNORMAL;
        negative |= value < 0;
    }
    EXPECT_TRUE(nan && infinite && denormal && negative);
}

TEST(Mutator, ExtremeSixByteRealsReachTheLargestTheSmallestAndNegatives) {
    const Mutator mutator(Bytes(6, 0), {{.offset = 0, .size = 6, .kind = FieldKind::real6}});
    // The starting values lie inside the range, so both must be replaced by values from the
    // mutations. Zeros and negatives are kept out of `smallest`, which looks for the least
    // positive value.
    long double largest = 0, smallest = 1;
    bool negative = false;
    for (std::uint64_t i = 5; i < 8 * 300; i += 8) {
        const long double value = formats::ByteReader(mutator.mutate(i).bytes).real6(0);
        largest = std::max(largest, value);
        if (value > 0) {
            smallest = std::min(smallest, value);
        }
        negative |= value < 0;
    }
    EXPECT_EQ(largest, formats::kReal6Max);
    EXPECT_EQ(smallest, formats::kReal6MinPositive);
    EXPECT_TRUE(negative);
}

TEST(Mutator, ExtremeIntsIncludeBothEndsOfTheRange) {
    // The seed reads as 0x0505, or 1285, so none of the four values looked for can come from an
    // unchanged file.
    const Mutator mutator(Bytes(2, 5), {{.offset = 0, .size = 2, .kind = FieldKind::int16}});
    std::set<int> seen;
    for (std::uint64_t i = 5; i < 8 * 300; i += 8) {
        seen.insert(formats::ByteReader(mutator.mutate(i).bytes).int16(0));
    }
    EXPECT_TRUE(seen.contains(-32768) && seen.contains(32767) && seen.contains(-1) &&
                seen.contains(0));
}

TEST(Mutator, SomeInputsClaimAFarLargerSizeThanAnyReaderTakes) {
    const Mutator mutator(counting_bytes(12), {});
    std::uint64_t largest = 0;
    // The 128 inputs hold 16 of kind 7. An input that is not sparse has a sparse_size of 0, so the
    // maximum shows whether a huge one came up.
    for (std::uint64_t i = 0; i < 8 * 16; ++i) {
        largest = std::max(largest, mutator.mutate(i).sparse_size);
    }
    EXPECT_GT(largest, formats::kLargestInputFile);
}

TEST(Mutator, DecimalFieldsAreTheDigitRunsOfAText) {
    const std::string text = "Runs :- 20\r\nYears 5 and 123x";
    const Layout layout = decimal_fields(Bytes(text.begin(), text.end()));
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_EQ(layout[0].offset, 8u);
    EXPECT_EQ(layout[0].size, 2u);
    EXPECT_EQ(layout[1].offset, 18u);
    EXPECT_EQ(layout[1].size, 1u);
    EXPECT_EQ(layout[2].offset, 24u);
    EXPECT_EQ(layout[2].size, 3u);
    // A number replaced keeps the text around it.
    const Mutator mutator(Bytes(text.begin(), text.end()), {layout[0]});
    const Mutation m = mutator.mutate(5);
    const std::string mutated(m.bytes.begin(), m.bytes.end());
    EXPECT_EQ(mutated.substr(0, 8), "Runs :- ");
    // Counted from the end, because the new text may be longer or shorter than the two digits it
    // replaces; the 18 characters after them must survive.
    EXPECT_EQ(mutated.substr(mutated.size() - 18), "\r\nYears 5 and 123x");
}

}  // namespace
}  // namespace fuzz
