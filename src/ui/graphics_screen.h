#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"  // the 16 colours

namespace ui {

/// The graphics adapter the program reports. The graphs know the geometry of the first
/// three; any other kind is refused.
enum class GraphicsAdapter { cga, ega, vga, other };

/// The adapter named by the setting AIDSSIM_ADAPTER ("cga", "ega", "vga" or "other",
/// any case); VGA without the setting. A value that names none of them is "other".
GraphicsAdapter reported_adapter();
std::optional<GraphicsAdapter> adapter_named(std::string_view name);

/// The pixel size of the adapter's highest-resolution mode.
struct Resolution {
    int width = 0;
    int height = 0;
};
Resolution adapter_resolution(GraphicsAdapter adapter);

/// The 16 colours as the adapters show them, red, green, blue.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};
extern const std::array<Rgb, 16> kPalette;

enum class LineStyle { solid, dotted };
enum class TextDirection { horizontal, vertical };

/// A rectangle of pixels, both corners included.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

/// A text as it was drawn, so that a rendering without pixels can still place it.
struct GraphicsText {
    int x = 0;
    int y = 0;
    std::string text;  // code page 437
    std::uint8_t colour = 15;
    TextDirection direction = TextDirection::horizontal;
};

/// A 16-colour framebuffer with the resolution of an adapter. (0, 0) is the top left
/// pixel; drawing outside the screen is clipped. Text is drawn in an 8 x 8 font with its
/// top left corner at the given point; vertical text is turned a quarter left, reads
/// upwards and covers the pixels from y downwards.
class GraphicsScreen {
  public:
    static constexpr int kGlyphSize = 8;

    explicit GraphicsScreen(GraphicsAdapter adapter = GraphicsAdapter::vga);

    GraphicsAdapter adapter() const { return adapter_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int max_x() const { return width_ - 1; }
    int max_y() const { return height_ - 1; }

    void set_background(std::uint8_t colour) { background_ = colour & 15; }
    void set_colour(std::uint8_t colour) { colour_ = colour & 15; }
    std::uint8_t colour() const { return colour_; }
    void set_line_style(LineStyle style) { line_style_ = style; }

    /// The whole screen in the background colour; the texts drawn so far are forgotten.
    void clear();
    void put_pixel(int x, int y, std::uint8_t colour);
    /// A one-pixel line in the current colour and style; dotted lines are two pixels on,
    /// two off, from the first end.
    void line(int x1, int y1, int x2, int y2);
    void rectangle(int left, int top, int right, int bottom);
    /// Paints `fill` over every pixel reached from (x, y) without crossing a pixel of
    /// `border`, and without leaving `limits` when it is given.
    void flood_fill(int x, int y, std::uint8_t fill, std::uint8_t border,
                    const std::optional<PixelRect>& limits = std::nullopt);
    void text(int x, int y, std::string_view cp437, TextDirection direction = TextDirection::horizontal);

    /// The colour of a pixel; 0 outside the screen.
    std::uint8_t pixel(int x, int y) const;
    /// The colour numbers row by row, width() to a row.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::vector<GraphicsText>& texts() const { return texts_; }

  private:
    bool on_screen(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void glyph(int x, int y, std::uint8_t ch, TextDirection direction);

    GraphicsAdapter adapter_;
    int width_;
    int height_;
    std::uint8_t background_ = 0;
    std::uint8_t colour_ = 15;
    LineStyle line_style_ = LineStyle::solid;
    std::vector<std::uint8_t> pixels_;
    std::vector<GraphicsText> texts_;
};

}  // namespace ui
