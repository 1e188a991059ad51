/*
 * Feeds one reader a numbered run of mutated inputs and sorts each outcome into accepted, refused
 * or faulty. fuzz_reader has the Mutator make input i, writes its name into a global label, raises
 * a global counter and passes it to examine_input, which writes the scratch file and calls the
 * target's examine. The signal handlers, sanitizer hooks and hang watch print that label as the
 * process ends, so it must be set before the input is examined. A returned fault is recorded and
 * the loop goes on, but a file that cannot be written throws out of it.
 */
#include "fuzz/fuzz_run.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <typeinfo>

#include <fmt/format.h>
#include <unistd.h>

#include "formats/file_error.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fuzz {

namespace {

namespace fs = std::filesystem;

/// An input that has taken this long is taken to hang (the sanitizer build is slow, and
/// the machine may be busy; no input takes a second).
constexpr std::chrono::seconds kHangTime{60};

// The input in hand, for the last words of a crash, a sanitizer stop or a hang.
char g_input_label[512] = "no input yet";
// Counts inputs begun. HangWatch looks only for a change in it, so the value carries no meaning
// beyond being different from the last poll.
std::atomic<std::uint64_t> g_inputs_started{0};

// Runs inside signal handlers, so it keeps to write and strlen on a fixed array: allocation or
// buffered output could deadlock or fail after a crash. The results go to unused variables because
// nothing can be done about a failed write here.
void write_label() {
    const char prefix[] = "\nfuzz: the input in hand: ";
    [[maybe_unused]] auto a = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    [[maybe_unused]] auto b = ::write(STDERR_FILENO, g_input_label, std::strlen(g_input_label));
    [[maybe_unused]] auto c = ::write(STDERR_FILENO, "\n", 1);
}

// The default action is restored before the signal is raised again; otherwise the handler would be
// entered anew. The process thus still dies by the original signal, and its parent sees that in
// the exit status.
void on_fatal_signal(int signal) {
    write_label();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#if defined(__SANITIZE_ADDRESS__)
// Both sanitizers call this with their last line before they stop the process.
extern "C" void __sanitizer_report_error_summary(const char* summary) {
    // Defining this hook replaces the sanitizer runtime's own printing of the summary, so the line
    // has to be written here or it is lost.
    [[maybe_unused]] auto w = ::write(STDERR_FILENO, summary, std::strlen(summary));
    write_label();
}
#endif

// Handlers belong to the whole process while fuzz_reader may be called once per target, hence the
// once_flag.
void install_last_words() {
    static std::once_flag once;
    std::call_once(once, [] {
        // An abort ends either build here; in the sanitizer build the sanitizers report a
        // bad access themselves and call the summary hook above.
        for (int signal : {SIGABRT, SIGILL}) {
            std::signal(signal, on_fatal_signal);
        }
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(write_label);
#else
        for (int signal : {SIGSEGV, SIGBUS, SIGFPE}) {
            std::signal(signal, on_fatal_signal);
        }
#endif
    });
}

/// Ends the process when one input has been examined for longer than kHangTime.
class HangWatch {
  public:
    // The watch polls every 200 ms and restarts its clock when the counter has moved, so a stuck
    // input is stopped a little after 60 s. The clock covers all the time between two starts,
    // including making the next input and keeping a finding.
    HangWatch()
        : thread_([](std::stop_token stop) {
              std::uint64_t seen = g_inputs_started.load();
              auto since = std::chrono::steady_clock::now();
              while (!stop.stop_requested()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  const std::uint64_t now_started = g_inputs_started.load();
                  const auto now = std::chrono::steady_clock::now();
                  if (now_started != seen) {
                      seen = now_started;
                      since = now;
                  } else if (now - since > kHangTime) {
                      // The 60 in this text is not derived from kHangTime; the two have to be
                      // changed together.
                      const char text[] = "\nfuzz: an input has not finished in 60 s";
                      [[maybe_unused]] auto w = ::write(STDERR_FILENO, text, sizeof text - 1);
                      write_label();
                      std::abort();
                  }
              }
          }) {}

  private:
    // The jthread destructor requests a stop and joins, so leaving the scope may wait for the rest
    // of one 200 ms sleep.
    std::jthread thread_;
};

// Unset and empty both give nullopt, which lets the caller's default apply. Reading stops at the
// first character that is no digit, so "12x" gives 12.
std::optional<std::uint64_t> environment_number(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    return std::strtoull(text, nullptr, 10);
}

// Opening with "wb" empties the file first, so nothing of a longer earlier input remains behind a
// shorter one. Failures throw.
void write_input(const fs::path& file, const Mutation& input) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        throw std::runtime_error("cannot write the scratch file " + file.string());
    }
    const bool written = input.bytes.empty() || std::fwrite(input.bytes.data(), 1,
                                                            input.bytes.size(), out) ==
                                                    input.bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // own result counts too, since buffered bytes may fail only when flushed.
    if (std::fclose(out) != 0 || !written) {
        throw std::runtime_error("cannot write the scratch file " + file.string());
    }
    // Growing the file by resizing gives a tail that reads as zeros without writing it; a
    // sparse_size of 0 means no tail.
    if (input.sparse_size != 0) {
        fs::resize_file(file, input.sparse_size);
    }
}

