#pragma once

// Mutated copies of a valid file, for trying the readers on damaged and crafted input.
// Pure and deterministic: input i of a mutator is the same bytes on every run and every
// machine, so one failing input can be made again alone from its number.
//
// The inputs cycle through eight kinds, by i mod 8:
//   0  a truncation; over 8 x size inputs every shorter length is tried once
//   1  one to eight bits flipped
//   2  a run of random bytes written over the content
//   3  the length changed: random bytes appended, or cut to a length that is not a
//      multiple of the record
//   4  a random value of its type written into one field of the layout
//   5  an extreme value written into one field: NaN, infinities, the largest and the
//      smallest (denormal) magnitudes of each real type, negatives, ints out of range
//   6  several of kinds 1 to 5 at once
//   7  as 6, or one time in 16 a file made far larger than any reader takes, its content
//      a hole (a sparse file), to show that claimed sizes are checked before allocation

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/file_io.h"

namespace fuzz {

/// How a field is stored, so that a value of its own type can be written into it.
enum class FieldKind {
    byte,            // 8-bit, signed or not
    int16,           // 16-bit signed, little-endian
    real6,           // six-byte real
    float4,          // IEEE single
    counted_string,  // a length byte and `size - 1` characters
    decimal_text,    // digits in a text file, `size` of them; replaced by any text
};

struct Field {
    std::size_t offset = 0;
    std::size_t size = 0;
    FieldKind kind = FieldKind::byte;
};

/// The fields of a file, at their offsets from its start.
using Layout = std::vector<Field>;

/// Appends `count` fields of one kind and size, one after the other from `offset`.
void add_fields(Layout& layout, std::size_t offset, std::size_t count, FieldKind kind,
                std::size_t size);

/// The digit runs of a text, as decimal_text fields.
Layout decimal_fields(const formats::Bytes& text);

/// One mutated input.
struct Mutation {
    formats::Bytes bytes;
    /// When not 0, the file is extended with a hole to this size after `bytes` are written.
    std::uint64_t sparse_size = 0;
    /// What was done, for a report that names the input.
    std::string description;
};

/// The extreme six-byte reals, as their bytes (the format has no NaN or infinity; these
/// are its largest, smallest, negative and malformed values).
std::vector<std::array<std::uint8_t, 6>> extreme_real6_values();
std::vector<float> extreme_float4_values();
std::vector<std::int16_t> extreme_int16_values();

class Mutator {
  public:
    /// `seed` is a valid file; `layout` its fields; `run_seed` chooses one of many
    /// equally good sequences of inputs.
    Mutator(formats::Bytes seed, Layout layout, std::uint64_t run_seed = 0);

    /// Input number `index`.
    Mutation mutate(std::uint64_t index) const;

    const formats::Bytes& seed() const { return seed_; }

  private:
    formats::Bytes seed_;
    Layout layout_;
    std::uint64_t run_seed_;
    std::uint64_t truncation_stride_;
};

}  // namespace fuzz
