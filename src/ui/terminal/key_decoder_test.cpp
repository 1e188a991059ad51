/*
 * Feeds byte strings to a KeyDecoder and compares the keys and clicks that come out. Time is
 * passed in as plain numbers, so the Esc timeout is tested without sleeping. Key tables go through
 * decode, which also lets the timeout expire; the timing and mouse tests drive the decoder
 * directly, since they check what is ready before any timeout.
 */
#include "ui/terminal/key_decoder.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

/// Feeds the bytes at one instant, then lets time pass so a lone Esc is settled.
std::vector<int> decode(const std::string& bytes) {
    KeyDecoder decoder;
    for (char ch : bytes) {
        decoder.add(static_cast<std::uint8_t>(ch), 1000);
    }
    // Exactly kEscWaitMs after the bytes, the earliest moment at which tick settles a pending Esc.
    // Cases such as a lone Esc or Alt-O yield their last key only here.
    decoder.tick(1000 + KeyDecoder::kEscWaitMs);
    std::vector<int> keys;
    while (decoder.has_input()) {
        keys.push_back(decoder.next().key);
    }
    return keys;
}

TEST(KeyDecoder, TranslatesTerminalSequencesToDosCodes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<int> keys;
    };
    // Some strings are split in two because a hex escape takes in every hex digit that follows:
    // "\x1b5" would be one escape, not Esc and 5. In the unknown sequences, 99 has no tilde key
    // and X is no known final byte, so just the q after them is left. The euro sign decodes to
    // 0x20AC, which has no code page 437 byte.
    const Case cases[] = {
        {"plain letters and digits", "aZ7 ", {'a', 'Z', '7', ' '}},
        {"return as CR or LF", "\r\n", {kReturn, kReturn}},
        {"backspace as DEL or BS", "\x7f\x08", {kBackspace, kBackspace}},
        {"tab and shift-tab", "\t\x1b[Z", {kTab, kShiftTab}},
        {"lone esc after the wait", "\x1b", {kEsc}},
        {"two escs", "\x1b\x1b", {kEsc, kEsc}},
        {"esc then a non-letter",
         "\x1b"
         "5",
         {kEsc, '5'}},
        {"alt-x and alt-f",
         "\x1bx\x1b"
         "F",
         {kAltX, kAltF}},
        {"alt-o is not cut short", "\x1bO", {alt_letter('O')}},
        {"arrows CSI and SS3", "\x1b[A\x1b[B\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
        {"ctrl-arrows", "\x1b[1;5D\x1b[1;5C", {kCtrlLeft, kCtrlRight}},
        {"home and end, three ways",
         "\x1b[H\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         {kHome, kEnd, kHome, kEnd, kHome, kEnd}},
        {"ins del pgup pgdn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {kIns, kDel, kPgUp, kPgDn}},
        {"ctrl-pgup/pgdn", "\x1b[5;5~\x1b[6;5~", {kCtrlPgUp, kCtrlPgDn}},
        {"F1-F4 as SS3 and CSI", "\x1bOP\x1bOS\x1b[1;2Q", {kF1, kF4, kF2}},
        {"F5-F10 with tildes",
         "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {kF5, kF6, kF7, kF8, kF9, kF10}},
        {"rxvt F1", "\x1b[11~", {kF1}},
        {"linux console F1 and F5", "\x1b[[A\x1b[[E", {kF1, kF5}},
        {"unknown sequences vanish", "\x1b[99~\x1b[5Xq", {'q'}},
        {"utf-8 pound and e-acute become code page 437, apart from the extended keys",
         "\xc2\xa3\xc3\xa9",
         {typed_character(156), typed_character(130)}},
        {"a typed letter that shares Alt-E's code is not Alt-E",
         "\xc3\x86\x1b"
         "e",
         {typed_character(146), alt_letter('E')}},
        {"utf-8 without a code page 437 byte vanishes",
         "\xe2\x82\xac"
         "a",
         {'a'}},
    };
    for (const auto& c : cases) {
        // The label names the failing case, as the byte strings themselves hold control
        // characters.
        EXPECT_EQ(decode(c.bytes), c.keys) << c.what;
    }
}

TEST(KeyDecoder, EscWaitsUntilToldEnoughTimeHasPassed) {
    KeyDecoder decoder;
    decoder.add(27, 500);
    // 39 ms have passed, one short of the limit, so the Esc must still be pending.
    decoder.tick(500 + KeyDecoder::kEscWaitMs - 1);
    EXPECT_FALSE(decoder.has_input());
    EXPECT_TRUE(decoder.pending());
    // add uses the time only when an Esc opens a sequence, so it does not matter that 520 is
    // earlier than the 539 given to tick. The x completes Alt-X at once, without another tick.
    decoder.add('x', 520);  // quick enough: Alt-X
    ASSERT_TRUE(decoder.has_input());
    EXPECT_EQ(decoder.next().key, kAltX);

    decoder.add(27, 600);
    // The second Esc has its own start time: 640 - 600 reaches the limit of 40 exactly, which is
    // enough.
    decoder.tick(600 + KeyDecoder::kEscWaitMs);
    ASSERT_TRUE(decoder.has_input());
    EXPECT_EQ(decoder.next().key, kEsc);
    EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoder, MousePressesBecomeClicksAtTheirCells) {
    struct Case {
        std::string bytes;
        int key, col, row;  // key 0: nothing comes out
    };
    // Fields are button, column and row. Button 16 is left with Ctrl, as 16 is a modifier bit; 1,
    // 32 and 64 remain after the modifiers are masked out and match neither left nor right. The
    // release differs from the first press only in its lower-case m.
    const Case cases[] = {
        {"\x1b[<0;12;5M", kMouseLeft, 12, 5}, {"\x1b[<2;80;25M", kMouseRight, 80, 25},
        {"\x1b[<16;3;4M", kMouseLeft, 3, 4},  // with ctrl held
        {"\x1b[<0;12;5m", 0, 0, 0},           // release
        {"\x1b[<1;12;5M", 0, 0, 0},           // middle button
        {"\x1b[<32;12;5M", 0, 0, 0},          // motion
        {"\x1b[<64;12;5M", 0, 0, 0},          // wheel
    };
    for (const auto& c : cases) {
        KeyDecoder decoder;
        for (char ch : c.bytes) {
            decoder.add(static_cast<std::uint8_t>(ch), 0);
        }
        if (c.key == 0) {
            // substr(1) leaves out the Esc, so the message prints as text and not as a terminal
            // sequence.
            EXPECT_FALSE(decoder.has_input()) << c.bytes.substr(1);
            continue;
        }
        // Stops the test here if nothing came out, since next() needs a queued input.
        ASSERT_TRUE(decoder.has_input()) << c.bytes.substr(1);
        Input input = decoder.next();
        EXPECT_EQ(input.key, c.key);
        EXPECT_EQ(input.col, c.col);
        EXPECT_EQ(input.row, c.row);
    }
}

}  // namespace
}  // namespace ui
