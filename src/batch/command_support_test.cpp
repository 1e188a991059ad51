/*
 * Pins down the texts and exit codes that the batch commands build on: which numbers are refused,
 * how lists split, how a thrown problem becomes an exit code, and how progress reads. The
 * functions are called directly, without starting the program.
 */
#include "batch/command_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "formats/file_error.h"

namespace batch {
namespace {

TEST(CommandSupport, WholeNumbersAreTheWholeText) {
    EXPECT_EQ(parse_int("42"), 42);
    EXPECT_EQ(parse_int("-3"), -3);
    // "4.0" and "4x" begin with a good number and must fail for what follows it; "99999999999" is
    // all digits but does not fit an int.
    for (const char* text : {"", " 4", "4 ", "+4", "4.0", "4x", "99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_int(text), std::nullopt);
    }
}

TEST(CommandSupport, RealsAreFiniteAndTheWholeText) {
    EXPECT_EQ(parse_real("2.5"), 2.5L);
    EXPECT_EQ(parse_real("1e1"), 10.0L);
    for (const char* text :
         {"", " 2", "2 ", "inf", "nan", "1e99999", "2,5", "0x1p3", "0x10", "-0x2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_real(text), std::nullopt);
    }
}

TEST(CommandSupport, ListsKeepEmptyItemsSoACountCatchesThem) {
    EXPECT_TRUE(split_list("").empty());
    EXPECT_EQ(split_list("1"), (std::vector<std::string>{"1"}));
    // Three commas give four items, the last one empty, so a caller that counts items notices a
    // stray comma.
    EXPECT_EQ(split_list("1,,2,"), (std::vector<std::string>{"1", "", "2", ""}));
    EXPECT_EQ(joined({"a", "b"}), "a; b");
}

TEST(CommandSupport, EveryProblemEndsWithItsExitCode) {
    // These calls also write their error lines to stderr, which is not captured here; the wording
    // is checked through error_line below.
    EXPECT_EQ(run_guarded("x", [] {}), kExitSucceeded);
    EXPECT_EQ(run_guarded("x", [] { bad_option("no"); }), kExitBadOptions);
    EXPECT_EQ(run_guarded("x", [] { failed("no"); }), kExitFailed);
    EXPECT_EQ(run_guarded("x", [] { throw formats::FileError("A.PS1", "read", "short"); }),
              kExitFailed);
    EXPECT_EQ(run_guarded("x", [] { throw std::runtime_error("no"); }), kExitFailed);
    EXPECT_EQ(error_line("cost", "no such file"), "aidssim cost: no such file\n");
    EXPECT_EQ(error_line("", "unknown command x"), "aidssim: unknown command x\n");
}

}  // namespace
}  // namespace batch

TEST(CommandSupport, ProgressSaysSpeedAndTimeLeftOnceAStepIsDone) {
    struct Case {
        int done, total;
        std::size_t items_per_step;
        double seconds;
        const char* text;
    };
    // Second case: 1000 * 5 / 2.0 = 2500 per second, and 2.0 / 5 * 15 = 6 s left. An
    // items_per_step of 0 drops the speed, and the last case has no time left because all steps
    // are done.
    const Case cases[] = {
        {0, 20, 1000, 0.0, "0 of 20 runs done"},
        {5, 20, 1000, 2.0, "5 of 20 runs done, 2500 patient-runs per second, about 6 s left"},
        {1, 200, 0, 0.5, "1 of 200 runs done, about 1 min 40 s left"},
        {19, 20, 0, 19.5, "19 of 20 runs done, about 1 s left"},
        {20, 20, 1000, 4.0, "20 of 20 runs done, 5000 patient-runs per second"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batch::progress_text(c.done, c.total, "runs", c.items_per_step, c.seconds), c.text);
    }
}
