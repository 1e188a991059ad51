/*
 * Tests that a generated name parses back to its target and process, that near misses are
 * rejected, and that clean-up spares running processes and unrelated files. The clean-up test
 * needs three kinds of process: this one, a finished child and process 1.
 */
#include "formats/temporary_names.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;

TEST(TemporaryNames, ThePatternOfASaveIsRecognisedWithItsTargetAndProcess) {
    std::string name = temporary_pattern("data/OLD.PS2").filename().string();
    EXPECT_EQ(temporary_pattern("data/OLD.PS2").parent_path(), "data");
    // Puts mixed letters and digits where mkstemp would, keeping the length at six.
    name.replace(name.size() - 6, 6, "Ab3dE9");
    std::optional<TemporaryName> parsed = parse_temporary_name(name);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->target, "OLD.PS2");
    EXPECT_EQ(parsed->process, static_cast<long>(::getpid()));
}

// Each name breaks a rule of the parser. With only five random characters, the last six are
// ".Ab3dE", whose dot is not alphanumeric; "..save.12.Ab3dE9" is just long enough but has an empty
// target.
TEST(TemporaryNames, OtherNamesAreNotTemporary) {
    for (const char* name : {"OLD.PS2", ".OLD.PS2", ".S.COV.RzAkyc", ".OLD.PS2.save.12.Ab3dE",
                             ".OLD.PS2.save..Ab3dE9", ".OLD.PS2.save.x1.Ab3dE9",
                             ".OLD.PS2.save.-1.Ab3dE9", ".OLD.PS2.save.12.Ab3d-9",
                             "..save.12.Ab3dE9", "OLD.PS2.save.12.Ab3dE9", ".bashrc"}) {
        EXPECT_FALSE(parse_temporary_name(name)) << name;
    }
}

// Waiting for the child matters: until it is reaped it still exists for kill, and its file would
// be kept.
long finished_process() {
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(TemporaryNames, OnlyTheLeftoversOfSavesThatNoLongerRunAreRemoved) {
    TestFolder folder;
    const std::string own = std::to_string(::getpid());
    const std::string gone = std::to_string(finished_process());
    for (const std::string& name : std::vector<std::string>{
             ".A.PS2.save." + own + ".Ab3dE9", ".B.COV.save." + gone + ".Ab3dE9",
          ".C.LN2.save.1.Ab3dE9", ".profile", "D.PS2"}) {
        folder.write(name, Bytes{1});
    }
    // The lower-case target matches B.COV and leaves this process's own A.PS2 file, which the next
    // call, without a target, removes.
    EXPECT_EQ(remove_stale_temporaries(folder / "", "b.cov"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / (".B.COV.save." + gone + ".Ab3dE9")));
    EXPECT_EQ(remove_stale_temporaries(folder / ""), 1);
    // Process 1 runs: its save may be under way.
    for (const char* kept : {".C.LN2.save.1.Ab3dE9", ".profile", "D.PS2"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
    }
    EXPECT_EQ(remove_stale_temporaries(folder / "MISSING"), 0);
}

}  // namespace
}  // namespace formats
