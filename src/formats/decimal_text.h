#pragma once

// Numbers typed or read as text are decimals: strtold alone would also take "0x1p3",
// "0x10", "inf" and "nan", none of which anyone asked for a decimal means.

#include <optional>
#include <string_view>

namespace formats {

/// True when the whole text is a decimal: an optional sign, digits with at most one point
/// (at least one digit), then an optional exponent "e" or "E", an optional sign and
/// digits. No blanks, no hexadecimal, no infinity or NaN.
bool is_decimal(std::string_view text);

/// The value of a decimal text, or nothing when it is not one (is_decimal) or its value is
/// beyond a long double.
std::optional<long double> read_decimal(std::string_view text);

}  // namespace formats
