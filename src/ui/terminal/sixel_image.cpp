/*
 * Turns a graphics screen into sixel text with libsixel. The pixels are first scaled to the wanted
 * size as palette indexes; the encoder then gets them with the palette and writes its output
 * through a callback into a string. A failure at any step is thrown as an exception, and the
 * library objects made so far are released on the way out.
 */
#include "ui/terminal/sixel_image.h"

#include <sixel/sixel.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ui {

namespace {

// libsixel's write callback. It may be called many times for one picture, so it appends; text is
// the pointer given to sixel_output_new.
int append_to_string(char* data, int size, void* text) {
    static_cast<std::string*>(text)->append(data, static_cast<std::size_t>(size));
    return size;
}

}  // namespace

std::string encode_sixel(const GraphicsScreen& screen, int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a sixel picture needs a size");
    }
    std::vector<unsigned char> scaled(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Multiplying before dividing keeps the fraction: from 200 rows to 300, y = 299 gives
        // 59800 / 300 = 199, the last row. As y stays below height, the result stays below
        // screen.height().
        int from_y = static_cast<int>(static_cast<long>(y) * screen.height() / height);
        for (int x = 0; x < width; ++x) {
            int from_x = static_cast<int>(static_cast<long>(x) * screen.width() / width);
            scaled[static_cast<std::size_t>(y) * width + x] = screen.pixel(from_x, from_y);
        }
    }
    unsigned char palette[kPalette.size() * 3];
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        // Three bytes per colour in the order red, green, blue: colour 1 fills bytes 3 to 5.
        palette[3 * i] = kPalette[i].r;
        palette[3 * i + 1] = kPalette[i].g;
        palette[3 * i + 2] = kPalette[i].b;
    }

    // Declared before the output object, so the string outlives the object that writes to it.
    std::string text;
    sixel_output_t* raw_output = nullptr;
    sixel_dither_t* raw_dither = nullptr;
    if (SIXEL_FAILED(sixel_output_new(&raw_output, append_to_string, &text, nullptr))) {
        throw std::runtime_error("cannot start a sixel picture");
    }
    std::unique_ptr<sixel_output_t, void (*)(sixel_output_t*)> output(raw_output,
                                                                      sixel_output_unref);
    if (SIXEL_FAILED(sixel_dither_new(&raw_dither, static_cast<int>(kPalette.size()), nullptr))) {
        throw std::runtime_error("cannot start a sixel picture");
    }
    std::unique_ptr<sixel_dither_t, void (*)(sixel_dither_t*)> dither(raw_dither,
                                                                      sixel_dither_unref);
    sixel_dither_set_palette(dither.get(), palette);
    // One byte per pixel, each an index into the palette, which is how scaled was filled.
    sixel_dither_set_pixelformat(dither.get(), SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_FAILED(sixel_encode(scaled.data(), width, height, 8, dither.get(), output.get()))) {
        throw std::runtime_error("cannot encode the sixel picture");
    }
    return text;
}

// Rounds down to whole sixel bands of six pixel rows after taking one band off: 400 gives 394 / 6
// = 65 bands, so 390. Heights below 18 give the minimum of 6.
int sixel_picture_height(int text_height) {
    constexpr int kBand = 6;
    return std::max(kBand, (text_height - kBand) / kBand * kBand);
}

}  // namespace ui
