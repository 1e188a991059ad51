/*
 * Checks the framebuffer by drawing into it and reading single pixels back. The first test sets
 * the environment variable and builds a screen from the adapter it yields. The others draw lines,
 * fills and text in chosen colours and compare pixels at and just beyond the expected edges. For
 * text, glyph_at rebuilds an 8 x 8 glyph from the pixels, so it can be compared with the one in
 * the installed console font.
 */
#include "ui/graphics_screen.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "ui/console_font.h"
#include "ui/screen.h"

namespace ui {
namespace {

TEST(GraphicsAdapterTest, SettingChoosesTheAdapterAndItsResolution) {
    struct Case {
        const char* setting;
        GraphicsAdapter adapter;
        int width;
        int height;
    };
    for (const Case& c : {Case{nullptr, GraphicsAdapter::vga, 640, 480},
                          Case{"", GraphicsAdapter::vga, 640, 480},
                          Case{"CGA", GraphicsAdapter::cga, 640, 200},
                          Case{"ega", GraphicsAdapter::ega, 640, 350},
                          Case{"vga", GraphicsAdapter::vga, 640, 480},
                          Case{"other", GraphicsAdapter::other, 720, 348},
                          Case{"hercules", GraphicsAdapter::other, 720, 348}}) {
        // A null setting stands for an absent variable. setenv needs a real string, so that case
        // goes through unsetenv, which also removes what an earlier case left.
        if (c.setting == nullptr) {
            ::unsetenv("AIDSSIM_ADAPTER");
        } else {
            ::setenv("AIDSSIM_ADAPTER", c.setting, 1);
        }
        GraphicsScreen screen(reported_adapter());
        EXPECT_EQ(screen.adapter(), c.adapter) << (c.setting ? c.setting : "unset");
        EXPECT_EQ(screen.width(), c.width);
        EXPECT_EQ(screen.height(), c.height);
        EXPECT_EQ(screen.max_x(), c.width - 1);
        EXPECT_EQ(screen.max_y(), c.height - 1);
    }
    ::unsetenv("AIDSSIM_ADAPTER");
}

TEST(GraphicsScreenTest, LinesAreSolidOrTwoOnTwoOffAndClipped) {
    GraphicsScreen screen;
    screen.set_background(kBlue);
    // set_background only stores the colour; clear paints it, so the blue expected beside the
    // lines depends on this call.
    screen.clear();
    screen.set_colour(kWhite);
    screen.line(10, 5, 20, 5);
    screen.set_line_style(LineStyle::dotted);
    screen.set_colour(kLightGreen);
    screen.line(10, 7, 20, 7);
    screen.set_line_style(LineStyle::solid);
    // The current colour is still light green here. Pixels -5 to -1 fall off the screen and 0 to 5
    // are drawn, which is why both (0, 100) and (5, 100) are checked.
    screen.line(-5, 100, 5, 100);  // half off the screen
    screen.line(30, 10, 30, 20);

    for (int x = 10; x <= 20; ++x) {
        EXPECT_EQ(screen.pixel(x, 5), kWhite) << x;
        // The dash pattern repeats every four pixels from the first end: x = 10 and 11 are lit, 12
        // and 13 stay blue, 14 and 15 are lit again.
        EXPECT_EQ(screen.pixel(x, 7), (x - 10) % 4 < 2 ? kLightGreen : kBlue) << x;
    }
    EXPECT_EQ(screen.pixel(9, 5), kBlue);
    EXPECT_EQ(screen.pixel(21, 5), kBlue);
    EXPECT_EQ(screen.pixel(0, 100), kLightGreen);
    EXPECT_EQ(screen.pixel(5, 100), kLightGreen);
    EXPECT_EQ(screen.pixel(30, 10), kLightGreen);
    EXPECT_EQ(screen.pixel(30, 20), kLightGreen);
    EXPECT_EQ(screen.pixel(30, 21), kBlue);
}

TEST(GraphicsScreenTest, FloodFillStopsAtTheBorderColourAndItsLimits) {
    GraphicsScreen screen(GraphicsAdapter::cga);
    screen.set_background(kBlue);
    screen.clear();
    screen.set_colour(kRed);
    screen.rectangle(10, 10, 30, 20);
    screen.set_colour(kWhite);
    screen.line(15, 12, 25, 12);  // another colour inside does not stop the fill
    // Fill and border are both red, so the frame stops the fill while the white line is painted
    // over: (20, 12) turns from white to red.
    screen.flood_fill(11, 11, kRed, kRed);
    EXPECT_EQ(screen.pixel(11, 11), kRed);
    EXPECT_EQ(screen.pixel(20, 12), kRed);
    EXPECT_EQ(screen.pixel(29, 19), kRed);
    EXPECT_EQ(screen.pixel(9, 15), kBlue);
    EXPECT_EQ(screen.pixel(31, 15), kBlue);

    screen.set_colour(kWhite);
    screen.line(40, 50, 40, 60);
    // The white line covers only rows 50 to 60 and could not hold the fill by itself. The limits
    // do: column 41 is the first painted, 60 the last, and row 59 the lowest, so (45, 60) stays
    // blue.
    screen.flood_fill(45, 55, kCyan, kWhite, PixelRect{41, 0, 60, 59});
    EXPECT_EQ(screen.pixel(41, 55), kCyan);
    EXPECT_EQ(screen.pixel(60, 0), kCyan);
    EXPECT_EQ(screen.pixel(61, 55), kBlue);
    EXPECT_EQ(screen.pixel(45, 60), kBlue);
    EXPECT_EQ(screen.pixel(39, 55), kBlue);

    // A seed on the border fills nothing.
    screen.flood_fill(40, 55, kYellow, kWhite);
    EXPECT_EQ(screen.pixel(40, 55), kWhite);
}

/// The glyph of `ch` as the font holds it, read back from the screen.
Glyph glyph_at(const GraphicsScreen& screen, int x, int y, bool vertical) {
    Glyph glyph{};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            int px = vertical ? x + r : x + c;
            // Turned a quarter left, a glyph row becomes a screen column and the glyph's left edge
            // lies at the bottom: r = 0, c = 0 is read at (x, y + 7), and c = 7 at (x, y).
            int py = vertical ? y + 7 - c : y + r;
            if (screen.pixel(px, py) == kWhite) {
                // The leftmost pixel is the highest bit: c = 0 sets 0x80 and c = 7 sets 0x01. Only
                // white counts as ink, so the text must be drawn in white on another colour.
                glyph[static_cast<std::size_t>(r)] |= static_cast<std::uint8_t>(0x80 >> c);
            }
        }
    }
    return glyph;
}

