/*
 * Makes damaged copies of one sample file, each determined by the run seed and its index, so that
 * one input can be made again without those before it. mutate seeds a fresh generator, copies the
 * sample and lets the index modulo 8 choose the kind of damage. Field damage needs a Layout, which
 * add_fields and decimal_fields build, and takes either random values or entries of the extreme
 * tables. The helpers change the bytes in place and return a phrase for the description. All draws
 * of an input share one stream, so adding or moving a draw changes what an index stands for.
 */
#include "fuzz/mutator.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string_view>

#include <fmt/format.h>

#include "formats/real6.h"

namespace fuzz {

namespace {

using formats::Bytes;

/// splitmix64: small, fast and the same everywhere, unlike the standard distributions.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        // The state moves by a fixed odd step and so passes through all 2^64 values before it
        // repeats; the lines below scramble a copy and leave the state alone.
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    /// 0 .. n-1; n must be above 0.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    bool one_in(std::size_t n) { return below(n) == 0; }
    std::uint8_t byte() { return static_cast<std::uint8_t>(next()); }

    // The list must not be empty, since below(0) would divide by zero. The reference points into
    // the list and lives only as long as it does.
    template <typename T>
    const T& pick(const std::vector<T>& values) {
        return values[below(values.size())];
    }

  private:
    std::uint64_t state_;
};

// Passes run seed and index through the generator once, so that neighbouring indices do not start
// from neighbouring states. With run seed 0 the product vanishes and the index alone decides.
std::uint64_t input_seed(std::uint64_t run_seed, std::uint64_t index) {
    Random mix(run_seed * 0x2545f4914f6cdd1dull ^ index);
    return mix.next();
}

// Checked before a field is touched, because an earlier step of a stacked mutation may have
// shortened the content below the layout's offsets.
bool fits(const Bytes& bytes, const Field& field) {
    return field.offset + field.size <= bytes.size();
}

// Low byte first, whatever the byte order of the machine: -2 is 0xfffe and is stored as fe ff.
void put_int16(Bytes& bytes, std::size_t at, std::int16_t value) {
    auto bits = static_cast<std::uint16_t>(value);
    bytes[at] = static_cast<std::uint8_t>(bits);
    bytes[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

// Works on the bit pattern, low byte first, so that infinities, NaNs and the sign of zero are
// stored like other values.
void put_float4(Bytes& bytes, std::size_t at, float value) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

void put_real6(Bytes& bytes, std::size_t at, const formats::Real6Bytes& value) {
    std::memcpy(&bytes[at], value.data(), value.size());
}

// Puts in text of another length than the field's, so the content grows or shrinks and all later
// bytes move: "99999" in place of "12" shifts them by 3. The begin iterator is taken afresh for
// the insertion because the erase invalidates `at`.
void replace_text(Bytes& bytes, const Field& field, std::string_view text) {
    auto at = bytes.begin() + static_cast<long>(field.offset);
    bytes.erase(at, at + static_cast<long>(field.size));
    bytes.insert(bytes.begin() + static_cast<long>(field.offset), text.begin(), text.end());
}

/// A plausible number for the field's type, near the values files hold, or anything.
long double random_magnitude(Random& random) {
    // Gives 0 to 999.999 in steps of 0.001, then scaled by 10^-8 to 10^8. A draw of 123456 with
    // exponent 3 becomes 123456, and the largest magnitude is just under 1e11.
    const long double mantissa = static_cast<long double>(random.below(1000000)) / 1000.0L;
    const int exponent = static_cast<int>(random.below(17)) - 8;
    const long double value = mantissa * std::pow(10.0L, exponent);
    return random.one_in(4) ? -value : value;
}

/// Printable text, control characters, escape sequences and code page bytes, mixed.
std::uint8_t random_character(Random& random) {
    switch (random.below(4)) {
        case 0: return static_cast<std::uint8_t>(' ' + random.below(95));
        case 1: return static_cast<std::uint8_t>(random.below(32));
        case 2: return 0x1b;
        default: return static_cast<std::uint8_t>(128 + random.below(128));
    }
}

std::string random_decimal(Random& random) {
    std::string text;
    if (random.one_in(3)) {
        text += random.one_in(2) ? '-' : '+';
    }
    const std::size_t digits = 1 + random.below(12);
    for (std::size_t i = 0; i < digits; ++i) {
        text += static_cast<char>('0' + random.below(10));
    }
    if (random.one_in(4)) {
        // below gives 0 to size - 1, so the point goes in at position 1 or later, possibly at the
        // very end. "12" can become "1.2" or "12.", and "-5" can become "-.5".
        text.insert(text.size() - random.below(text.size()), ".");
    }
    return text;
}

std::string describe(const Field& field) {
    // Indexed by the numeric value of the kind, so the names must stand in the order of the
    // FieldKind enumerators and a new kind needs a new name here.
    static constexpr std::string_view kNames[] = {"byte",  "int",         "six-byte real",
                                                  "float", "text field", "number in text"};
    return fmt::format("{} at {}", kNames[static_cast<int>(field.kind)], field.offset);
}

void set_random_value(Bytes& bytes, const Field& field, Random& random) {
    switch (field.kind) {
        case FieldKind::byte: bytes[field.offset] = random.byte(); break;
        case FieldKind::int16: {
            std::int16_t value;
            switch (random.below(4)) {
                case 0: value = static_cast<std::int16_t>(random.next()); break;
                // Moves the present value by -3 to 3, to probe just beside a value the file
                // already holds. The sum is cut back to 16 bits, so 32767 + 1 becomes -32768.
                case 1: {
                    const auto old = static_cast<std::int16_t>(bytes[field.offset] |
                                                               (bytes[field.offset + 1] << 8));
                    value = static_cast<std::int16_t>(old + static_cast<int>(random.below(7)) - 3);
                    break;
                }
                // Two of the four draws land here and give -10 to 120, small numbers that have a
                // better chance of passing a range check than any 16 bits.
                default: value = static_cast<std::int16_t>(static_cast<int>(random.below(131)) - 10);
            }
            put_int16(bytes, field.offset, value);
            break;
        }
        case FieldKind::real6:
            // One time in three the six bytes are arbitrary; otherwise an ordinary number is
            // encoded, so that the reader gets past decoding more often.
            if (random.one_in(3)) {
                for (std::size_t i = 0; i < 6; ++i) {
                    bytes[field.offset + i] = random.byte();
                }
            } else {
                put_real6(bytes, field.offset, formats::encode_real6(random_magnitude(random)));
            }
            break;
        case FieldKind::float4:
            if (random.one_in(3)) {
                put_float4(bytes, field.offset,
                           std::bit_cast<float>(static_cast<std::uint32_t>(random.next())));
            } else {
                put_float4(bytes, field.offset, static_cast<float>(random_magnitude(random)));
            }
            break;
        // The length byte may claim more than the field can hold, but only the field's own bytes
        // are written. With 8 characters of room and a length of 200, 8 are filled and the
        // neighbouring field stays as it was.
        case FieldKind::counted_string: {
            const std::size_t capacity = field.size - 1;
            const std::uint8_t length = random.byte();
            bytes[field.offset] = length;
            for (std::size_t i = 0; i < std::min<std::size_t>(length, capacity); ++i) {
                bytes[field.offset + 1 + i] = random_character(random);
            }
            break;
        }
        case FieldKind::decimal_text: replace_text(bytes, field, random_decimal(random)); break;
    }
}

void set_extreme_value(Bytes& bytes, const Field& field, Random& random) {
    static const std::vector<std::uint8_t> kBytes = {0, 1, 2, 99, 100, 101, 127, 128, 200, 255};
    // Covers the edges of 16, 32 and 64 bit integers, words and hexadecimal that some number
    // parsers accept, lone signs, an empty text and an escape sequence.
    static const std::vector<std::string> kTexts = {
        "0",          "-1",         "-32768",      "32767",          "32768",
        "65536",      "2147483647", "2147483648",  "-2147483649",    "99999999999999999999",
        "1e308",      "nan",        "inf",         "0x1p3",          "+",
        "-",          "",           "1.5",         "\x1b[2J",        "9223372036854775808"};
    switch (field.kind) {
        case FieldKind::byte: bytes[field.offset] = random.pick(kBytes); break;
        case FieldKind::int16: {
            static const std::vector<std::int16_t> values = extreme_int16_values();
            put_int16(bytes, field.offset, random.pick(values));
            break;
        }
        case FieldKind::real6: {
            static const std::vector<formats::Real6Bytes> values = extreme_real6_values();
            put_real6(bytes, field.offset, random.pick(values));
            break;
        }
        case FieldKind::float4: {
            static const std::vector<float> values = extreme_float4_values();
            put_float4(bytes, field.offset, random.pick(values));
            break;
        }
        case FieldKind::counted_string: {
            const std::size_t capacity = field.size - 1;
            static const std::vector<std::uint8_t> lengths = {0, 1, 255};
            // Half the time the length is exactly one more than the field holds, the nearest false
            // length; the cap at 255 keeps a capacity of 255 from wrapping to 0.
            const std::uint8_t length =
                random.one_in(2) ? static_cast<std::uint8_t>(std::min<std::size_t>(capacity + 1, 255))
                                 : random.pick(lengths);
            bytes[field.offset] = length;
            // An escape sequence that would clear a terminal, then code page bytes.
            static constexpr std::string_view kRaw = "\x1b[2J\x1b]0;title\x07\r\n\t\xff\x80";
            // Fills the whole capacity whatever the length byte says, repeating the sequence as
            // needed, so that a reader trusting a long length meets these bytes too.
            for (std::size_t i = 0; i < capacity; ++i) {
                bytes[field.offset + 1 + i] = static_cast<std::uint8_t>(kRaw[i % kRaw.size()]);
            }
            break;
        }
        case FieldKind::decimal_text: replace_text(bytes, field, random.pick(kTexts)); break;
    }
}

std::string flip_bits(Bytes& bytes, Random& random) {
    if (bytes.empty()) {
        return "nothing to flip";
    }
    // Makes 1 to 8 flips. The same bit may be drawn twice, which undoes the first flip, though
    // both are listed.
    const std::size_t flips = 1 + random.below(8);
    std::string text = "bits flipped at";
    for (std::size_t i = 0; i < flips; ++i) {
        const std::size_t at = random.below(bytes.size());
        const unsigned bit = static_cast<unsigned>(random.below(8));
        bytes[at] ^= static_cast<std::uint8_t>(1u << bit);
        text += fmt::format(" {}:{}", at, bit);
    }
    return text;
}

std::string overwrite_run(Bytes& bytes, Random& random) {
    if (bytes.empty()) {
        return "nothing to overwrite";
    }
    const std::size_t at = random.below(bytes.size());
    // Usually 1 to 16 bytes, one time in eight up to 512, cut at the end of the content. As `at`
    // lies inside it, at least one byte is always overwritten.
    const std::size_t length = std::min(1 + random.below(random.one_in(8) ? 512 : 16),
                                        bytes.size() - at);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[at + i] = random.byte();
    }
    return fmt::format("{} random bytes at {}", length, at);
}

// Only lengthens; cutting is done in mutate. What is appended again comes from the seed, not from
// the bytes as changed so far, and the seed must be a separate object because a vector cannot
// insert a range of itself.
std::string change_length(Bytes& bytes, const Bytes& seed, Random& random) {
    switch (random.below(3)) {
        case 0: {
            const std::size_t extra = 1 + random.below(64);
            for (std::size_t i = 0; i < extra; ++i) {
                bytes.push_back(random.byte());
            }
            return fmt::format("{} random bytes appended", extra);
        }
        case 1: {
            // Part of a record more: a partial record at the end.
            const std::size_t extra = seed.empty() ? 0 : 1 + random.below(seed.size());
            bytes.insert(bytes.end(), seed.begin(), seed.begin() + static_cast<long>(extra));
            return fmt::format("first {} bytes appended again", extra);
        }
        default:
            bytes.insert(bytes.end(), seed.begin(), seed.end());
            return "the whole content appended again";
    }
}

// Without a layout a run of random bytes takes the place of a field change, so the input is still
// altered. A field that no longer fits is reported in the description instead of written.
std::string field_mutation(Bytes& bytes, const Layout& layout, Random& random, bool extreme) {
    if (layout.empty()) {
        return overwrite_run(bytes, random);
    }
    const Field& field = random.pick(layout);
    if (!fits(bytes, field)) {
        return "field beyond the end left alone";
    }
    if (extreme) {
        set_extreme_value(bytes, field, random);
    } else {
        set_random_value(bytes, field, random);
    }
    return (extreme ? "extreme " : "random ") + describe(field);
}

std::string one_of_several(Bytes& bytes, const Bytes& seed, const Layout& layout,
                           Random& random) {
    switch (random.below(5)) {
        case 0: return flip_bits(bytes, random);
        case 1: return overwrite_run(bytes, random);
        case 2: return change_length(bytes, seed, random);
        case 3: return field_mutation(bytes, layout, random, false);
        default: return field_mutation(bytes, layout, random, true);
    }
}

// Applies 2 to 6 steps, each to the result of the one before. Layout offsets are those of the
// seed, so after a step that moved bytes a field change hits whatever now lies at that offset.
std::string stacked(Bytes& bytes, const Bytes& seed, const Layout& layout, Random& random) {
    const std::size_t count = 2 + random.below(5);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : "; ") + one_of_several(bytes, seed, layout, random);
    }
    return text;
}

