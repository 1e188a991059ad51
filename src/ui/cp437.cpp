/*
 * Translates between code page 437 bytes and Unicode, and picks substitutes for terminals that
 * lack Unicode. Two tables hold the characters of the control bytes and of the upper half, while
 * printable ASCII maps to itself. The way back searches the upper table alone. ascii_stand_in
 * builds on line_drawing_letter, using its letters to group the box characters, so a change to a
 * letter there can change the ASCII output as well.
 */
#include "ui/cp437.h"

#include <algorithm>
#include <array>

namespace ui {

namespace {

// The glyphs of the control bytes 0..31, then 127, then the upper half 128..255.
constexpr std::array<char32_t, 32> kLow = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Indexed by byte - 128: byte 130 is entry 2, U+00E9. The order is the code page's, and a
// character must not appear twice, since the way back returns the first match.
constexpr std::array<char32_t, 128> kHigh = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

}  // namespace

// Control bytes come out as pictures, not as controls: 10 gives U+25D9, not a line feed. Callers
// that want line breaks must handle them beforehand, as cp437_to_utf8 does.
char32_t cp437_to_unicode(std::uint8_t byte) {
    if (byte < 32) {
        return kLow[byte];
    }
    if (byte == 127) {
        return U'\u2302';
    }
    if (byte < 128) {
        return byte;
    }
    return kHigh[byte - 128];
}

std::string cp437_to_utf8(std::string_view text) {
    std::string out;
    for (char byte : text) {
        // The cast keeps upper-half bytes from turning negative where char is signed, which would
        // spoil the table index.
        char32_t c = byte == '\n' ? U'\n' : cp437_to_unicode(static_cast<std::uint8_t>(byte));
        // One to three UTF-8 bytes are enough, as the tables hold nothing above U+FFFF. Byte 0x9C
        // is U+00A3 and becomes C2 A3; byte 0xC9 is U+2554 and becomes E2 95 94.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Control pictures such as U+2191 and the sign for byte 127 have no way back, although
// cp437_to_unicode produces them; the result is therefore never a control byte.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
    if (code_point >= 32 && code_point < 127) {
        return static_cast<std::uint8_t>(code_point);
    }
    auto high = std::find(kHigh.begin(), kHigh.end(), code_point);
    if (high != kHigh.end()) {
        return static_cast<std::uint8_t>(128 + (high - kHigh.begin()));
    }
    return std::nullopt;
}

// Each corner, tee and crossing comes in four forms: single, double and two mixtures. The VT100
// set has single lines alone, so the four share a letter and the difference is lost.
char line_drawing_letter(std::uint8_t byte) {
    switch (byte) {
        case 218:
        case 201:
        case 214:
        case 213:
            return 'l';  // top-left corners
        case 191:
        case 187:
        case 183:
        case 184:
            // Top-right corners.
            return 'k';
        case 192:
        case 200:
        case 211:
        case 212:
            // Bottom-left corners.
            return 'm';
        case 217:
        case 188:
        case 189:
        case 190:
            // Bottom-right corners.
            return 'j';
        case 196:
        case 205:
            return 'q';  // horizontal lines
        case 179:
        case 186:
            return 'x';  // vertical lines
        case 195:
        case 204:
        case 199:
        case 198:
            // Tees with the branch to the right; the next three groups branch left, up and down.
            return 't';
        case 180:
        case 185:
        case 182:
        case 181:
            return 'u';
        case 193:
        case 202:
        case 208:
        case 207:
            return 'v';
        case 194:
        case 203:
        case 210:
        case 209:
            return 'w';
        case 197:
        case 206:
        case 215:
        case 216:
            // Crossings.
            return 'n';
        case 176:
        case 177:
        case 178:
            return 'a';  // shades
        case 219:
        case 254:
            return '0';  // blocks
        case 156:
            return '}';  // pound sign
        case 248:
            return 'f';  // degree
        case 241:
            return 'g';  // plus-minus
        case 242:
            // Greater than or equal; the next case is less than or equal.
            return 'z';
        case 243:
            return 'y';
        case 227:
            return '{';  // pi
        case 249:
        case 250:
            return '~';  // bullet
        default:
            return 0;
    }
}

char ascii_stand_in(std::uint8_t byte) {
    if (byte >= 32 && byte < 127) {
        return static_cast<char>(byte);
    }
    // These come before the line-drawing groups because some have a letter that the second switch
    // does not know: 156 gives '}' and 250 gives '~', and both would end as '?'.
    switch (byte) {
        case 0:
        case 255:
            return ' ';
        case 24:
            return '^';
        case 25:
            return 'v';
        case 26:
            return '>';
        case 27:
            return '<';
        case 156:
            return '#';
        case 247:
            return '~';
        case 249:
        case 250:
            return '.';
        default:
            break;
    }
    // The letter serves as a class here: 201 is 'l' and becomes '+', 205 is 'q' and becomes '-'.
    switch (line_drawing_letter(byte)) {
        case 'q':
            return '-';
        case 'x':
            return '|';
        case 'l':
        case 'k':
        case 'm':
        case 'j':
        case 't':
        case 'u':
        case 'v':
        case 'w':
        case 'n':
            return '+';
        case 'a':
        case '0':
            return '#';
        default:
            // The rest, remaining control bytes and accented letters among them, become a question
            // mark, so the result is printable for any byte.
            return '?';
    }
}

}  // namespace ui