TEST(GraphicsScreenTest, TextIsDrawnInTheConsoleFontAcrossAndUpwards) {
    const ConsoleFont* font = ConsoleFont::installed();
    // ASSERT ends the test here when no font is found; the checks below dereference the pointer.
    ASSERT_NE(font, nullptr) << "no 8 x 8 console font in /usr/share/consolefonts";
    GraphicsScreen screen;
    screen.set_background(kBlue);
    screen.clear();
    screen.set_colour(kWhite);
    screen.text(100, 50, "Cost in \x9c");
    screen.text(15, 119, "AB", TextDirection::vertical);

    EXPECT_EQ(glyph_at(screen, 100, 50, false), font->glyph('C'));
    // The pound sign is the ninth character, so it starts at 100 + 8 * 8 = 164.
    EXPECT_EQ(glyph_at(screen, 164, 50, false), font->glyph(0x9c));
    EXPECT_NE(font->glyph(0x9c), Glyph{}) << "the pound sign";
    EXPECT_NE(font->glyph(0x9c), font->glyph('L'));
    // Read upwards: the first letter is at the bottom of the text's pixels.
    EXPECT_EQ(glyph_at(screen, 15, 127, true), font->glyph('A'));
    // Two letters cover rows 119 to 134: B has the upper eight from 119, A the lower eight from
    // 127.
    EXPECT_EQ(glyph_at(screen, 15, 119, true), font->glyph('B'));

    ASSERT_EQ(screen.texts().size(), 2u);
    EXPECT_EQ(screen.texts()[0].text, "Cost in \x9c");
    EXPECT_EQ(screen.texts()[1].direction, TextDirection::vertical);
    screen.clear();
    EXPECT_TRUE(screen.texts().empty());
}

}  // namespace
}  // namespace ui
