// aidssim estimate M T P: the Gamma and Weibull parameters the durations screens would
// store for a transition, printed as
//   gamma r=R lamda=L          or  gamma unreliable
//   weibull alpha=A beta=B     or  weibull unreliable  (weibull skipped after a failed
//                                                        Gamma search)

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"
#include "formats/natural_history.h"
#include "naturalhistory/estimation.h"

namespace batch {

namespace {

struct Argument {
    const char* name;
    int low;
    int high;
};

constexpr Argument kArguments[] = {
    {"M (mean time in months)", 1, 999},
    {"T (time in months)", 1, 999},
    {"P (percent by time T)", 1, 100},
};

/// The transition; arguments that do not give one end the command with the reason.
formats::TransitionDuration parse_times(const std::vector<std::string>& values,
                                        const std::vector<std::string>& extras) {
    if (!extras.empty()) {
        bad_option(fmt::format("unexpected argument {}", extras.front()));
    }
    if (values.size() > 3) {
        bad_option(fmt::format("unexpected argument {}", values[3]));
    }
    if (values.size() < 3) {
        bad_option("give three whole numbers: M T P");
    }
    std::int16_t parsed[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const Argument& argument = kArguments[i];
        std::optional<int> value = parse_int(values[i]);
        if (!value || *value < argument.low || *value > argument.high) {
            bad_option(fmt::format("{} must be a whole number from {} to {}, not {}", argument.name,
                                   argument.low, argument.high, values[i]));
        }
        parsed[i] = static_cast<std::int16_t>(*value);
    }
    return formats::TransitionDuration{parsed[0], parsed[1], parsed[2]};
}

/// Keeps which searches ran and whether each was reliable.
struct SearchRecord : naturalhistory::EstimationObserver {
    void search_started(formats::DistributionFamily) override {}
    void search_finished(formats::DistributionFamily family, bool reliable, naturalhistory::Real6,
                         naturalhistory::Real6) override {
        (family == formats::DistributionFamily::gamma ? gamma : weibull) = reliable;
    }
    std::optional<bool> gamma;
    std::optional<bool> weibull;
};

void print_estimates(formats::TransitionDuration times) {
    naturalhistory::Real6 r = 0;
    naturalhistory::Real6 lamda = 0;
    naturalhistory::Real6 alpha = 0;
    naturalhistory::Real6 beta = 0;
    SearchRecord searches;
    naturalhistory::estimate_transition_parameters({times, r, lamda, alpha, beta}, &searches);
    if (searches.gamma.value_or(false)) {
        fmt::print("gamma r={:.4f} lamda={:.4f}\n", static_cast<double>(r),
                   static_cast<double>(lamda));
    } else {
        fmt::print("gamma unreliable\n");
    }
    if (!searches.weibull) {
        fmt::print("weibull skipped\n");
    } else if (*searches.weibull) {
        fmt::print("weibull alpha={:.4f} beta={:.4f}\n", static_cast<double>(alpha),
                   static_cast<double>(beta));
    } else {
        fmt::print("weibull unreliable\n");
    }
}

}  // namespace

void add_estimate_command(CLI::App& app, int& exit_code) {
    auto values = std::make_shared<std::vector<std::string>>();
    CLI::App* command = app.add_subcommand(
        "estimate",
        "Fits Gamma and Weibull transition times to a mean time M, a time T (both in "
        "months) and the percentage P of patients who have made the transition by T, as "
        "the durations screens do. Exit code 2 for bad arguments.");
    // Every check is ours, so that each problem gives one line of its own.
    command->allow_extras();
    command->add_option("values", *values, "M T P: 1..999, 1..999 and 1..100");
    command->callback([command, values, &exit_code] {
        exit_code = run_guarded(
            "estimate", [&] { print_estimates(parse_times(*values, command->remaining())); });
    });
}

}  // namespace batch
