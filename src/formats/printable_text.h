#pragma once

// Text from files and command lines reaches messages on the terminal: a file name or a
// group name holding an escape sequence must not clear the screen or retitle the window.

#include <cstddef>
#include <string>
#include <string_view>

namespace formats {

/// The text with every byte that is not printable written as \xNN: printable ASCII and
/// whole UTF-8 characters from U+00A0 on stay as they are; control bytes (C0, DEL and the
/// C1 range), stray or overlong UTF-8 bytes and surrogates are escaped.
std::string printable(std::string_view text);

/// How many characters the text holds: text typed on a command line is UTF-8, where "é"
/// is two bytes but one character; text that is not whole UTF-8 (a code page byte typed on
/// the screens) counts a character a byte.
std::size_t character_count(std::string_view text);

}  // namespace formats
