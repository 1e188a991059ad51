#include "batch/command_support.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "formats/file_error.h"

namespace batch {

void bad_option(std::string message) {
    throw CommandError{std::move(message), kExitBadOptions};
}

void failed(std::string message) {
    throw CommandError{std::move(message), kExitFailed};
}

std::string error_line(std::string_view command, std::string_view message) {
    if (command.empty()) {
        return fmt::format("aidssim: {}\n", message);
    }
    return fmt::format("aidssim {}: {}\n", command, message);
}

void report_error(std::string_view command, std::string_view message) {
    std::fputs(error_line(command, message).c_str(), stderr);
}

int run_guarded(std::string_view command, const std::function<void()>& job) {
    try {
        job();
        return kExitSucceeded;
    } catch (const CommandError& error) {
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
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<long double> parse_real(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    char* end = nullptr;
    long double value = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> split_list(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) {
        return items;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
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

Progress::Progress(bool shown, std::size_t items_per_step)
    : shown_(shown), items_per_step_(items_per_step) {}

bool Progress::stderr_is_terminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

void Progress::before_step(int done, int total) {
    if (!shown_) {
        return;
    }
    std::string speed = done == 0 ? std::string() : speed_text(done);
    std::fprintf(stderr, "\rRun %d of %d%s   ", done + 1, total, speed.c_str());
    std::fflush(stderr);
}

void Progress::finished(int steps) {
    if (shown_) {
        std::fprintf(stderr, "\r%d runs done%s   \n", steps, speed_text(steps).c_str());
    }
}

std::string Progress::speed_text(int steps_done) const {
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    double patient_runs = static_cast<double>(items_per_step_) * steps_done;
    if (seconds <= 0) {
        return {};
    }
    return fmt::format(", {:.0f} patient-runs per second", patient_runs / seconds);
}

}  // namespace batch
