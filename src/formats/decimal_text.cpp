/*
 * Decides by hand whether a text is a decimal and only then lets strtold compute the value. The
 * helpers each strip what they recognise from the front of the view, so is_decimal accepts a text
 * exactly when nothing is left over.
 */
#include "formats/decimal_text.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace formats {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

/// The digits at the front of `text`, taken off it; how many there were.
std::size_t take_digits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && is_digit(text[n])) {
        ++n;
    }
    text.remove_prefix(n);
    return n;
}

void take_sign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
}

}  // namespace

bool is_decimal(std::string_view text) {
    take_sign(text);
    std::size_t digits = take_digits(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        // Digits on both sides are added up, so "7." and ".5" pass but "." does not.
        digits += take_digits(text);
    }
    if (digits == 0) {
        return false;
    }
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        take_sign(text);
        if (take_digits(text) == 0) {
            return false;
        }
    }
    return text.empty();
}

std::optional<long double> read_decimal(std::string_view text) {
    if (!is_decimal(text)) {
        return std::nullopt;
    }
    // strtold needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    const long double value = std::strtold(copy.c_str(), nullptr);
    // Overflow comes back as infinity, as for "1e99999"; a value too small to represent stays
    // finite and is accepted.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace formats