/// A stride that visits every length below `size` once, far apart from one to the next.
std::uint64_t stride_for(std::size_t size) {
    if (size < 2) {
        return 1;
    }
    auto stride = static_cast<std::uint64_t>(static_cast<double>(size) * 0.618) | 1;
    while (std::gcd(stride, static_cast<std::uint64_t>(size)) != 1) {
        stride += 2;
    }
    return stride;
}

// Builds the encoding directly, for patterns an encoder might not produce. Byte 0 is the exponent,
// bytes 1 to 5 hold the fraction low byte first, and the top bit of byte 5 is the sign. The
// fraction therefore has 39 bits; a 40th would be replaced by the sign.
formats::Real6Bytes real6_bits(std::uint8_t exponent, std::uint64_t fraction, bool negative) {
    formats::Real6Bytes bytes{};
    bytes[0] = exponent;
    for (std::size_t i = 0; i < 5; ++i) {
        bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    }
    bytes[5] = static_cast<std::uint8_t>((bytes[5] & 0x7f) | (negative ? 0x80 : 0));
    return bytes;
}

}  // namespace

// Describes `count` equal fields lying end to end: offset 10, count 3 and size 2 give fields at
// 10, 12 and 14. It appends, so a layout can be built up by several calls.
void add_fields(Layout& layout, std::size_t offset, std::size_t count, FieldKind kind,
                std::size_t size) {
    for (std::size_t i = 0; i < count; ++i) {
        layout.push_back({offset + i * size, size, kind});
    }
}

