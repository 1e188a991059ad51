/*
 * Draws into a memory buffer that holds one palette index per pixel, row after row, at the size of
 * the chosen adapter. Lines, rectangles and letters all end in put_pixel, which clips to the
 * screen and keeps the index within the palette; the flood fill makes the same checks itself and
 * writes directly. Text is also kept as a list of records beside its pixels, and clearing the
 * screen empties both.
 */
#include "ui/graphics_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "ui/console_font.h"

namespace ui {

// Pixel values index this table, so its order must not change. Entry 6 has only half the green and
// is therefore brown, not dark yellow.
const std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

std::optional<GraphicsAdapter> adapter_named(std::string_view name) {
    std::string lower;
    for (char ch : name) {
        // tolower is undefined for negative values, which a plain char above 127 may be, hence the
        // cast to unsigned char.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (lower == "cga") {
        return GraphicsAdapter::cga;
    }
    if (lower == "ega") {
        return GraphicsAdapter::ega;
    }
    if (lower == "vga") {
        return GraphicsAdapter::vga;
    }
    if (lower == "other") {
        return GraphicsAdapter::other;
    }
    return std::nullopt;
}

// An unset or empty setting means VGA, but a name that is not recognised falls to other and so
// gives a 720 by 348 screen.
GraphicsAdapter reported_adapter() {
    const char* setting = std::getenv("AIDSSIM_ADAPTER");
    if (setting == nullptr || *setting == '\0') {
        return GraphicsAdapter::vga;
    }
    return adapter_named(setting).value_or(GraphicsAdapter::other);
}

Resolution adapter_resolution(GraphicsAdapter adapter) {
    switch (adapter) {
        case GraphicsAdapter::cga:
            return {640, 200};
        case GraphicsAdapter::ega:
            return {640, 350};
        case GraphicsAdapter::vga:
            return {640, 480};
        case GraphicsAdapter::other:
            break;
    }
    return {720, 348};  // a monochrome graphics card
}

// The buffer size is computed from width_ and height_, so the class has to declare both before
// pixels_: members are initialised in declaration order.
GraphicsScreen::GraphicsScreen(GraphicsAdapter adapter)
    : adapter_(adapter),
      width_(adapter_resolution(adapter).width),
      height_(adapter_resolution(adapter).height),
      pixels_(static_cast<std::size_t>(width_ * height_), 0) {}

void GraphicsScreen::clear() {
    std::fill(pixels_.begin(), pixels_.end(), background_);
    texts_.clear();
}

void GraphicsScreen::put_pixel(int x, int y, std::uint8_t colour) {
    if (on_screen(x, y)) {
        // Only the low four bits are kept, so colour 17 is stored as 1.
        pixels_[static_cast<std::size_t>(y * width_ + x)] = colour & 15;
    }
}

// Returns 0 off the screen, which a caller cannot tell from a real pixel of colour 0.
std::uint8_t GraphicsScreen::pixel(int x, int y) const {
    return on_screen(x, y) ? pixels_[static_cast<std::size_t>(y * width_ + x)] : 0;
}

void GraphicsScreen::line(int x1, int y1, int x2, int y2) {
    // Bresenham's line; the dot pattern counts the pixels from the first end.
    int dx = std::abs(x2 - x1);
    int dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1;
    int sy = y1 < y2 ? 1 : -1;
    // dy is kept negative, so one sum tracks the drift from the true line. From (0,0) to (4,2) it
    // starts at 4 - 2 = 2 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int error = dx + dy;
    for (int step = 0;; ++step) {
        // Any style but solid draws two pixels and skips two: steps 0 and 1 are drawn, 2 and 3 are
        // not.
        if (line_style_ == LineStyle::solid || step % 4 < 2) {
            put_pixel(x1, y1, colour_);
        }
        if (x1 == x2 && y1 == y2) {
            break;
        }
        // Taken once, before either change to the error, so both tests judge the same position and
        // a diagonal step can move x and y together.
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

// Each side starts where the last one ended and restarts the dot pattern, so all four corners are
// drawn in a broken style too.
void GraphicsScreen::rectangle(int left, int top, int right, int bottom) {
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
}

// Spreads to the four direct neighbours until it meets the border colour, the screen edge or the
// limits. Any other colour inside is painted over, not just the one at the starting point.
void GraphicsScreen::flood_fill(int x, int y, std::uint8_t fill, std::uint8_t border,
                                const std::optional<PixelRect>& limits) {
    auto inside = [&](int px, int py) {
        return on_screen(px, py) && (!limits || limits->contains(px, py));
    };
    if (!inside(x, y) || pixel(x, y) == border) {
        return;
    }
    // Filled pixels do not stop the fill unless their colour equals the border, so without this
    // record neighbours would queue each other forever.
    std::vector<bool> seen(pixels_.size(), false);
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        if (!inside(px, py)) {
            continue;
        }
        auto index = static_cast<std::size_t>(py * width_ + px);
        if (seen[index] || pixels_[index] == border) {
            continue;
        }
        seen[index] = true;
        pixels_[index] = fill & 15;
        // Neighbours are queued unchecked and a pixel may be queued several times; the tests after
        // each pop sort that out.
        pending.insert(pending.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
}

void GraphicsScreen::text(int x, int y, std::string_view cp437, TextDirection direction) {
    // Recorded before drawing, with the colour in force now, so the entry exists even when no font
    // is installed and no pixel is set.
    texts_.push_back({x, y, std::string(cp437), colour_, direction});
    int count = static_cast<int>(cp437.size());
    for (int i = 0; i < count; ++i) {
        auto ch = static_cast<std::uint8_t>(cp437[static_cast<std::size_t>(i)]);
        if (direction == TextDirection::horizontal) {
            glyph(x + i * kGlyphSize, y, ch, direction);
        } else {
            // Vertical text reads upwards: the first of three characters stands two glyph heights
            // below y and the last one at y.
            glyph(x, y + (count - 1 - i) * kGlyphSize, ch, direction);
        }
    }
}

void GraphicsScreen::glyph(int x, int y, std::uint8_t ch, TextDirection direction) {
    const ConsoleFont* font = ConsoleFont::installed();
    if (font == nullptr) {
        return;
    }
    const Glyph& rows = font->glyph(ch);
    for (int r = 0; r < kGlyphSize; ++r) {
        for (int c = 0; c < kGlyphSize; ++c) {
            // The highest bit of a row is its leftmost pixel. Unset bits are skipped, so the
            // background shows through between the strokes.
            if ((rows[static_cast<std::size_t>(r)] & (0x80 >> c)) == 0) {
                continue;
            }
            // For vertical text the row becomes the x offset and the columns run upwards, so
            // column 0 lands on the lowest line of the cell.
            if (direction == TextDirection::horizontal) {
                put_pixel(x + c, y + r, colour_);
            } else {
                // A quarter turn left: the top of the letter faces left.
                put_pixel(x + r, y + kGlyphSize - 1 - c, colour_);
            }
        }
    }
}

}  // namespace ui
