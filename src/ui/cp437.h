#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

/// The Unicode character a code page 437 byte shows as; 0 shows as a blank.
char32_t cp437_to_unicode(std::uint8_t byte);

/// Code page 437 text as UTF-8, for messages and logs; line breaks stay line breaks.
std::string cp437_to_utf8(std::string_view text);

/// The code page 437 byte of a Unicode character, if it has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

/// For terminals without Unicode: the VT100 line-drawing letter (as curses' alternate
/// character set names it) that stands for the byte, or 0 when there is none.
char line_drawing_letter(std::uint8_t byte);

/// For terminals without Unicode: a printable ASCII character that stands for the byte.
char ascii_stand_in(std::uint8_t byte);

}  // namespace ui