// Takes each unbroken run of digits as one field. "-12.5" gives a field of 2 bytes at 1 and one of
// 1 byte at 4; sign and point lie outside, so a replacement of "-1" for the first yields "--1.5".
Layout decimal_fields(const Bytes& text) {
    Layout layout;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] >= '0' && text[i] <= '9') {
            std::size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
                ++end;
            }
            layout.push_back({i, end - i, FieldKind::decimal_text});
            i = end;
        } else {
            ++i;
        }
    }
    return layout;
}

std::vector<formats::Real6Bytes> extreme_real6_values() {
    constexpr std::uint64_t kAllOnes = (std::uint64_t{1} << 39) - 1;
    std::vector<formats::Real6Bytes> values = {
        real6_bits(255, kAllOnes, false),  // the largest, about 1.7e38
        real6_bits(255, kAllOnes, true),   // and its negative
        real6_bits(1, 0, false),           // the smallest, 2^-128
        real6_bits(1, 0, true),
        real6_bits(1, kAllOnes, false),    // just below 2^-127
        real6_bits(0, 0, true),            // a negative zero
        real6_bits(0, 0x123456789aull, false),  // a zero with a fraction
    };
    // Ordinary encodings beside the bit patterns above: values at or past the 16, 32 and 64 bit
    // integer limits, tiny and huge ones, and fractions.
    for (long double value : {-1.0L, -1e-30L, 1e-30L, 32768.0L, 1e11L, 2147483648.0L,
                              -2147483649.0L, 9223372036854775808.0L, 1e30L, -1e30L, 9999.5L,
                              0.5L}) {
        values.push_back(formats::encode_real6(value));
    }
    return values;
}

