#pragma once

// Field-by-field access to fixed binary records: every number little-endian, every field
// at the offset its record's layout gives. Offsets are byte positions from the start of
// the record; a record's codec checks its size once, so accessors assume they are in range.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "formats/real6.h"

namespace formats {

using Float4 = float;
using Float8 = double;

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t byte(std::size_t offset) const { return bytes_[offset]; }
    bool boolean(std::size_t offset) const { return bytes_[offset] != 0; }
    std::int16_t int16(std::size_t offset) const {
        return static_cast<std::int16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    Real6 real6(std::size_t offset) const { return decode_real6(&bytes_[offset]); }
    Float4 float4(std::size_t offset) const { return load<Float4, std::uint32_t>(offset); }
    Float8 float8(std::size_t offset) const { return load<Float8, std::uint64_t>(offset); }

    /// A CountedString[capacity]: a length byte, then `capacity` character bytes. A length
    /// byte larger than the capacity (a damaged file) is cut to the capacity.
    std::string counted_string(std::size_t offset, std::size_t capacity) const {
        std::size_t length = std::min<std::size_t>(bytes_[offset], capacity);
        return std::string(reinterpret_cast<const char*>(&bytes_[offset + 1]), length);
    }

  private:
    template <typename T, typename Bits>
    T load(std::size_t offset) const {
        Bits bits = 0;
        for (std::size_t i = 0; i < sizeof(Bits); ++i) {
            bits |= static_cast<Bits>(bytes_[offset + i]) << (8 * i);
        }
        T value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    std::span<const std::uint8_t> bytes_;
};

class ByteWriter {
  public:
    explicit ByteWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

    void byte(std::size_t offset, std::uint8_t value) { bytes_[offset] = value; }
    void boolean(std::size_t offset, bool value) { bytes_[offset] = value ? 1 : 0; }
    void int16(std::size_t offset, std::int16_t value) {
        auto bits = static_cast<std::uint16_t>(value);
        bytes_[offset] = static_cast<std::uint8_t>(bits);
        bytes_[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
    /// Rounds to the nearest six-byte real; throws Real6RangeError when it does not fit.
    void real6(std::size_t offset, Real6 value) {
        Real6Bytes encoded = encode_real6(value);
        std::memcpy(&bytes_[offset], encoded.data(), encoded.size());
    }
    void float4(std::size_t offset, Float4 value) { store<Float4, std::uint32_t>(offset, value); }
    void float8(std::size_t offset, Float8 value) { store<Float8, std::uint64_t>(offset, value); }

    /// Writes the length byte and the characters; a longer text is cut to the capacity and
    /// the unused bytes are zero.
    void counted_string(std::size_t offset, std::size_t capacity, std::string_view text) {
        std::size_t length = std::min(text.size(), capacity);
        bytes_[offset] = static_cast<std::uint8_t>(length);
        std::span<std::uint8_t> field = bytes_.subspan(offset + 1, capacity);
        std::memcpy(field.data(), text.data(), length);
        std::memset(field.data() + length, 0, capacity - length);
    }

  private:
    template <typename T, typename Bits>
    void store(std::size_t offset, T value) {
        Bits bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (std::size_t i = 0; i < sizeof(Bits); ++i) {
            bytes_[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
    }

    std::span<std::uint8_t> bytes_;
};

}  // namespace formats
