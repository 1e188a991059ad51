/*
 * Checks that a set of files is saved whole or not at all. Most tests save a family of three files
 * filled with one byte value, try to save it again with another value, and then read the fill to
 * tell which of the two sets is on disk. Each way of failing is put in the place of the first,
 * middle and last file where that matters, because the clean-up differs with how many temporary
 * files exist by then. Listing the folder afterwards shows whether a temporary file was left
 * behind.
 */
#include "formats/file_set.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "formats/temporary_names.h"
#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;

// Gives the names sorted, since a directory is listed in no fixed order. Hidden names are
// included, so temporary files show up.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

FileToSave failing_file(std::filesystem::path path) {
    // The name is copied for the writer before the path is moved into the result.
    std::string name = path.string();
    return {std::move(path), [name](std::FILE* file) {
                std::fputs("half of the new content", file);
                throw FileError(name, "write", "the disk is full");
            }};
}

/// An output family of three files, OLD.LN2, OLD.COV and OLD.PS2, each holding `fill`.
std::vector<FileToSave> family(const std::filesystem::path& folder, std::uint8_t fill,
                               std::size_t size = 100) {
    // The order here is the order of the renames, so OLD.PS2 is replaced last.
    return {file_of_bytes(folder / "OLD.LN2", Bytes(size, fill)),
            file_of_bytes(folder / "OLD.COV", Bytes(size, fill)),
            file_of_bytes(folder / "OLD.PS2", Bytes(size, fill))};
}

void expect_family(const std::filesystem::path& folder, std::uint8_t fill, std::size_t size = 100) {
    for (const char* name : {"OLD.LN2", "OLD.COV", "OLD.PS2"}) {
        EXPECT_EQ(read_whole_file(folder / name), Bytes(size, fill)) << name;
    }
}

// Sorted to compare with names_in, and so not in the order in which the family is saved.
const std::vector<std::string> kFamilyNames{"OLD.COV", "OLD.LN2", "OLD.PS2"};

TEST(FileSet, ReplacesEveryFileAndLeavesNoTemporaryFile) {
    TestFolder folder;
    // This save creates the files; the next one has to replace them.
    save_file_set(family(folder / "", 1));
    save_file_set(family(folder / "", 2));
    expect_family(folder / "", 2);
    EXPECT_EQ(names_in(folder / ""), kFamilyNames);
}

TEST(FileSet, AFileFailingToWriteLeavesTheOldSetWhole) {
    // With the first file failing there is no finished temporary file to remove; with the last
    // failing there are two.
    for (std::size_t failing = 0; failing < 3; ++failing) {
        TestFolder folder;
        save_file_set(family(folder / "", 1));
        std::vector<FileToSave> set = family(folder / "", 2);
        set[failing] = failing_file(set[failing].path);
        expect_file_error([&] { save_file_set(set); }, set[failing].path, "the disk is full");
        expect_family(folder / "", 1);
        EXPECT_EQ(names_in(folder / ""), kFamilyNames) << "failing file " << failing;
    }
}

TEST(FileSet, AFolderInTheWayOfAnyFileLeavesTheOldSetWhole) {
    for (const char* in_the_way : {"OLD.LN2", "OLD.COV", "OLD.PS2"}) {
        SCOPED_TRACE(in_the_way);
        TestFolder folder;
        save_file_set(family(folder / "", 1));
        // The file must go first, as a folder cannot be created under a name in use.
        std::filesystem::remove(folder / in_the_way);
        std::filesystem::create_directories(folder / in_the_way / "inside");
        const std::vector<FileToSave> set = family(folder / "", 2);
        // The folder has to be found before the first rename. With OLD.PS2 in the way, renaming
        // straight away would replace OLD.LN2 and OLD.COV and then fail.
        expect_file_error([&] { save_file_set(set); }, folder / in_the_way,
                          "it is a folder, not a file");
        for (const char* name : {"OLD.LN2", "OLD.COV", "OLD.PS2"}) {
            if (std::string(name) != in_the_way) {
                EXPECT_EQ(read_whole_file(folder / name), Bytes(100, 1)) << name;
            }
        }
        // The folder in the way is listed under its own name, so three names are still expected.
        EXPECT_EQ(names_in(folder / ""), kFamilyNames);
    }
}

