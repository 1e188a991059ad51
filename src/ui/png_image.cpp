/*
 * Turns a graphics screen into PNG bytes with libpng's simplified API, and saves those bytes as a
 * file. The pixels go out as palette indices, beside a colour map copied from kPalette.
 */
#include "ui/png_image.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace ui {

formats::Bytes encode_png(const GraphicsScreen& screen) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(screen.width());
    image.height = static_cast<png_uint_32>(screen.height());
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = kPalette.size();

    std::uint8_t colour_map[kPalette.size() * 3];
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        colour_map[3 * i] = kPalette[i].r;
        colour_map[3 * i + 1] = kPalette[i].g;
        colour_map[3 * i + 2] = kPalette[i].b;
    }
    const void* pixels = screen.pixels().data();
    png_alloc_size_t size = 0;
    // Without a buffer libpng only works out how many bytes the image takes and puts that in
    // `size`; the second call fills a buffer of that size. The row stride of 0 means rows packed
    // without gaps.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colour_map)) {
        throw std::runtime_error(std::string("cannot make the PNG image: ") + image.message);
    }
    formats::Bytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colour_map)) {
        throw std::runtime_error(std::string("cannot make the PNG image: ") + image.message);
    }
    bytes.resize(size);
    return bytes;
}

void save_png(const GraphicsScreen& screen, const std::filesystem::path& path) {
    formats::save_whole_file(path, encode_png(screen));
}

}  // namespace ui
