#include "formats/file_io.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;

TEST(FileIo, WriterFailingHalfWayLeavesThePreviousFile) {
    TestFolder folder;
    const std::filesystem::path path = folder / "LIST.RES";
    const Bytes before(1110, 0x5a);
    save_whole_file(path, before);

    EXPECT_THROW(save_whole_file_with(path,
                                      [](std::FILE* file) {
                                          std::fputs("half of the new content", file);
                                          throw FileError("LIST.RES", "write", "the disk is full");
                                      }),
                 FileError);
    EXPECT_EQ(read_whole_file(path), before);
    // No temporary file is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "")) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST(FileIo, SaveReplacesAndShortRecordIsRefused) {
    TestFolder folder;
    const std::filesystem::path path = folder / "RUN.RDT";
    save_whole_file(path, Bytes{1, 2, 3, 4, 5});
    save_whole_file(path, Bytes{9, 8});
    EXPECT_EQ(read_whole_file(path), (Bytes{9, 8}));
    expect_file_error([&] { read_record_file(path, 4); }, path, "shorter than its record");
    EXPECT_EQ(read_record_file(path, 2), (Bytes{9, 8}));
    expect_file_error([&] { save_whole_file(folder / "NO/SUCH.RDT", Bytes{1}); },
                      folder / "NO/SUCH.RDT", "does not exist");
}

TEST(FileIo, AppendCreatesAndExtends) {
    TestFolder folder;
    const std::filesystem::path path = folder / "TEMP.HIS";
    append_to_file(path, Bytes{1});
    append_to_file(path, Bytes{2, 3});
    EXPECT_EQ(read_whole_file(path), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace formats
