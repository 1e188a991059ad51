#include "formats/printable_text.h"

#include <cstdint>

#include <fmt/format.h>

namespace formats {

namespace {

/// The length of the UTF-8 character at the start of `text` when it is whole, shortest
/// form and printable (U+00A0 and above, no surrogate); 0 otherwise.
std::size_t printable_character_length(std::string_view text) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code < 0xA0 || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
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

}  // namespace formats
