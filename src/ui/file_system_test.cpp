/*
 * Exercises FileSystem and the two free path functions on real files in a scratch folder. Most
 * tests create upper-case files with touch and ask for them in another case, so a match proves the
 * folder scan when the disk itself is case-sensitive. The last test points at a folder that does
 * not exist to see the failure reported.
 */
#include "ui/file_system.h"

#include <fstream>

#include <gtest/gtest.h>

#include "test_folder.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
  protected:
    void touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }

    // Must stay declared before folder_, which refers to the path it owns.
    testsupport::TestFolder scratch_;
    const fs::path& folder_ = scratch_.path();
};

TEST_F(FileSystemTest, ListsByMaskIgnoringCase) {
    touch("RUN.RDT");
    touch("run2.rdt");
    touch("OTHER.AD1");
    fs::create_directory(folder_ / "DIR.RDT");  // folders are not files
    FileSystem files(folder_);
    // In upper case the names first differ at '.' against '2', and '.' sorts lower, so RUN.RDT
    // leads.
    EXPECT_EQ(files.list("*.rdt"), (std::vector<std::string>{"RUN.RDT", "run2.rdt"}));
    EXPECT_EQ(files.list("*.AD2"), std::vector<std::string>{});
}

TEST_F(FileSystemTest, FindsOpensAndDeletesAnyCase) {
    touch("RUN.RDT");
    FileSystem files(folder_);
    EXPECT_EQ(files.find("run.rdt"), "RUN.RDT");
    EXPECT_TRUE(files.exists("Run.Rdt"));
    EXPECT_FALSE(files.exists("RUN.AD1"));
    EXPECT_EQ(files.path("run.rdt"), folder_ / "RUN.RDT");
    EXPECT_EQ(files.path("new.rdt"), folder_ / "NEW.RDT");  // a new file in upper case
    files.remove("run.RDT");
    EXPECT_FALSE(fs::exists(folder_ / "RUN.RDT"));
    EXPECT_NO_THROW(files.remove("MISSING.PAT"));
}

TEST_F(FileSystemTest, PathsGivenWithTheirFolderMatchTheFileOnDisk) {
    touch("DUP.PS2");
    const fs::path dup = folder_ / "dup.ps2";
    EXPECT_EQ(file_path(dup), folder_ / "DUP.PS2");
    EXPECT_EQ(existing_file_path(dup), folder_ / "DUP.PS2");
    EXPECT_EQ(file_path(folder_ / "new.ln2"), folder_ / "NEW.LN2");
    EXPECT_EQ(existing_file_path(folder_ / "gone.ad2"), folder_ / "gone.ad2");
    EXPECT_EQ(file_path("new.ln2"), fs::path("NEW.LN2"));  // a bare name stays bare
}

TEST_F(FileSystemTest, ReportsDateAndFreeSpace) {
    touch("A.LN1");
    FileSystem files(folder_);
    FileTime t = files.modified("a.ln1");
    EXPECT_GE(t.year, 2020);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31);
    EXPECT_GT(files.free_space(), 0u);
    // /proc has no blocks of its own, so a nonzero result would mean that some other file system
    // was measured.
    EXPECT_EQ(FileSystem("/proc").free_space(), 0u) << "the space of the folder's own file system";
    EXPECT_THROW(files.modified("NONE.LN1"), formats::FileError);
}

TEST_F(FileSystemTest, MissingFolderIsAFileError) {
    FileSystem files(folder_ / "nowhere");
    try {
        files.list("*.*");
        // FAIL returns from the test instead of throwing, so the handler below sees only what list
        // throws.
        FAIL();
    } catch (const formats::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos);
    }
}

}  // namespace
}  // namespace ui
