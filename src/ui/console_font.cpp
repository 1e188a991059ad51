/*
 * Reads a PSF 1 console font and rearranges its glyphs so that a code page 437 byte indexes them
 * directly. The file is unpacked into memory, its header and length are checked, and then its
 * Unicode table is turned into a map from character to glyph number, through which the 256 bytes
 * are looked up by way of cp437_to_unicode. The search for an installed font tries a fixed list of
 * names and keeps the outcome for the life of the program.
 */
#include "ui/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <map>
#include <memory>
#include <stdexcept>

#include "formats/file_error.h"
#include "formats/file_io.h"
#include "ui/cp437.h"

namespace ui {

namespace {

// PSF 1: two magic bytes, a mode byte and the glyph height, then 256 or 512 glyphs of
// one byte per row, then (with a table) for each glyph its Unicode characters as 16-bit
// values, sequences after 0xFFFE, the list ended by 0xFFFF.
constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr std::uint8_t kMode512 = 0x01;
constexpr std::uint8_t kModeHasTable = 0x02;

// Collects the unpacked bytes in blocks of 4096. The unique_ptr closes the file on the error paths
// too, and does not call gzclose when opening failed.
formats::Bytes read_gzip_or_plain(const std::filesystem::path& path) {
    // gzread passes a file that is not compressed through unchanged.
    std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
    if (!file) {
        throw formats::FileError(path.string(), "open", formats::reason_from_errno(errno));
    }
    formats::Bytes bytes;
    std::uint8_t buffer[4096];
    int n = 0;
    // gzread returns 0 at the end and a negative count on an error, so the sign of n after the
    // loop tells the two apart.
    while ((n = gzread(file.get(), buffer, sizeof buffer)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (n < 0) {
        throw formats::FileError(path.string(), "read", "the file is damaged");
    }
    return bytes;
}

}  // namespace

ConsoleFont ConsoleFont::load(const std::filesystem::path& path) {
    formats::Bytes bytes = read_gzip_or_plain(path);
    // The length is tested first, so the header bytes are there when they are read.
    if (bytes.size() < 4 || bytes[0] != kMagic0 || bytes[1] != kMagic1 || bytes[3] != 8) {
        throw std::runtime_error(path.string() + " is not an 8 x 8 console font");
    }
    std::size_t glyphs = (bytes[2] & kMode512) != 0 ? 512 : 256;
    // Four header bytes and eight per glyph: the table starts at 2052 for 256 glyphs, at 4100 for
    // 512.
    std::size_t table = 4 + glyphs * 8;
    if (bytes.size() < table) {
        throw std::runtime_error(path.string() + " is shorter than its glyphs");
    }
    // index must be below glyphs; the length check above covers just that range.
    auto glyph_at = [&](std::size_t index) {
        Glyph glyph{};
        for (std::size_t r = 0; r < 8; ++r) {
            glyph[r] = bytes[4 + index * 8 + r];
        }
        return glyph;
    };

    ConsoleFont font;
    // Without a table the first 256 glyphs are taken to stand in code page order already.
    if ((bytes[2] & kModeHasTable) == 0) {
        for (std::size_t i = 0; i < 256; ++i) {
            font.by_cp437_[i] = glyph_at(i);
        }
        return font;
    }
    std::map<char32_t, std::size_t> glyph_of;
    std::size_t index = 0;
    bool in_sequence = false;
    // One 0xFFFF ends the list of one glyph, so index counts them. A table cut short ends the loop
    // early, and an odd last byte is ignored.
    for (std::size_t at = table; at + 1 < bytes.size() && index < glyphs; at += 2) {
        char32_t value = bytes[at] | (bytes[at + 1] << 8);
        if (value == 0xFFFF) {
            ++index;
            in_sequence = false;
        } else if (value == 0xFFFE) {
            in_sequence = true;
        } else if (!in_sequence) {
            // emplace keeps the first glyph when a character is listed twice.
            glyph_of.emplace(value, index);
        }
    }
    for (int byte = 0; byte < 256; ++byte) {
        char32_t wanted = byte == 0 ? U' ' : cp437_to_unicode(static_cast<std::uint8_t>(byte));
        auto found = glyph_of.find(wanted);
        if (found != glyph_of.end()) {
            font.by_cp437_[static_cast<std::size_t>(byte)] = glyph_at(found->second);
        }
    }
    return font;
}

const ConsoleFont* ConsoleFont::installed() {
    // The static is set on the first call, even when no font was found, so a font installed later
    // is not noticed until the program restarts.
    static const std::optional<ConsoleFont> font = []() -> std::optional<ConsoleFont> {
        for (const char* name : {"Lat15-VGA8.psf.gz", "Uni2-VGA8.psf.gz", "Lat2-VGA8.psf.gz"}) {
            std::filesystem::path path = std::filesystem::path("/usr/share/consolefonts") / name;
            std::error_code error;
            if (!std::filesystem::exists(path, error)) {
                continue;
            }
            try {
                return ConsoleFont::load(path);
            } catch (const std::exception&) {
                // a damaged font: try the next
            }
        }
        return std::nullopt;
    }();
    return font ? &*font : nullptr;
}

}  // namespace ui
