/*
 * Copies whole arrays between a record's bytes and its OneBased members, with one read and one
 * write template for each entry type. N is deduced from the array, so the array's declared length
 * alone decides how many bytes are touched. Neither ByteReader nor ByteWriter checks offsets, so
 * the caller must have sized the buffer for offset + stride x N first.
 */
#pragma once

// Reading and writing the 1-based arrays of a record: entry k of an array that starts at
// `offset` is at offset + stride (k-1), stride being the size of one entry.

#include <cstddef>
#include <cstdint>

#include "formats/bytes.h"
#include "formats/one_based.h"

namespace formats {

// With offset 10, entry 3 is read from bytes 14 and 15.
template <std::size_t N>
void read_int16s(const ByteReader& in, std::size_t offset, OneBased<std::int16_t, N>& out) {
    for (std::size_t k = 1; k <= N; ++k) {
        out[k] = in.int16(offset + 2 * (k - 1));
    }
}

template <std::size_t N>
void write_int16s(ByteWriter& out, std::size_t offset, const OneBased<std::int16_t, N>& in) {
    for (std::size_t k = 1; k <= N; ++k) {
        out.int16(offset + 2 * (k - 1), in[k]);
    }
}

template <std::size_t N>
void read_real6s(const ByteReader& in, std::size_t offset, OneBased<Real6, N>& out) {
    for (std::size_t k = 1; k <= N; ++k) {
        out[k] = in.real6(offset + 6 * (k - 1));
    }
}

// An entry that does not fit makes ByteWriter::real6 throw Real6RangeError; the entries before it
// are already in the buffer by then.
template <std::size_t N>
void write_real6s(ByteWriter& out, std::size_t offset, const OneBased<Real6, N>& in) {
    for (std::size_t k = 1; k <= N; ++k) {
        out.real6(offset + 6 * (k - 1), in[k]);
    }
}

// A 66-entry array spans 264 bytes, its last entry starting at offset + 260.
template <std::size_t N>
void read_float4s(const ByteReader& in, std::size_t offset, OneBased<Float4, N>& out) {
    for (std::size_t k = 1; k <= N; ++k) {
        out[k] = in.float4(offset + 4 * (k - 1));
    }
}

template <std::size_t N>
void write_float4s(ByteWriter& out, std::size_t offset, const OneBased<Float4, N>& in) {
    for (std::size_t k = 1; k <= N; ++k) {
        out.float4(offset + 4 * (k - 1), in[k]);
    }
}

template <std::size_t N>
void read_bytes(const ByteReader& in, std::size_t offset, OneBased<std::uint8_t, N>& out) {
    for (std::size_t k = 1; k <= N; ++k) {
        out[k] = in.byte(offset + (k - 1));
    }
}

template <std::size_t N>
void write_bytes(ByteWriter& out, std::size_t offset, const OneBased<std::uint8_t, N>& in) {
    for (std::size_t k = 1; k <= N; ++k) {
        out.byte(offset + (k - 1), in[k]);
    }
}

}  // namespace formats
