// The ways a graphics screen leaves the program: PNG, sixel, characters.

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_folder.h"
#include "ui/picture_text.h"
#include "ui/png_image.h"
#include "ui/terminal/sixel_image.h"
#include "ui/terminal/terminal_replies.h"

namespace ui {
namespace {

// The picture shared by the PNG, sixel and text tests. At 640 by 480 pixels a text cell is 8
// pixels wide and 19.2 high, so cell rows cover 19 or 20 pixel rows.
GraphicsScreen sample_picture() {
    GraphicsScreen screen;
    screen.set_background(kBlue);
    screen.clear();
    screen.set_colour(kRed);
    screen.rectangle(0, 0, 79, 19);
    screen.flood_fill(1, 1, kRed, kRed);  // cells 1..10 of row 1
    screen.set_colour(kLightGreen);
    screen.line(0, 200, 639, 200);  // row 11 (pixels 192..211), dot row 1
    screen.set_colour(kWhite);
    screen.text(320, 384, "Time in years");  // row 21, column 41 on
    // Lands in column 3, since the glyph's middle is at x = 19 and 19 / 8 is 2 counted from 0. It
    // starts in row 7, since 119 / 19.2 is 6 counted from 0.
    screen.text(15, 119, "Cost", TextDirection::vertical);
    return screen;
}

TEST(PngImageTest, HoldsEveryPixelInThePaletteColours) {
    GraphicsScreen screen = sample_picture();
    testsupport::TestFolder folder;
    std::filesystem::path path = folder / "GRAPH.PNG";
    save_png(screen, path);

    png_image image;
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    // Has to be set before PNG_IMAGE_SIZE, which works out the buffer size from the format: three
    // bytes per pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const Rgb& want = kPalette[screen.pixel(x, y)];
            // The row stride of 0 passed above means rows packed without padding, so a pixel's
            // offset follows from its position alone.
            std::size_t at = 3 * static_cast<std::size_t>(y * 640 + x);
            ASSERT_EQ(rgb[at], want.r) << x << "," << y;
            ASSERT_EQ(rgb[at + 1], want.g) << x << "," << y;
            ASSERT_EQ(rgb[at + 2], want.b) << x << "," << y;
        }
    }
}

TEST(SixelImageTest, IsOneDeviceControlStringWithThePaletteAndTheSize) {
    std::string sixel = encode_sixel(sample_picture(), 800, 500);
    ASSERT_GE(sixel.size(), 4u);
    // ESC P opens a device control string and ESC backslash ends it; all the picture data must lie
    // between the two.
    EXPECT_EQ(sixel.substr(0, 2), "\x1bP");
    EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
    // The last two numbers are the width and height asked for, not the 640 by 480 of the source
    // picture.
    EXPECT_NE(sixel.find("\"1;1;800;500"), std::string::npos) << "raster attributes";
    // Light green 55FF55 in percent, as sixel colour registers take it.
    EXPECT_NE(sixel.find(";2;33;100;33"), std::string::npos);
}

TEST(SixelImageTest, PictureHeightStopsABandShortOfTheBottom) {
    const struct {
        int text_height;
        // Sixel data comes in bands six pixels high. The expected heights are the whole bands that
        // fit, less one, but at least one: 425 holds 70 bands, so 69 * 6 = 414, and 420 gives the
        // same. For 7 and 3 the minimum of 6 applies.
        int picture_height;
    } cases[] = {{425, 414}, {420, 414}, {408, 402}, {500, 492}, {7, 6}, {3, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(sixel_picture_height(c.text_height), c.picture_height) << c.text_height;
    }
}

TEST(PictureTextTest, KeepsLinesFillsAndTextsInTheirColours) {
    PictureCells cells = picture_as_text(sample_picture());
    EXPECT_EQ(picture_cell(cells, 5, 1).bg, kRed);
    EXPECT_EQ(picture_cell(cells, 12, 1).bg, kBlue);
    for (int col : {1, 40, 80}) {
        const PictureCell& line = picture_cell(cells, col, 11);
        EXPECT_EQ(line.bg, kBlue);
        EXPECT_EQ(line.fg, kLightGreen);
        // Row 11 starts at pixel 192 and is 19 high, so y = 200 falls in dot row 8 * 4 / 19 = 1.
        // The line crosses the whole cell, which sets that dot in both columns.
        EXPECT_EQ(line.ch, kBrailleBlank + 0x02 + 0x10) << "the second dot row";
    }
    std::u32string time;
    for (int col = 41; col < 41 + 13; ++col) {
        time += picture_cell(cells, col, 21).ch;
        EXPECT_EQ(picture_cell(cells, col, 21).bg, kBlue);
    }
    EXPECT_EQ(time, U"Time in years");
    EXPECT_EQ(picture_cell(cells, 41, 21).fg, kWhite);
    // Vertical text reads downwards a letter to a row, from the row of its top.
    std::u32string cost;
    for (int row = 7; row <= 10; ++row) {
        cost += picture_cell(cells, 3, row).ch;
    }
    EXPECT_EQ(cost, U"Cost");
    EXPECT_EQ(picture_cell(cells, 3, 12).ch, U' ') << "no dots from the glyphs";
}

TEST(PictureTextTest, ATextTakesItsCellsWholeBlanksIncluded) {
    // A red box that ends above the bottom of its row of cells, written across as the key
    // box of a graph is: the blue below it must not show as dots between the words.
    GraphicsScreen screen;
    screen.set_background(kBlue);
    screen.clear();
    screen.set_colour(kRed);
    // The first row of cells covers y from 0 to 18, so red fills 16 of its 19 pixel rows and
    // becomes the background; the blue rows 16 to 18 fall in the lowest dot row.
    screen.rectangle(0, 0, 159, 15);
    screen.flood_fill(1, 1, kRed, kRed);
    screen.set_colour(kWhite);
    screen.text(0, 4, "A  B");
    PictureCells cells = picture_as_text(screen);
    std::u32string row;
    for (int col = 1; col <= 4; ++col) {
        row += picture_cell(cells, col, 1).ch;
        EXPECT_EQ(picture_cell(cells, col, 1).bg, kRed);
    }
    EXPECT_EQ(row, U"A  B");
    // Column 5 lies beyond the four letters, so the blue strip still shows there as the two bottom
    // dots.
    EXPECT_EQ(picture_cell(cells, 5, 1).ch, kBrailleBlank + 0x40 + 0x80) << "past the text";
}

TEST(TerminalRepliesTest, ReadTheAttributesAndThePixelSize) {
    EXPECT_TRUE(offers_sixel("\x1b[?63;1;2;4;6;9;15;22c"));
    EXPECT_FALSE(offers_sixel("\x1b[?1;2c"));
    // A 4 means sixel only among the attributes that follow the first number.
    EXPECT_FALSE(offers_sixel("\x1b[?4c"));  // the class alone, no attributes
    EXPECT_FALSE(offers_sixel(""));
    // The reply gives height before width. A report that starts with 8 counts characters, not
    // pixels, and a size of zero is refused.
    auto area = text_area_pixels("\x1b[4;325;484t");
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, 484);
    EXPECT_EQ(area->height, 325);
    EXPECT_FALSE(text_area_pixels("\x1b[8;25;80t"));
    EXPECT_FALSE(text_area_pixels("\x1b[4;0;484t"));
}

}  // namespace
}  // namespace ui
