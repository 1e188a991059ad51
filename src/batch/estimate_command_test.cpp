// Runs the real aidssim binary: aidssim estimate M T P.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binary_run.h"
#include "test_folder.h"

namespace batch {
namespace {

using Result = testsupport::BinaryResult;

// Gives the run a folder of its own and puts the subcommand's name before the arguments, so the
// cases list only what follows it.
Result run_estimate(std::vector<std::string> arguments) {
    const testsupport::TestFolder folder;
    arguments.insert(arguments.begin(), "estimate");
    return testsupport::run_binary(folder.path(), arguments);
}

TEST(EstimateCommand, PrintsBothFitsOrWhyNot) {
    // In these results lamda is r / M: 3.36 / 60 = 0.056. A Gamma search that fails leaves the
    // Weibull one out, while a Weibull fit may be unreliable after a good Gamma one.
    const struct {
        std::vector<std::string> arguments;
        const char* out;
    } cases[] = {
        {{"60", "24", "10"}, "gamma r=3.3600 lamda=0.0560\nweibull alpha=67.7484 beta=2.0900\n"},
        {{"60", "120", "90"}, "gamma r=1.5100 lamda=0.0252\nweibull alpha=65.7477 beta=1.3800\n"},
        {{"10", "30", "95"}, "gamma r=0.8500 lamda=0.0850\nweibull unreliable\n"},
        {{"1", "999", "1"}, "gamma unreliable\nweibull skipped\n"},
        {{"1", "999", "100"}, "gamma r=0.2600 lamda=0.2600\nweibull unreliable\n"},
    };
    for (const auto& c : cases) {
        Result result = run_estimate(c.arguments);
        // An unreliable fit is an answer, not an error, so the exit code stays 0.
        EXPECT_EQ(result.exit_code, 0) << c.arguments[0];
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

TEST(EstimateCommand, RefusesBadArgumentsOnOneLine) {
    // The row with --fast has only two numbers, yet the message must name --fast: leftover
    // arguments are looked at before the count. 1O ends in a letter, so it is no whole number.
    const struct {
        std::vector<std::string> arguments;
        const char* mentions;
    } cases[] = {
        {{}, "three whole numbers"},
        {{"60", "24"}, "three whole numbers"},
        {{"60", "24", "10", "5"}, "5"},
        {{"0", "24", "10"}, "M (mean time in months) must be a whole number from 1 to 999, not 0"},
        {{"60", "1000", "10"}, "T (time in months)"},
        {{"60", "24", "101"}, "P (percent by time T) must be a whole number from 1 to 100"},
        {{"60", "24", "1O"}, "not 1O"},
        {{"60", "2.5", "10"}, "not 2.5"},
        {{"60", "24", "--fast"}, "--fast"},
    };
    for (const auto& c : cases) {
        Result result = run_estimate(c.arguments);
        EXPECT_NE(result.exit_code, 0) << c.mentions;
        EXPECT_EQ(result.out, "") << c.mentions;
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        // The first line break must be the last character, so there is one line and no more.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
}

}  // namespace
}  // namespace batch