// The value -2147483904 is the first float below -2^31, where neighbouring floats lie 256 apart,
// so it is the nearest one that a 32 bit integer cannot hold.
std::vector<float> extreme_float4_values() {
    using limits = std::numeric_limits<float>;
    return {limits::quiet_NaN(),
            -limits::quiet_NaN(),
            std::bit_cast<float>(std::uint32_t{0x7f800001}),  // a signalling NaN
            limits::infinity(),
            -limits::infinity(),
            limits::max(),
            -limits::max(),
            limits::denorm_min(),
            -limits::denorm_min(),
            limits::min(),
            -0.0f,
            -1.0f,
            1e11f,
            1.7e38f,
            2147483648.0f,
            -2147483904.0f,
            1e20f};
}

std::vector<std::int16_t> extreme_int16_values() {
    return {-32768, -32767, -1000, -101, -2, -1, 0,   1,    2,    18,
            19,     99,     100,   101,  999, 1000, 9999, 10000, 32766, 32767};
}

// The stride is computed from the member seed_, as the parameter has been moved from. Members are
// initialised in the order of their declaration, so seed_ must be declared before
// truncation_stride_.
Mutator::Mutator(Bytes seed, Layout layout, std::uint64_t run_seed)
    : seed_(std::move(seed)), layout_(std::move(layout)), run_seed_(run_seed),
      truncation_stride_(stride_for(seed_.size())) {}

