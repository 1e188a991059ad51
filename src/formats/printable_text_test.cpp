/*
 * Checks how text is escaped for a terminal and how its characters are counted. Each test runs a
 * table of cases through one function. The counting test labels its failures with the case text
 * passed through printable, so raw bytes stay out of the output.
 */
#include "formats/printable_text.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(Printable, EscapesWhatATerminalWouldObey) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // Some literals are split because a hex escape takes in each hex digit after it: unsplit,
    // \x9b2J would read as \x9b2 and a J. The nul case gives its length, 3, or the string would
    // end at the nul.
    const Case cases[] = {
        {"plain name", "COHORT.PT2", "COHORT.PT2"},
        {"clear screen", "\x1b[2J", "\\x1B[2J"},
        {"window title", "\x1b]0;owned\x07", "\\x1B]0;owned\\x07"},
        {"new line and carriage return", "a\nb\rc", "a\\x0Ab\\x0Dc"},
        {"delete", std::string("x\x7fy"), "x\\x7Fy"},
        {"nul", std::string("a\0b", 3), "a\\x00b"},
        {"8-bit CSI", "\x9b" "2J", "\\x9B2J"},
        {"C1 CSI written in UTF-8", "\xc2\x9b" "2J", "\\xC2\\x9B2J"},
        {"accented letters stay", "Fr\xc3\xa9" "d\xc3\xa9ric", "Fr\xc3\xa9" "d\xc3\xa9ric"},
        {"box drawing stays", "\xe2\x94\x80", "\xe2\x94\x80"},
        {"code page byte alone", "\x9c" "12", "\\x9C12"},
        {"cut character", "ab\xe2\x94", "ab\\xE2\\x94"},
        {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable(c.text), c.shown);
    }
}

TEST(Printable, CharactersOfUtf8AreCountedOnceAndCodePageBytesEach) {
    struct Case {
        std::string text;
        std::size_t characters;
    };
    // A broken sequence discards the count so far: the cut character is met after 2 characters,
    // yet the result is the whole size, 4.
    const Case cases[] = {
        {"", 0},
        {"RUN1", 4},
        {"\xc3\x89T\xc3\x89", 3},             // "ÉTÉ"
        {"\xe2\x94\x80\xf0\x9f\x98\x80", 2},  // a box line and an emoji
        {"\x90T\x90", 3},                     // code page 437 "ÉTÉ"
        {"ab\xe2\x94", 4},                    // a cut character: every byte counts
        {"\xc0\xaf", 2},                      // overlong
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        EXPECT_EQ(character_count(c.text), c.characters);
    }
}

}  // namespace
}  // namespace formats
