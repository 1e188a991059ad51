#pragma once

// The loop that feeds a reader its mutated inputs: each written to a scratch file and
// examined, its outcome counted. A fault is what a sound reader never does: a throw of
// anything but a FileError naming the file with a reason, a FileError without a reason,
// an empty problem line. A crash, a sanitizer report or a hang ends the process; the
// input in hand is named on standard error first, so that it can be made again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/reader_targets.h"

namespace fuzz {

struct FuzzLimits {
    std::uint64_t first = 0;   // the number of the first input
    std::uint64_t inputs = 0;  // how many
    /// Stop after this many seconds even if inputs remain; 0 for no limit.
    double seconds = 0;
    std::uint64_t run_seed = 0;
    /// Where each faulty input is kept, when given.
    std::optional<std::filesystem::path> findings;
};

/// AIDSSIM_FUZZ_INPUTS (else `default_inputs`), AIDSSIM_FUZZ_SECONDS, AIDSSIM_FUZZ_FIRST,
/// AIDSSIM_FUZZ_SEED and AIDSSIM_FUZZ_FINDINGS (a folder).
FuzzLimits limits_from_environment(std::uint64_t default_inputs);

struct FuzzFigures {
    std::uint64_t inputs = 0;
    std::uint64_t accepted = 0;           // read, and passed every check
    std::uint64_t refused_by_reader = 0;  // a FileError
    std::uint64_t refused_by_checks = 0;  // read, with problem lines
    std::vector<std::string> faults;      // one line per faulty input
};

/// One input examined; a fault is returned as its line, an outcome is counted.
std::optional<std::string> examine_input(const ReaderTarget& target, const Mutation& input,
                                         const std::filesystem::path& file, FuzzFigures& figures);

/// Feeds the target its inputs in `folder`, one scratch file at a time.
FuzzFigures fuzz_reader(const ReaderTarget& target, const std::filesystem::path& folder,
                        const FuzzLimits& limits);

/// "natural_history_who: 600 inputs, 10 accepted, 300 refused by the reader, ..."
std::string describe(const std::string& target, const FuzzFigures& figures);

}  // namespace fuzz