// Changes no member, so inputs may be made in any order. Eight consecutive indices share one slot
// and give one input of each kind.
Mutation Mutator::mutate(std::uint64_t index) const {
    Random random(input_seed(run_seed_, index));
    Mutation m;
    m.bytes = seed_;
    const std::uint64_t slot = index / 8;
    switch (index % 8) {
        // Slots 0 to size - 1 try each length below the full one once, the empty file first; for
        // consecutive indices from 0 that takes 8 * size inputs.
        case 0: {
            const std::size_t length =
                seed_.empty() ? 0 : static_cast<std::size_t>((slot * truncation_stride_) % seed_.size());
            m.bytes.resize(length);
            m.description = fmt::format("cut to {} of {} bytes", length, seed_.size());
            break;
        }
        case 1: m.description = flip_bits(m.bytes, random); break;
        case 2: m.description = overwrite_run(m.bytes, random); break;
        case 3: m.description = change_length(m.bytes, seed_, random); break;
        case 4: m.description = field_mutation(m.bytes, layout_, random, false); break;
        case 5: m.description = field_mutation(m.bytes, layout_, random, true); break;
        case 6: m.description = stacked(m.bytes, seed_, layout_, random); break;
        default:
            // True for index 127, 255 and so on, one input in 128. The bytes stay those of the
            // seed and only sparse_size is set; the caller has to extend the file, so that sizes
            // up to 2^40 and a little more never have to fit in memory.
            if (slot % 16 == 15) {
                static constexpr std::uint64_t kSizes[] = {
                    std::uint64_t{formats::kLargestInputFile} + 1, std::uint64_t{1} << 32,
                    std::uint64_t{1} << 40};
                m.sparse_size = kSizes[random.below(3)] + random.below(4096);
                m.description = fmt::format("extended with a hole to {} bytes", m.sparse_size);
            } else {
                m.description = stacked(m.bytes, seed_, layout_, random);
            }
    }
    return m;
}

}  // namespace fuzz
