/*
 * Checks whole-file saving, appending and reading against real files in a folder of each test's
 * own. Most tests write through one function and read the result back with read_whole_file, so
 * saving and reading are checked together. Refusals go through expect_file_error, which is given
 * the call, the path the error should name and a piece of its reason. Between them the tests hold
 * two rules: a save leaves either the old content or the new, and a read settles a file's type and
 * size before it takes any bytes.
 */
#include "formats/file_io.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "formats/record_file.h"
#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;

TEST(FileIo, WriterFailingHalfWayLeavesThePreviousFile) {
    TestFolder folder;
    const std::filesystem::path path = folder / "LIST.RES";
    // The old content shares no byte with the text written below, so even a partial overwrite
    // would show in the comparison.
    const Bytes before(1110, 0x5a);
    save_whole_file(path, before);

    // The writer puts 23 characters into the stream before it throws, so the save is abandoned
    // with a temporary file already open and partly filled.
    EXPECT_THROW(save_whole_file_with(path,
                                      [](std::FILE* file) {
                                          std::fputs("half of the new content", file);
                                          throw FileError("LIST.RES", "write", "the disk is full");
                                      }),
                 FileError);
    EXPECT_EQ(read_whole_file(path), before);
    // No temporary file is left behind.
    std::size_t files = 0;
    // The iterator also reports names that begin with a dot, so a leftover hidden temporary file
    // would be counted.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "")) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST(FileIo, SaveReplacesAndShortRecordIsRefused) {
    TestFolder folder;
    const std::filesystem::path path = folder / "RUN.RDT";
    save_whole_file(path, Bytes{1, 2, 3, 4, 5});
    // The second content is shorter on purpose: writing over the old file in place would leave 9,
    // 8, 3, 4, 5.
    save_whole_file(path, Bytes{9, 8});
    EXPECT_EQ(read_whole_file(path), (Bytes{9, 8}));
    // Two bytes cannot fill a record of four, while a record of exactly two is accepted below.
    expect_file_error([&] { read_record_file(path, 4); }, path, "shorter than its record");
    EXPECT_EQ(read_record_file(path, 2), (Bytes{9, 8}));
    // The folder NO is missing, so the temporary file cannot be created beside the target. The
    // error must still name the target and not the temporary file.
    expect_file_error([&] { save_whole_file(folder / "NO/SUCH.RDT", Bytes{1}); },
                      folder / "NO/SUCH.RDT", "does not exist");
}

TEST(FileIo, AppendCreatesAndExtends) {
    TestFolder folder;
    const std::filesystem::path path = folder / "TEMP.HIS";
    append_to_file(path, Bytes{1});
    // The first call found no file and had to create one; this one must keep the byte already
    // there.
    append_to_file(path, Bytes{2, 3});
    EXPECT_EQ(read_whole_file(path), (Bytes{1, 2, 3}));
}

TEST(FileIo, OnlyRegularFilesAreRead) {
    TestFolder folder;
    const std::filesystem::path fifo = folder / "PIPE.AD1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path zeros = folder / "ZERO.AD1";
    // The link checks that the type is taken from what a name leads to, since the link itself is
    // no device.
    std::filesystem::create_symlink("/dev/zero", zeros);
    std::filesystem::create_directories(folder / "DIR.RDT");
    for (const std::filesystem::path& path : {fifo, zeros}) {
        SCOPED_TRACE(path.string());
        // Each would block for ever or be read until memory runs out.
        expect_file_error([&] { read_whole_file(path); }, path, "not a regular file");
        expect_file_error([&] { read_record_file(path, 6684); }, path, "not a regular file");
        expect_file_error([&] { RecordFile::open_for_reading(path, 12); }, path,
                          "not a regular file");
        expect_file_error([&] { RecordFile::open(path, 12); }, path, "not a regular file");
    }
    const std::filesystem::path dir = folder / "DIR.RDT";
    expect_file_error([&] { read_whole_file(dir); }, dir, "not a regular file");
    // Opening a folder for records gives a reason of its own, unlike read_whole_file just above.
    expect_file_error([&] { RecordFile::open(dir, 4); }, dir, "it is a folder");
}

TEST(FileIo, ReadsOnlyWhatTheFileHoldsAndRefusesAHugeOne) {
    TestFolder folder;
    const std::filesystem::path path = folder / "LONG.RDT";
    save_whole_file(path, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(read_record_file(path, 4), (Bytes{1, 2, 3, 4}));
    // The limit is inclusive: 8 bytes are refused at a limit of 7 and accepted at 8.
    expect_file_error([&] { read_whole_file(path, 7); }, path, "too large (8 bytes; at most 7)");
    EXPECT_EQ(read_whole_file(path, 8).size(), 8u);
    // A sparse file far beyond the limit is refused from its size, before any byte is read.
    const std::filesystem::path huge = folder / "HUGE.PT1";
    save_whole_file(huge, Bytes{});
    // This is 67,108,865 bytes, one more than 64 MiB and so the smallest size the default limit
    // refuses.
    std::filesystem::resize_file(huge, kLargestInputFile + 1);
    expect_file_error([&] { read_whole_file(huge); }, huge, "too large");
}

}  // namespace
}  // namespace formats
