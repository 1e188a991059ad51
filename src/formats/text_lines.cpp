/*
 * Converts between lists of strings and CR LF text, in memory or through a file. Encoding does not
 * look inside a line, so one that contains a line feed comes back as two.
 */
#include "formats/text_lines.h"

namespace formats {

Bytes encode_text_lines(std::span<const std::string> lines) {
    Bytes bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

std::vector<std::string> decode_text_lines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::uint8_t byte : bytes) {
        if (byte == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // A moved-from string has unspecified contents, so the clear below is needed before
            // the next line is collected.
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line.push_back(static_cast<char>(byte));
        }
    }
    // A carriage return at the very end, with no line feed after it, stays in this last line.
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> read_text_lines(const std::filesystem::path& path) {
    return decode_text_lines(read_whole_file(path));
}

void save_text_lines(const std::filesystem::path& path, std::span<const std::string> lines) {
    save_whole_file(path, encode_text_lines(lines));
}

}  // namespace formats
