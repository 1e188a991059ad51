#pragma once

// What every batch command shares: its exit codes, one style of error line
// ("aidssim COMMAND: problem" on stderr), the parsing of numbers and lists in options, and
// the progress line of a long job.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

inline constexpr int kExitSucceeded = 0;
/// Files that cannot be used, a job that fails or is abandoned.
inline constexpr int kExitFailed = 1;
/// Arguments or options the command does not take.
inline constexpr int kExitBadOptions = 2;

/// A problem that ends the command with a one-line message and the given exit code.
struct CommandError {
    std::string message;
    int exit_code;
};

[[noreturn]] void bad_option(std::string message);
[[noreturn]] void failed(std::string message);

/// "aidssim COMMAND: MESSAGE" and a new line; "aidssim: MESSAGE" without a command.
std::string error_line(std::string_view command, std::string_view message);
/// Writes the error line on stderr.
void report_error(std::string_view command, std::string_view message);

/// Runs `job` and returns its exit code: kExitSucceeded when it returns, the code of a
/// CommandError it throws, kExitFailed for a FileError or any other std::exception. Every
/// problem is reported in the one error style.
int run_guarded(std::string_view command, const std::function<void()>& job);

/// A whole decimal number and nothing else (no blanks, no sign other than '-').
std::optional<int> parse_int(std::string_view text);
/// A finite decimal real and nothing else: no blanks, no hexadecimal, infinity or NaN.
std::optional<long double> parse_real(const std::string& text);
/// The items of a comma-separated list; "" gives none, "a," gives "a" and "".
std::vector<std::string> split_list(std::string_view text);
/// The lines joined by "; ", for a list of problems on one line.
std::string joined(const std::vector<std::string>& lines);

/// "3 of 20 runs done, 41000 patient-runs per second, about 12 s left": the progress of
/// a long job; no speed when `items_per_step` is 0, no estimate before the first step.
std::string progress_text(int done, int total, std::string_view steps, std::size_t items_per_step,
                          double elapsed_seconds);

/// The progress line on stderr, rewritten in place and cleared at the end; silent when not
/// shown (stderr is not a terminal, or the user asked for quiet).
class Progress {
  public:
    /// `steps` names what is counted ("runs", "scenarios"); `items_per_step` is the
    /// patient-runs of one step, for the speed.
    Progress(bool shown, std::string steps, std::size_t items_per_step = 0);
    /// `done` of `total` steps are done.
    void show(int done, int total);
    /// Clears the line.
    void finished();

    /// Whether stderr is a terminal, where progress is shown.
    static bool stderr_is_terminal();

  private:
    bool shown_;
    std::string steps_;
    std::size_t items_per_step_;
    std::size_t last_width_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace batch
