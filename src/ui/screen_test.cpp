/*
 * Pins down how the text screen behaves at its edges and when centring, framing, filling, saving
 * and keeping colours. Each test draws on a Screen of its own, a fresh one per case where there is
 * a table, and then reads cells back, so nothing carries over. Positions are 1-based and the
 * border strings are code page 437 bytes.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ui {
namespace {

TEST(Screen, StartsBlankLightGrayOnBlackWithAVisibleCursor) {
    Screen screen;
    EXPECT_EQ(screen.row_text(1), std::string(80, ' '));
    EXPECT_EQ(screen.cell(80, 25), (Cell{' ', {kLightGray, kBlack}}));
    EXPECT_EQ(screen.cursor_shape(), CursorShape::underline);
}

TEST(Screen, WritesInTheCurrentColourAndClipsAtTheEdges) {
    Screen screen;
    screen.set_colour(kYellow, kBlue, true);
    // Columns 78 to 80 take a, b and c; the rest falls off the right edge. Clipping goes by
    // character, so the write at column 0 below loses its x while y still lands in column 1.
    screen.write(78, 3, "abcdef");
    screen.write(1, 26, "off the screen");
    screen.write(0, 4, "xy");
    EXPECT_EQ(screen.text(77, 3, 4), " abc");
    EXPECT_EQ(screen.text(1, 4, 2), "y ");
    EXPECT_EQ(screen.cell(78, 3), (Cell{'a', {kYellow, kBlue, true}}));
    // Ten cells are asked for, but only columns 79 and 80 are left, so the result is two bytes
    // long and not padded.
    EXPECT_EQ(screen.text(79, 3, 10), "bc");
}

TEST(Screen, CentresBetweenTwoColumnsAndOnTheWholeRow) {
    struct Case {
        int left, right;
        std::string text;
        int expected_start;
    };
    // The expected starts are left + (range - length) / 2: 4 + (73 - 41) / 2 = 20 and 1 + (80 - 2)
    // / 2 = 40. The seven letters in a three-column range start at 10 and run on past column 12.
    const Case cases[] = {
        {4, 76, "A I D S   S I M U L A T I O N   M O D E L", 20},
        {1, 80, "ab", 40},
        {10, 12, "toolong", 10},  // never starts left of the range
    };
    for (const auto& c : cases) {
        Screen screen;
        screen.write_centred(c.left, c.right, 2, c.text);
        EXPECT_EQ(screen.text(c.expected_start, 2, static_cast<int>(c.text.size())), c.text)
            << c.text;
        // A blank just left of the text rules out a start that is too early.
        EXPECT_EQ(screen.cell(c.expected_start - 1, 2).ch, ' ') << c.text;
    }
    Screen screen;
    screen.write_centred(5, "ab");
    EXPECT_EQ(screen.text(40, 5, 2), "ab");
}

TEST(Screen, DrawsEveryBorderStyleWithItsCornersAndLines) {
    struct Case {
        Border border;
        std::string top, middle, bottom;  // left corner/line, line, right corner/line
    };
    const Case cases[] = {
        {Border::single, "\xDA\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"},
        {Border::double_line, "\xC9\xCD\xBB", "\xBA \xBA", "\xC8\xCD\xBC"},
        {Border::double_vertical, "\xD6\xC4\xB7", "\xBA \xBA", "\xD3\xC4\xBD"},
        {Border::double_horizontal, "\xD5\xCD\xB8", "\xB3 \xB3", "\xD4\xCD\xBE"},
        {Border::none, "   ", "   ", "   "},
    };
    for (const auto& c : cases) {
        Screen screen;
        // The rectangle is 3 x 3 cells, so the space inside each middle string shows that the
        // interior is left alone.
        screen.frame({2, 1, 4, 3}, c.border);
        EXPECT_EQ(screen.text(2, 1, 3), c.top);
        EXPECT_EQ(screen.text(2, 2, 3), c.middle);
        EXPECT_EQ(screen.text(2, 3, 3), c.bottom);
    }
}

TEST(Screen, FillsAndRecoloursOnlyTheRectangle) {
    Screen screen;
    screen.write(1, 1, "keep");
    screen.set_colour(kWhite, kRed);
    screen.fill({3, 2, 5, 3}, '#');
    EXPECT_EQ(screen.text(2, 2, 5), " ### ");
    EXPECT_EQ(screen.text(2, 4, 5), "     ");
    screen.recolour({1, 1, 2, 1}, {kBlack, kLightGray});
    EXPECT_EQ(screen.cell(2, 1), (Cell{'e', {kBlack, kLightGray}}));
    // This cell was written before the colour changed and lies just right of the recoloured
    // columns 1 and 2.
    EXPECT_EQ(screen.cell(3, 1).colour, (TextColour{kLightGray, kBlack}));
}

TEST(Screen, SaveSlotsRestoreCellsAndCursorUntilFreed) {
    Screen screen;
    screen.write(1, 1, "before");
    screen.move_cursor(10, 12);
    screen.save(1);
    screen.clear();
    screen.move_cursor(1, 1);
    screen.set_cursor_shape(CursorShape::hidden);
    screen.restore(1);
    EXPECT_EQ(screen.text(1, 1, 6), "before");
    EXPECT_EQ(screen.cursor_col(), 10);
    EXPECT_EQ(screen.cursor_row(), 12);
    EXPECT_EQ(screen.cursor_shape(), CursorShape::underline);
    screen.free(1);
    EXPECT_FALSE(screen.has_slot(1));
    // Without this clear the text from the first restore would still be there, and the last check
    // could not show that a freed slot restores nothing.
    screen.clear();
    screen.restore(1);
    EXPECT_EQ(screen.text(1, 1, 6), "      ");
}

TEST(KeptColour, PutsTheColourBackHoweverTheScopeIsLeft) {
    Screen screen;
    const TextColour before{kYellow, kBlue, false};
    screen.set_colour(before);
    {
        KeptColour kept(screen);
        screen.set_colour(kWhite, kRed);
        screen.write(1, 1, "X");
    }
    EXPECT_EQ(screen.colour(), before);
    EXPECT_EQ(screen.cell(1, 1).colour, (TextColour{kWhite, kRed, false}));
    try {
        KeptColour kept(screen);
        screen.set_colour(kBlack, kGreen);
        throw std::runtime_error("left early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(screen.colour(), before);
}

}  // namespace
}  // namespace ui
