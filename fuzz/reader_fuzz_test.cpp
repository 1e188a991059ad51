/*
 * Runs every reader target over mutated files, then tests the fuzz loop itself with small made-up
 * targets. The parameterised test makes its own seed files, checks that the valid file is
 * accepted, and hands the target to fuzz_reader within limits that the environment can change. The
 * later tests use a probe whose examine function behaves in one chosen way, to show whether the
 * loop counts that as accepted, a refusal by the reader, a refusal by the checks, or a fault. Both
 * halves use a fresh TestFolder per test, so no files are shared.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/file_error.h"
#include "fuzz/fuzz_run.h"
#include "fuzz/reader_targets.h"
#include "test_folder.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using formats::Bytes;
using formats::FileError;
using testsupport::TestFolder;

/// Enough for a few seconds per reader in the sanitizer build; `make fuzz` asks for more.
constexpr std::uint64_t kQuickInputs = 400;

// The parameter is a target's name rather than the target, because a target needs the seed files,
// which are only made once the test runs.
class ReaderFuzz : public ::testing::TestWithParam<std::string> {};

TEST_P(ReaderFuzz, EveryInputIsReadOrRefusedWithAMessage) {
    TestFolder folder;
    const SeedFiles seeds = make_seed_files(folder / "seeds");
    const ReaderTarget target = reader_target(GetParam(), seeds);

    // The valid file itself goes through every check: the loop reaches them.
    FuzzFigures unchanged;
    // Without this step a target that refused its own seed would still pass: the inputs would be
    // refused early and the code behind the first check would never run.
    EXPECT_EQ(examine_input(target, {target.seed, 0, "unchanged"}, folder / target.file_name,
                            unchanged),
              std::nullopt);
    EXPECT_EQ(unchanged.accepted, 1u);

    // The environment can override the default count, which is how a long run uses this same test.
    const FuzzLimits limits = limits_from_environment(kQuickInputs);
    const FuzzFigures figures = fuzz_reader(target, folder.path(), limits);
    const std::string line = describe(target.name, figures);
    std::printf("%s\n", line.c_str());
    // Opened for appending, so the lines of successive targets gather in one file. An empty
    // variable counts as unset.
    if (const char* report = std::getenv("AIDSSIM_FUZZ_REPORT"); report && *report) {
        std::ofstream(report, std::ios::app) << line << '\n';
    }
    // With a time limit the number of inputs depends on the speed of the machine, so it is
    // compared only when there is none.
    if (limits.seconds == 0) {
        EXPECT_EQ(figures.inputs, limits.inputs);
    }
    // Each input must end in exactly one of the four outcomes; a sum that differs means that one
    // was lost or counted twice.
    EXPECT_EQ(figures.accepted + figures.refused_by_reader + figures.refused_by_checks +
                  figures.faults.size(),
              figures.inputs);
    // At most 20 faults are printed, as one broken reader can fail on hundreds of inputs. The
    // figures still hold the full number.
    for (std::size_t i = 0; i < std::min<std::size_t>(figures.faults.size(), 20); ++i) {
        ADD_FAILURE() << figures.faults[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderFuzz, ::testing::ValuesIn(reader_target_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so target names must keep to these.
                             return info.param;
                         });

// The loop itself: what it counts as a fault and what as a refusal.

ReaderTarget target_that(std::function<Examination(const fs::path&)> examine) {
    // The probe has a 16-byte seed and no fields; the tests vary only what `examine` does.
    return {"probe", "PROBE.DAT", Bytes(16, 1), {}, std::move(examine)};
}

FuzzFigures one_input(const ReaderTarget& target, const TestFolder& folder,
                      std::optional<std::string>& fault) {
    FuzzFigures figures;
    fault = examine_input(target, {target.seed, 0, "as it is"}, folder / target.file_name, figures);
    return figures;
}

TEST(ReaderFuzzLoop, ARefusalNamingTheFileWithAReasonIsCountedAsARefusal) {
    TestFolder folder;
    std::optional<std::string> fault;
    // The error carries the path that was handed in and a reason that is not empty. The cases of
    // the next test break these two conditions one at a time.
    const FuzzFigures figures = one_input(target_that([](const fs::path& p) -> Examination {
                                              throw FileError(p.string(), "read", "too short");
                                          }),
                                          folder, fault);
    EXPECT_EQ(fault, std::nullopt);
    EXPECT_EQ(figures.refused_by_reader, 1u);
}

TEST(ReaderFuzzLoop, WhatASoundReaderNeverDoesIsAFault) {
    TestFolder folder;
    // Each case pairs a behaviour with words that the fault must contain. The thrown int covers
    // what a handler for std::exception alone would let through.
    const std::pair<const char*, std::function<Examination(const fs::path&)>> cases[] = {
        {"threw", [](const fs::path&) -> Examination { throw std::out_of_range("index 9"); }},
        {"without a reason",
         [](const fs::path& p) -> Examination { throw FileError(p.string(), "read", ""); }},
        {"naming another file",
         [](const fs::path&) -> Examination { throw FileError("OTHER.DAT", "read", "gone"); }},
        {"empty problem line", [](const fs::path&) { return Examination{{"fine", ""}}; }},
        {"not an exception", [](const fs::path&) -> Examination { throw 7; }},
    };
    for (const auto& [expected, examine] : cases) {
        std::optional<std::string> fault;
        const FuzzFigures figures = one_input(target_that(examine), folder, fault);
        ASSERT_TRUE(fault.has_value()) << expected;
        EXPECT_THAT(*fault, ::testing::HasSubstr(expected));
        // A fault must not be counted under another outcome as well, or the sum checked in the
        // parameterised test would come out too high.
        EXPECT_EQ(figures.accepted + figures.refused_by_reader + figures.refused_by_checks, 0u);
    }
}

TEST(ReaderFuzzLoop, AFaultNamesTheTargetAndTheInputAndTheInputIsKept) {
    TestFolder folder;
    // Only inputs that are not the size of the seed fail.
    const ReaderTarget target = target_that([](const fs::path& p) -> Examination {
        if (fs::file_size(p) != 16) {
            throw std::logic_error("odd size");
        }
        return {};
    });
    FuzzLimits limits;
    limits.first = 0;
    // Sixteen inputs go through the eight kinds twice. Input 0 is a truncation, so the first fault
    // is sure to be input 0.
    limits.inputs = 16;
    limits.findings = folder / "found";
    const FuzzFigures figures = fuzz_reader(target, folder.path(), limits);
    EXPECT_EQ(figures.inputs, 16u);
    ASSERT_FALSE(figures.faults.empty());
    EXPECT_THAT(figures.faults.front(), ::testing::HasSubstr("probe input 0 of seed 0"));
    EXPECT_THAT(figures.faults.front(), ::testing::HasSubstr("odd size"));
    EXPECT_TRUE(fs::exists(folder / "found" / "probe-0-0"));
    EXPECT_EQ(fs::file_size(folder / "found" / "probe-0-0"), 0u);  // input 0 cuts to 0 bytes
}

TEST(ReaderFuzzLoop, ProblemLinesAreARefusalByTheChecks) {
    TestFolder folder;
    std::optional<std::string> fault;
    // The examine function returns normally here: the problem line alone makes it a refusal, and
    // it belongs to the checks rather than the reader.
    const FuzzFigures figures = one_input(
        target_that([](const fs::path&) { return Examination{{"path total 1000"}}; }), folder,
        fault);
    EXPECT_EQ(fault, std::nullopt);
    EXPECT_EQ(figures.refused_by_checks, 1u);
}

// An abort cannot be caught, so the loop has to write which input it holds before it examines it.
// The death test runs the call in a child process and matches its error output.
TEST(ReaderFuzzLoopDeathTest, AnInputThatEndsTheProcessIsNamedFirst) {
    TestFolder folder;
    const ReaderTarget target = target_that([](const fs::path&) -> Examination { std::abort(); });
    FuzzLimits limits;
    // Starting at 5 with a single input shows that the message gives the real number, ready to be
    // set again through the environment.
    limits.first = 5;
    limits.inputs = 1;
    EXPECT_DEATH(fuzz_reader(target, folder.path(), limits),
                 "the input in hand: probe input 5 of seed 0 \\(AIDSSIM_FUZZ_FIRST=5 "
                 "AIDSSIM_FUZZ_SEED=0\\): ");
}

}  // namespace
}  // namespace fuzz
