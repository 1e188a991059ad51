// The real binary's command line: every error is one line "aidssim...: ..." with exit
// code 2, while --help and --version still answer on standard output.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "test_folder.h"
#include "tmux_session.h"

namespace batch {
namespace {

using testsupport::shell_quoted;

struct Result {
    int exit_code = -1;
    std::string out;
    std::string err;
};

class CommandLine : public ::testing::Test {
  protected:
    // Runs the program through the shell with the test's folder as current folder, so the relative
    // out.txt and err.txt land where text() reads them. Only the folder and the binary are quoted:
    // the shell splits `arguments` into words, so "demo one two" gives three. Standard input is
    // /dev/null, so a run cannot wait for a key.
    Result run(const std::string& arguments) const {
        const std::string command = fmt::format(
            "cd {} && {} {} >out.txt 2>err.txt </dev/null", shell_quoted((folder_ / "").string()),
            shell_quoted(AIDSSIM_BINARY), arguments);
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only
        // after a normal exit. Anything else gives -1, which equals neither 0 nor 2 and so fails
        // the tests that compare the code.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text("out.txt"), text("err.txt")};
    }

    std::string text(const char* name) const {
        formats::Bytes bytes = formats::read_whole_file(folder_ / name);
        return std::string(bytes.begin(), bytes.end());
    }

    // Each run overwrites out.txt and err.txt in here, so a Result keeps its own copies of the
    // text.
    testsupport::TestFolder folder_;
};

TEST_F(CommandLine, EveryErrorIsOneLineWithExitCodeTwo) {
    const struct {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"simulat", "aidssim: unknown command \"simulat\" (aidssim --help lists the commands and "
                    "options)\n"},
        {"frobnicate now", "aidssim: unknown command \"frobnicate\" (aidssim --help lists the "
                           "commands and options)\n"},
        {"--bogus", "aidssim: unknown option \"--bogus\" (aidssim --help lists the commands and "
                    "options)\n"},
        {"demo", "aidssim demo: DIR is required\n"},
        {"demo one two", "aidssim demo: unexpected argument two\n"},
        {"demo one --fast", "aidssim demo: unexpected argument --fast\n"},
        {"estimate 1 2", "aidssim estimate: give three whole numbers: M T P\n"},
        {"simulate --runs", "aidssim simulate: --runs needs a value\n"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.arguments);
        EXPECT_EQ(result.exit_code, 2) << c.arguments;
        // The whole of stderr is compared, final newline included, so a second line or a usage
        // text after the error fails the case.
        EXPECT_EQ(result.err, c.line) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
    }
}

TEST_F(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    for (const char* arguments : {"--help", "demo --help", "simulate --help"}) {
        const Result result = run(arguments);
        EXPECT_EQ(result.exit_code, 0) << arguments;
        EXPECT_NE(result.out.find("Usage:"), std::string::npos) << arguments << result.out;
        EXPECT_EQ(result.err, "") << arguments;
    }
    EXPECT_EQ(run("--version").out, "aidssim 0.1.0\n");
}

// Every command answers --help with its own usage and the exit codes it gives, and runs
// nothing: no file of a job appears in the folder.
TEST_F(CommandLine, EveryCommandsHelpGivesItsUsageAndExitCodesAndRunsNothing) {
    for (const char* command :
         {"demo", "estimate", "simulate", "cost", "export", "graph", "sweep"}) {
        const Result result = run(fmt::format("{} --help", command));
        EXPECT_EQ(result.exit_code, 0) << command;
        // The blank before the name and the [OPTIONS] after it tie the match to this command's
        // usage line, not to a mention of the word elsewhere.
        EXPECT_NE(result.out.find(fmt::format(" {} [OPTIONS]", command)), std::string::npos)
            << command << result.out;
        EXPECT_NE(result.out.find("Exit code"), std::string::npos) << command << result.out;
        EXPECT_EQ(result.err, "") << command;
    }
    // One look after the loop covers what all the runs left behind; the two names let through are
    // the redirections made by run().
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "out.txt" || name == "err.txt") << name;
    }
}

}  // namespace
}  // namespace batch
