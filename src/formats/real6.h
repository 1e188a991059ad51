#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

namespace formats {

/// A value that the system stores as a six-byte real. Arithmetic is done in long double
/// (x87 extended); `to_real6` rounds a value to the nearest representable six-byte real.
using Real6 = long double;

/// Layout of the six bytes:
///   byte 0      exponent biased by 129; 0 means the value 0
///   bytes 1..5  39-bit fraction, least significant byte first, implicit leading 1;
///               the top bit of byte 5 is the sign
/// value = (-1)^sign * 2^(exponent - 129) * 1.fraction
using Real6Bytes = std::array<std::uint8_t, 6>;

/// A value too large (or not a number) for the six-byte format.
class Real6RangeError : public std::range_error {
  public:
    explicit Real6RangeError(long double value);
};

/// Largest finite six-byte real: 2^126 * (2 - 2^-39).
inline constexpr long double kReal6Max = 0x1.fffffffffep+126L;  // 1 + 39 fraction bits, all ones
/// Smallest positive six-byte real: 2^-128.
inline constexpr long double kReal6MinPositive = 0x1p-128L;

/// Rounds to the nearest six-byte real (ties to even); values below half the smallest
/// positive real become 0. Throws Real6RangeError when the value is too large or NaN.
long double to_real6(long double value);

Real6Bytes encode_real6(long double value);
long double decode_real6(const Real6Bytes& bytes);
long double decode_real6(const std::uint8_t* bytes);

}  // namespace formats
