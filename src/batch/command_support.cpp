/*
 * Turns the outcome of a batch job into an exit code and one line on stderr, and reads and writes
 * the small texts that jobs need. A job stops itself by throwing through bad_option or failed;
 * run_guarded, which must enclose it, catches that and reports it through error_line. The number
 * parsers return nothing on bad text, leaving the message to their caller. Progress keeps one
 * terminal line up to date with the text from progress_text.
 */
#include "batch/command_support.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "formats/decimal_text.h"
#include "formats/file_error.h"
#include "formats/printable_text.h"

namespace batch {

void bad_option(std::string message) {
    throw CommandError{std::move(message), kExitBadOptions};
}

void failed(std::string message) {
    throw CommandError{std::move(message), kExitFailed};
}

std::string error_line(std::string_view command, std::string_view message) {
    // Names typed or read from files are part of the message: none may steer the terminal.
    if (command.empty()) {
        return fmt::format("aidssim: {}\n", formats::printable(message));
    }
    return fmt::format("aidssim {}: {}\n", formats::printable(command),
                       formats::printable(message));
}

void report_error(std::string_view command, std::string_view message) {
    std::fputs(error_line(command, message).c_str(), stderr);
}

int run_guarded(std::string_view command, const std::function<void()>& job) {
    try {
        job();
        return kExitSucceeded;
    } catch (const CommandError& error) {
        // CommandError does not derive from std::exception, so it needs this handler of its own;
        // it is also the one problem that brings its own exit code.
        report_error(command, error.message);
        return error.exit_code;
    } catch (const formats::FileError& error) {
        report_error(command, error.what());
        return kExitFailed;
    } catch (const std::exception& error) {
        report_error(command, error.what());
        return kExitFailed;
    }
}

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "4x" reads 4 without an error;
    // only the end check refuses it. A number too large for int comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<long double> parse_real(const std::string& text) {
    return formats::read_decimal(text);
}

std::vector<std::string> split_list(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) {
        return items;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        // At the last item `comma` is npos and the count is huge, which substr cuts to the rest of
        // the text. After a final comma `start` equals the size, which substr allows, giving "".
        items.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return items;
        }
        start = comma + 1;
    }
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += (text.empty() ? "" : "; ") + line;
    }
    return text;
}

std::string progress_text(int done, int total, std::string_view steps, std::size_t items_per_step,
                          double elapsed_seconds) {
    std::string text = fmt::format("{} of {} {} done", done, total, steps);
    // Both divisions below need a step done and some time passed.
    if (done == 0 || elapsed_seconds <= 0) {
        return text;
    }
    if (items_per_step > 0) {
        text += fmt::format(", {:.0f} patient-runs per second",
                            static_cast<double>(items_per_step) * done / elapsed_seconds);
    }
    if (done < total) {
        // Assumes the remaining steps take the average time so far: 1 of 200 done in 0.5 s leaves
        // 0.5 / 1 * 199 = 99.5 s, shown as 1 min 40 s.
        double left = elapsed_seconds / done * (total - done);
        text += left < 60 ? fmt::format(", about {:.0f} s left", std::max(left, 1.0))
                          : fmt::format(", about {} min {:02.0f} s left",
                                        static_cast<int>(left / 60), std::fmod(left, 60.0));
    }
    return text;
}

Progress::Progress(bool shown, std::string steps, std::size_t items_per_step)
    : shown_(shown), steps_(std::move(steps)), items_per_step_(items_per_step) {}

bool Progress::stderr_is_terminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

void Progress::show(int done, int total) {
    if (!shown_) {
        return;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::string text = progress_text(done, total, steps_, items_per_step_, seconds);
    // Blanks over the end of a longer line before.
    std::size_t width = text.size();
    text.resize(std::max(width, last_width_), ' ');
    // The width without the blanks is kept; storing the padded one would keep every later line as
    // long as the longest.
    last_width_ = width;
    std::fprintf(stderr, "\r%s", text.c_str());
    std::fflush(stderr);
}

void Progress::finished() {
    // A width of 0 means there is nothing to clear, so a second call writes nothing. The last
    // return leaves the cursor at the start of the blanked line for whatever is printed next.
    if (shown_ && last_width_ > 0) {
        std::fprintf(stderr, "\r%s\r", std::string(last_width_, ' ').c_str());
        std::fflush(stderr);
        last_width_ = 0;
    }
}

}  // namespace batch
