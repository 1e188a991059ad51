/*
 * Checks record counting, refused writes and file creation against real files in a test folder.
 * The expected sizes follow from dividing the file length by the record size.
 */
#include "formats/record_file.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;

TEST(RecordFile, CountsWholeRecordsOnly) {
    TestFolder folder;
    folder.write("PART.DAT", Bytes(10, 7));  // two records of 4 and a partial one
    RecordFile file = RecordFile::open_for_reading(folder / "PART.DAT", 4);
    EXPECT_EQ(file.count(), 2u);
    EXPECT_EQ(file.read(1), Bytes(4, 7));
    expect_file_error([&] { file.read(2); }, folder / "PART.DAT", "no record 2");
    EXPECT_EQ(count_records(folder / "PART.DAT", 5), 2u);
}

TEST(RecordFile, RefusesRecordsOfTheWrongSizeAndReadOnlyWrites) {
    TestFolder folder;
    folder.write("R.DAT", Bytes(8, 1));
    {
        // The inner scope closes the file before its bytes are read back by path.
        RecordFile file = RecordFile::open(folder / "R.DAT", 4);
        expect_file_error([&] { file.write(0, Bytes(3, 0)); }, folder / "R.DAT", "3 bytes");
        file.write(0, Bytes{9, 9, 9, 9});
    }
    EXPECT_EQ(read_whole_file(folder / "R.DAT"), (Bytes{9, 9, 9, 9, 1, 1, 1, 1}));

    RecordFile reader = RecordFile::open_for_reading(folder / "R.DAT", 4);
    // Index 2 equals the count and the size is right, so both checks pass and the refusal comes
    // from the stream, which is open for reading only.
    EXPECT_THROW(reader.write(2, Bytes(4, 0)), FileError);
    EXPECT_EQ(reader.count(), 2u);
}

TEST(RecordFile, CreateEmptiesAnExistingFile) {
    TestFolder folder;
    // 36 bytes would be three records of 12, so a count of 0 shows that the old content is gone.
    folder.write("TEMP.PAT", Bytes(36, 1));
    RecordFile file = RecordFile::create(folder / "TEMP.PAT", 12);
    EXPECT_EQ(file.count(), 0u);
    expect_file_error([&] { RecordFile::open(folder / "NO.DAT", 12); }, folder / "NO.DAT",
                      "does not exist");
}

}  // namespace
}  // namespace formats