void keep_finding(const FuzzLimits& limits, const ReaderTarget& target, std::uint64_t index,
                  const Mutation& input) {
    if (!limits.findings) {
        return;
    }
    fs::create_directories(*limits.findings);
    const fs::path file = *limits.findings / fmt::format("{}-{}-{}", target.name, limits.run_seed,
                                                         index);
    // The size is passed as 0 to leave out the hole, so a kept file holds only the mutated bytes.
    // Seed and index in its name are enough to make the full input again.
    write_input(file, {input.bytes, 0, {}});
}

}  // namespace

// To repeat input 17 of a run, set FIRST to 17, INPUTS to 1 and SEED to the run's seed.
FuzzLimits limits_from_environment(std::uint64_t default_inputs) {
    FuzzLimits limits;
    limits.inputs = environment_number("AIDSSIM_FUZZ_INPUTS").value_or(default_inputs);
    limits.seconds = static_cast<double>(environment_number("AIDSSIM_FUZZ_SECONDS").value_or(0));
    limits.first = environment_number("AIDSSIM_FUZZ_FIRST").value_or(0);
    limits.run_seed = environment_number("AIDSSIM_FUZZ_SEED").value_or(0);
    if (const char* folder = std::getenv("AIDSSIM_FUZZ_FINDINGS"); folder && *folder) {
        limits.findings = fs::path(folder);
    }
    return limits;
}

std::optional<std::string> examine_input(const ReaderTarget& target, const Mutation& input,
                                         const fs::path& file, FuzzFigures& figures) {
    // Stands outside the try block: a scratch file that cannot be written is no fault of the
    // reader and must end the run.
    write_input(file, input);
    ++figures.inputs;
    try {
        const Examination e = target.examine(file);
        for (const std::string& problem : e.problems) {
            if (problem.empty()) {
                return "an empty problem line";
            }
        }
        ++(e.problems.empty() ? figures.accepted : figures.refused_by_checks);
        // Handlers are tried in order, so this one has to stand before the general one, or a
        // proper refusal could be taken for a fault.
        return std::nullopt;
    } catch (const formats::FileError& error) {
        if (error.reason().empty()) {
            return fmt::format("a FileError without a reason: {}", error.what());
        }
        if (error.file() != file.string()) {
            return fmt::format("a FileError naming another file: {}", error.what());
        }
        ++figures.refused_by_reader;
        return std::nullopt;
    } catch (const std::exception& error) {
        return fmt::format("threw {}: {}", typeid(error).name(), error.what());
    } catch (...) {
        return "threw something that is not an exception";
    }
}

FuzzFigures fuzz_reader(const ReaderTarget& target, const fs::path& folder,
                        const FuzzLimits& limits) {
    install_last_words();
    HangWatch watch;
    const Mutator mutator(target.seed, target.layout, limits.run_seed);
    const fs::path file = folder / target.file_name;
    const auto start = std::chrono::steady_clock::now();
    FuzzFigures figures;
    for (std::uint64_t i = limits.first; i < limits.first + limits.inputs; ++i) {
        // The time is checked between inputs only, so one already begun is finished.
        if (limits.seconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                limits.seconds) {
            break;
        }
        const Mutation input = mutator.mutate(i);
        // snprintf cuts a long description to fit and still ends it with a zero, which
        // write_label's strlen relies on.
        std::snprintf(g_input_label, sizeof g_input_label,
                      "%s input %llu of seed %llu (AIDSSIM_FUZZ_FIRST=%llu AIDSSIM_FUZZ_SEED=%llu): %s",
                      target.name.c_str(), static_cast<unsigned long long>(i),
                      static_cast<unsigned long long>(limits.run_seed),
                      static_cast<unsigned long long>(i),
                      static_cast<unsigned long long>(limits.run_seed), input.description.c_str());
        // Raised after the label is complete, so when the watch sees a new count the label already
        // names that input.
        g_inputs_started.fetch_add(1);
        if (std::optional<std::string> fault = examine_input(target, input, file, figures)) {
            figures.faults.push_back(fmt::format("{}: {}", g_input_label, *fault));
            keep_finding(limits, target, i, input);
        }
    }
    // Keeps a later crash outside the loop from being blamed on the last input.
    std::snprintf(g_input_label, sizeof g_input_label, "none (between inputs)");
    return figures;
}

// For figures from fuzz_reader, accepted, both kinds of refusal and faults add up to the inputs,
// as examine_input ends each input in exactly one of them.
std::string describe(const std::string& target, const FuzzFigures& figures) {
    return fmt::format(
        "{}: {} inputs, {} accepted, {} refused by the reader, {} refused by the checks, {} "
        "faults",
        target, figures.inputs, figures.accepted, figures.refused_by_reader,
        figures.refused_by_checks, figures.faults.size());
}

}  // namespace fuzz
