#include "formats/printable_text.h"

#include <cstdint>

#include <fmt/format.h>

namespace formats {

namespace {

/// A UTF-8 character of two or more bytes: its length, 0 when it is not whole and shortest
/// form or is a surrogate, and its code.
struct Utf8Character {
    std::size_t length = 0;
    char32_t code = 0;
};

Utf8Character decode_utf8(std::string_view text) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || text.size() < length) {
        return {};
    }
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {length, code};
}

/// The length of the UTF-8 character at the start of `text` when it is whole, shortest
/// form and printable (U+00A0 and above, no surrogate); 0 otherwise.
std::size_t printable_character_length(std::string_view text) {
    const Utf8Character character = decode_utf8(text);
    return character.code >= 0xA0 ? character.length : 0;
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<std::uint8_t>(text[0]);
        std::size_t length = 1;
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
        } else if ((length = byte < 0x80 ? 0 : printable_character_length(text)) > 0) {
            out.append(text.substr(0, length));
        } else {
            length = 1;
            out += fmt::format("\\x{:02X}", byte);
        }
        text.remove_prefix(length);
    }
    return out;
}

std::size_t character_count(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : decode_utf8(text.substr(at)).length;
        if (length == 0) {
            return text.size();
        }
        at += length;
    }
    return characters;
}

}  // namespace formats
