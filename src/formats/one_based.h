#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace formats {

/// A fixed array whose entries are numbered 1..N, as every table of the records numbers
/// them (intervals 1..100, transitions 1..12, patient groups 1..4, ...). Every array of a
/// record in formats/ is a OneBased, so `series.mean[k]` is interval k exactly as the
/// algorithms count it. The storage is a plain std::array (`values`, positions 0..N-1) for
/// algorithms that want iterators; iteration runs over entries 1..N in order.
template <typename T, std::size_t N>
struct OneBased {
    std::array<T, N> values{};

    static constexpr std::size_t size() { return N; }

    static constexpr OneBased filled(const T& value) {
        OneBased array;
        array.values.fill(value);
        return array;
    }

    constexpr T& operator[](std::size_t k) {
        assert(k >= 1 && k <= N);
        return values[k - 1];
    }
    constexpr const T& operator[](std::size_t k) const {
        assert(k >= 1 && k <= N);
        return values[k - 1];
    }

    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }

    bool operator==(const OneBased&) const = default;
};

}  // namespace formats
