#pragma once

// A scratch folder for one test, removed afterwards. Tests run as separate processes in
// parallel, so the name carries the process id and the test's name.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "formats/file_error.h"
#include "formats/file_io.h"

namespace testsupport {

using formats::Bytes;
using formats::FileError;

class TestFolder {
  public:
    TestFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's names hold slashes ("Readers/ReaderFuzz"): kept, they
        // would make folders within folders, and only the innermost would be removed.
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() /
                ("aidssim-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() { std::filesystem::remove_all(path_); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const Bytes& bytes) const {
        std::ofstream(path_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::filesystem::path path_;
};

/// Runs `action` and checks that it throws a FileError for `file` whose reason contains
/// `reason_part`, and that the message names the file.
inline void expect_file_error(const std::function<void()>& action,
                              const std::filesystem::path& file, const std::string& reason_part) {
    try {
        action();
        ADD_FAILURE() << "no FileError for " << file;
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), file.string());
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        EXPECT_NE(error.reason().find(reason_part), std::string::npos) << error.what();
    }
}

/// Every shorter length of a record file (0, step, 2 step, ... and size - 1 bytes) is
/// refused as short, naming the file; `load` reads the file it is given.
inline void expect_every_truncation_refused(
    const Bytes& whole, const TestFolder& folder,
    const std::function<void(const std::filesystem::path&)>& load, std::size_t step = 1) {
    std::filesystem::path path = folder / "SHORT.DAT";
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length < whole.size(); length += step) {
        lengths.push_back(length);
    }
    lengths.push_back(whole.size() - 1);
    for (std::size_t length : lengths) {
        folder.write("SHORT.DAT", Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        expect_file_error([&] { load(path); }, path, "shorter");
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "at length " << length;
            return;
        }
    }
}

}  // namespace testsupport