TEST(FileSet, ADeviceOrFifoUnderAnyNameIsRefusedAndLeftAlone) {
    for (const char* in_the_way : {"OLD.LN2", "OLD.COV", "OLD.PS2"}) {
        for (bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(in_the_way) + (fifo ? " FIFO" : " link to /dev/null"));
            TestFolder folder;
            save_file_set(family(folder / "", 1));
            std::filesystem::remove(folder / in_the_way);
            if (fifo) {
                ASSERT_EQ(::mkfifo((folder / in_the_way).c_str(), 0600), 0);
            } else {
                std::filesystem::create_symlink("/dev/null", folder / in_the_way);
            }
            // This refusal comes before any temporary file is written, unlike the one for a
            // folder.
            expect_file_error([&] { save_file_set(family(folder / "", 2)); }, folder / in_the_way,
                              "not a regular file");
            for (const char* name : {"OLD.LN2", "OLD.COV", "OLD.PS2"}) {
                if (std::string(name) != in_the_way) {
                    EXPECT_EQ(read_whole_file(folder / name), Bytes(100, 1)) << name;
                }
            }
            // symlink_status looks at the link itself; following it would report the character
            // device and hide whether the link was replaced.
            const auto left = std::filesystem::symlink_status(folder / in_the_way).type();
            EXPECT_EQ(left, fifo ? std::filesystem::file_type::fifo
                                 : std::filesystem::file_type::symlink);
            EXPECT_EQ(names_in(folder / ""), kFamilyNames);
        }
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(FileSet, ASavedFileGetsTheUsualPermissions) {
    TestFolder folder;
    save_file_set(family(folder / "", 1));
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const auto permissions = std::filesystem::status(folder / "OLD.PS2").permissions();
    // With a mask of 022 this is 0644, where the temporary file began as 0600.
    EXPECT_EQ(static_cast<mode_t>(permissions), 0666 & ~mask);
}

TEST(FileSet, ASaveRemovesTheLeftoversOfAKilledSaveOfTheSameName) {
    TestFolder folder;
    // The leftovers carry this process's own number, and the save must remove them even so.
    const std::string own = std::to_string(::getpid());
    folder.write(".OLD.PS2.save." + own + ".Ab3dE9", Bytes{1});
    folder.write(".old.ps2.save." + own + ".Zz9Zz9", Bytes{1});  // names match in any case
    folder.write(".KEEP.PS2.save." + own + ".Ab3dE9", Bytes{1});  // another file's
    save_file_set(family(folder / "", 1));
    std::vector<std::string> expected = kFamilyNames;
    // A dot sorts before the letters, so the file that is kept comes first in the list.
    expected.insert(expected.begin(), ".KEEP.PS2.save." + own + ".Ab3dE9");
    EXPECT_EQ(names_in(folder / ""), expected);
}

/// A 64 KiB file system of its own, when the machine lets this process mount one.
class SmallDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::mount("tmpfs", (folder_ / "").c_str(), "tmpfs", 0, "size=64k") != 0) {
            // The skip returns from SetUp before mounted_ is set, so TearDown does not try to
            // unmount a disk that was never mounted.
            GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
        }
        mounted_ = true;
    }
    void TearDown() override {
        // Unmounting here comes before folder_ is destroyed, so the folder is no longer a mount
        // point by then.
        if (mounted_) {
            ::umount((folder_ / "").c_str());
        }
    }
    TestFolder folder_;
    bool mounted_ = false;
};

TEST_F(SmallDisk, AFullDiskLeavesTheOldSetWholeAndNoTemporaryFile) {
    const std::filesystem::path folder = folder_ / "";
    // Old and new files stand side by side during a save: twice 18,000 bytes is 36,000, which fits
    // in the 65,536 of the disk.
    save_file_set(family(folder, 1, 6'000));
    std::vector<FileToSave> set = family(folder, 2, 6'000);
    // 100,000 bytes exceed the whole disk, so the middle file fails whatever else is stored, after
    // the first temporary file has been finished.
    set[1] = file_of_bytes(folder / "OLD.COV", Bytes(100'000, 2));
    expect_file_error([&] { save_file_set(set); }, folder / "OLD.COV", "the disk is full");
    expect_family(folder, 1, 6'000);
    EXPECT_EQ(names_in(folder), kFamilyNames);
    // The space is given back: a set that fits is saved.
    save_file_set(family(folder, 3, 6'000));
    // This would fail if the abandoned save had kept its space, since the disk would have no room
    // for a second set.
    expect_family(folder, 3, 6'000);
}

}  // namespace
}  // namespace formats
