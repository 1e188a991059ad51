/*
 * Tests how bytes are split into lines, then that lines survive encoding and a trip through a file
 * unchanged. Expected bytes are written as string literals and converted by bytes_of.
 */
#include "formats/text_lines.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;

using Lines = std::vector<std::string>;

Bytes bytes_of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(TextLines, SplitsAtLineEnds) {
    struct Case {
        const char* text;
        Lines lines;
    };
    // Empty input gives no lines, while a lone CR LF gives one empty line. The last row ends in a
    // CR without a line feed, which is kept as text.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\n\r\n\r\nfour\r\n", {"one", "", "", "four"}},
        {"no end", {"no end"}},
        {"bare\nfeed\n", {"bare", "feed"}},
        {"a\rb\r\n", {"a\rb"}},  // a CR inside a line is kept
        {"last\r", {"last\r"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_text_lines(bytes_of(c.text)), c.lines) << c.text;
    }
}

TEST(TextLines, WritesCrLfAndKeepsCodePageBytes) {
    // The bytes above 127 must come through unconverted. A hex escape takes in every hex digit
    // after it, so the space after \x9c is what ends it.
    const Lines lines{"SUMMARY", "", "Cost \x9c 12", "\xc9\xcd\xbb"};
    Bytes bytes = encode_text_lines(lines);
    EXPECT_EQ(bytes, bytes_of("SUMMARY\r\n\r\nCost \x9c 12\r\n\xc9\xcd\xbb\r\n"));
    EXPECT_EQ(decode_text_lines(bytes), lines);

    TestFolder folder;
    save_text_lines(folder / "RUN.LN2", lines);
    EXPECT_EQ(read_whole_file(folder / "RUN.LN2"), bytes);
    EXPECT_EQ(read_text_lines(folder / "RUN.LN2"), lines);
    expect_file_error([&] { read_text_lines(folder / "NONE.LN2"); }, folder / "NONE.LN2",
                      "does not exist");
}

}  // namespace
}  // namespace formats
