/*
 * Checks the code page 437 translations three ways: chosen bytes against their expected character,
 * line-drawing letter and ASCII substitute, a round trip through Unicode, and a sweep over the 256
 * bytes for control characters. A short text with box characters and a line break covers the UTF-8
 * output.
 */
#include "ui/cp437.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(CodePage437, MapsTheCharactersTheScreensUse) {
    struct Case {
        std::uint8_t byte;
        char32_t unicode;
        char line_letter;
        char ascii;
    };
    // A line letter of 0 means the byte has none. Byte 130, an accented letter, shows the
    // fallback: no letter and '?' in ASCII.
    const Case cases[] = {
        {'A', U'A', 0, 'A'},        {0, U' ', 0, ' '},          {24, U'\u2191', 0, '^'},
        {25, U'\u2193', 0, 'v'},    {26, U'\u2192', 0, '>'},    {27, U'\u2190', 0, '<'},
        {156, U'\u00A3', '}', '#'}, {247, U'\u2248', 0, '~'},   {250, U'\u00B7', '~', '.'},
        {201, U'\u2554', 'l', '+'}, {205, U'\u2550', 'q', '-'}, {186, U'\u2551', 'x', '|'},
        {188, U'\u255D', 'j', '+'}, {214, U'\u2553', 'l', '+'}, {183, U'\u2556', 'k', '+'},
        {213, U'\u2552', 'l', '+'}, {190, U'\u255B', 'j', '+'}, {218, U'\u250C', 'l', '+'},
        {179, U'\u2502', 'x', '|'}, {196, U'\u2500', 'q', '-'}, {219, U'\u2588', '0', '#'},
        {130, U'\u00E9', 0, '?'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_to_unicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(line_drawing_letter(c.byte), c.line_letter) << int(c.byte);
        EXPECT_EQ(ascii_stand_in(c.byte), c.ascii) << int(c.byte);
    }
    // Bytes below 32 and 127 stay out, as unicode_to_cp437 gives nothing for their pictures. A
    // character listed twice in the upper table would fail here, coming back as the lower byte.
    for (int byte = 32; byte < 256; ++byte) {
        if (byte == 127) {
            continue;
        }
        auto back = unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
}

TEST(CodePage437, NoByteReachesTheTerminalAsAControlCharacter) {
    // Whatever a file puts in a cell, the terminal gets a glyph: with Unicode the code
    // page's, without it a printable ASCII stand-in (or a line-drawing letter).
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(byte));
        EXPECT_GE(glyph, U' ');
        EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0);  // DEL and the C1 controls
        const char stand_in = ascii_stand_in(static_cast<std::uint8_t>(byte));
        EXPECT_GE(stand_in, ' ');
        EXPECT_LE(stand_in, '~');
    }
}

TEST(CodePage437, TextBecomesUtf8) {
    // The space after \xCD also ends the escape; without it the A would be read as another hex
    // digit.
    EXPECT_EQ(cp437_to_utf8("\xC9\xCD A\n\x9C\xF7"), "\u2554\u2550 A\n\u00A3\u2248");
}

}  // namespace
}  // namespace ui
