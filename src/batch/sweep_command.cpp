// aidssim sweep: the scenarios of a CSV file, each a simulation as `aidssim simulate` runs it
// (and a costing as `aidssim cost` does), side by side on worker threads, with a summary
// row per scenario. Every row is checked before anything runs.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"
#include "batch/cost_job.h"
#include "batch/sweep_plan.h"
#include "batch/sweep_summary.h"
#include "formats/csv.h"
#include "formats/file_error.h"
#include "formats/file_io.h"
#include "formats/model_kind.h"
#include "formats/output_series.h"
#include "formats/printable_text.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

// The options as typed. An empty string means the option was not given, so defaults are chosen
// later, in run_sweep and the parsers.
struct SweepOptions {
    std::string csv;
    std::string jobs;
    std::string shard;
    std::string out;
    std::string merge;
    bool quiet = false;
};

// An empty text asks for one thread per core. hardware_concurrency may return 0 when the count is
// unknown, hence the floor of 1.
int parse_jobs(const std::string& text) {
    if (text.empty()) {
        return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    }
    std::optional<int> jobs = parse_int(text);
    if (!jobs || *jobs < 1 || *jobs > 1024) {
        // bad_option must not return: the line after this block reads *jobs, which may hold
        // nothing here.
        bad_option(
            fmt::format("--jobs {}: the number of worker threads is a whole number in "
                        "1..1024",
                        text));
    }
    return *jobs;
}

// No text means no sharding and gives nullopt. "1/2" gives (1, 2), while "2/2" is refused because
// the index counts from 0.
std::optional<std::pair<int, int>> parse_shard(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t slash = text.find('/');
    // These starting values fail the range check below, as do the fallbacks for parts that are not
    // numbers, so a missing slash, "a/2" and "1/" all end in the same message.
    int index = -1;
    int count = 0;
    if (slash != std::string::npos) {
        index = parse_int(std::string_view(text).substr(0, slash)).value_or(-1);
        count = parse_int(std::string_view(text).substr(slash + 1)).value_or(0);
    }
    if (count < 1 || index < 0 || index >= count) {
        bad_option(
            fmt::format("--shard {}: a shard is I/N with N at least 1 and I in 0..N-1", text));
    }
    return std::pair(index, count);
}

/// The costing of the scenario's saved output, as `aidssim cost` would be asked for it.
CostJobOptions cost_options(const SweepScenario& scenario) {
    const SimulateInputs& inputs = scenario.simulation;
    // The extension is appended to the whole file name and not swapped in, so a scenario called
    // A.B keeps its dot: A.B.PS2 for model digit 2.
    const fs::path output = inputs.save.parent_path() / (inputs.save.filename().string() + ".PS" +
                                                         formats::model_digit(inputs.model));
    return {{output.string(), scenario.costing->resources.string(),
             scenario.costing->allocation.string()},
            inputs.save.string()};
}

/// One scenario: its simulation, then its costing, with the time both took.
ScenarioOutcome run_scenario(const SweepScenario& scenario) {
    // The outcome only points at the scenario, so the plan must outlive it. Failures are stored
    // here as text because an exception leaving a worker thread would end the whole program.
    ScenarioOutcome outcome;
    outcome.scenario = &scenario;
    auto start = std::chrono::steady_clock::now();
    try {
        // No progress for the single simulation: several run at once, and the sweep shows its own
        // count.
        simulate_and_save(scenario.simulation, false);
        if (scenario.costing) {
            // The costing reads the .PSn file from disk, so it can only follow a simulation that
            // has saved it.
            cost_and_save(read_cost_inputs(cost_options(scenario)));
        }
    } catch (const CommandError& error) {
        outcome.failure = error.message;
    } catch (const std::exception& error) {
        outcome.failure = error.what();
    }
    // Taken after the catch blocks, so a failed scenario has a time as well.
    outcome.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

/// Runs the scenarios on `jobs` threads, each taking the next scenario not yet begun.
std::vector<ScenarioOutcome> run_scenarios(const std::vector<const SweepScenario*>& scenarios,
                                           int jobs, Progress& progress) {
    // Sized before any thread starts: each worker writes only the slot of the index it took, which
    // needs no lock, and the outcomes keep the order of the scenarios whichever ends first.
    std::vector<ScenarioOutcome> outcomes(scenarios.size());
    std::atomic<std::size_t> next = 0;
    std::mutex shown;
    int done = 0;
    progress.show(0, static_cast<int>(scenarios.size()));
    auto work = [&] {
        // The atomic next++ hands out each index once. With 3 scenarios and 2 threads, 0, 1 and 2
        // are run; the threads then draw 3 and 4 and stop.
        for (std::size_t i = next++; i < scenarios.size(); i = next++) {
            outcomes[i] = run_scenario(*scenarios[i]);
            // Guards both the count and the display, so the numbers shown rise one by one. The
            // scenario itself runs before the lock is taken, or the threads would wait for each
            // other.
            std::lock_guard lock(shown);
            progress.show(++done, static_cast<int>(scenarios.size()));
        }
    };
    std::vector<std::jthread> workers;
    // More threads than scenarios would find nothing to do. A shard without rows starts none and
    // returns an empty list.
    const int threads = std::min<int>(jobs, static_cast<int>(scenarios.size()));
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(work);
    }
    // The workers hold references to the locals above, so they must end before the progress line
    // is closed and the outcomes are returned.
    workers.clear();  // joins them
    progress.finished();
    return outcomes;
}

// Reads the series back from the scenario's saved file: the .CRn of the costing if it has one,
// otherwise the .PSn of the simulation. Only meant for a scenario that succeeded, since a failed
// one may have left no file.
std::vector<formats::OutputSeriesRecord> saved_series(const SweepScenario& scenario) {
    const SimulateInputs& inputs = scenario.simulation;
    std::string digit(1, formats::model_digit(inputs.model));
    fs::path base = inputs.save;
    fs::path file = base.parent_path() /
                    (base.filename().string() + (scenario.costing ? ".CR" : ".PS") + digit);
    return formats::read_output_series(file);
}

void write_summary(const SweepPlan& plan, const std::vector<ScenarioOutcome>& outcomes,
                   const fs::path& file) {
    // The columns come from the whole plan, not from the rows this shard ran. The header is also
    // handed to summary_row, which keeps the cells in step with it.
    CsvRecord header = summary_header(plan);
    std::string text = formats::csv_line(header);
    for (const ScenarioOutcome& outcome : outcomes) {
        std::vector<formats::OutputSeriesRecord> series;
        // A failed scenario still gets its row, with no series to fill it from.
        if (!outcome.failure) {
            series = saved_series(*outcome.scenario);
        }
        text += formats::csv_line(summary_row(header, outcome, series));
    }
    formats::save_whole_file(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Checks come first, then the folder, the runs, the summary and last the failures. Errors leave by
// exception and become the exit code in the guarded callback of add_sweep_command.
void run_sweep(const SweepOptions& options) {
    if (!options.merge.empty()) {
        if (!options.csv.empty()) {
            bad_option("--merge takes a folder of shard summaries and no scenario file");
        }
        fs::path merged = merge_shard_summaries(options.merge);
        std::printf("%s\n", formats::printable(merged.string()).c_str());
        return;
    }
    if (options.csv.empty()) {
        bad_option("give the scenario file (SCENARIOS.csv), or --merge DIR");
    }
    const int jobs = parse_jobs(options.jobs);
    const std::optional<std::pair<int, int>> shard = parse_shard(options.shard);
    const fs::path csv(options.csv);
    // For a bare "scen.csv" the parent path is empty, which stands for the current folder; the
    // checks on an empty path below allow for that.
    const fs::path out = options.out.empty() ? csv.parent_path() : fs::path(options.out);
    // A folder that does not exist yet passes, as it is created once the plan is accepted.
    if (!out.empty() && fs::exists(out) && !fs::is_directory(out)) {
        bad_option(fmt::format("--out {}: not a folder", out.string()));
    }

    // Must come before create_directories, so that a refused row leaves no new folder behind. The
    // chosen list and the outcomes point into this plan, so it has to stay in place until the end
    // of the function.
    const SweepPlan plan = read_sweep_plan(csv, out);
    std::vector<const SweepScenario*> chosen;
    for (const SweepScenario& scenario : plan.scenarios) {
        // Rows count from 0. Of three rows, shard 0/2 takes rows 0 and 2, and shard 1/2 takes row
        // 1.
        if (!shard || scenario.row % shard->second == shard->first) {
            chosen.push_back(&scenario);
        }
    }
    if (!out.empty()) {
        fs::create_directories(out);
    }

    Progress progress(!options.quiet && Progress::stderr_is_terminal(), "scenarios");
    std::vector<ScenarioOutcome> outcomes = run_scenarios(chosen, jobs, progress);
    fs::path summary = out / summary_file_name(plan.base_name, shard);
    // Written before the failures are reported, so a sweep with failed scenarios still leaves its
    // summary.
    write_summary(plan, outcomes, summary);

    int failures = 0;
    for (const ScenarioOutcome& outcome : outcomes) {
        if (outcome.failure) {
            ++failures;
            // Reported only now, with the workers joined, so that messages come in row order and
            // do not mix with the progress line.
            report_error("sweep", fmt::format("scenario {} (row {}): {}", outcome.scenario->name,
                                              outcome.scenario->row, *outcome.failure));
        }
    }
    // Both numbers count the chosen rows only, so under --shard the total is that of the shard.
    std::printf("%zu of %zu scenarios done; summary in %s\n", outcomes.size() - failures,
                outcomes.size(), formats::printable(summary.string()).c_str());
    if (failures > 0) {
        failed(fmt::format("{} of {} scenarios failed", failures, outcomes.size()));
    }
}

}  // namespace

void add_sweep_command(CLI::App& app, int& exit_code) {
    // The callback runs after this function has returned, so it shares ownership of the options
    // that the parser fills in. exit_code is held by reference and must outlive the parsing.
    auto options = std::make_shared<SweepOptions>();
    CLI::App* command = app.add_subcommand(
        "sweep",
        "Runs the scenarios of a CSV file (a header row, then one scenario per row with the "
        "columns name, natural_history, run_data, patients, runs, family and optionally "
        "arrivals, categories, states, seed, resources, allocation) side by side, saves each "
        "as aidssim simulate (and aidssim cost) would, and writes a summary row per scenario "
        "to NAME.summary.csv. Exit code 2 for a bad option or row, 1 for a scenario file or "
        "shard folder that cannot be used or a scenario that failed.");
    command->add_option("scenarios", options->csv, "SCENARIOS.csv: the scenarios");
    command->add_option("--jobs", options->jobs,
                        "worker threads (default: one per core of the machine)");
    command->add_option("--shard", options->shard,
                        "I/N: only the rows whose number (from 0) is I modulo N; the summary "
                        "is NAME.shard-I-of-N.csv");
    command->add_option("--out", options->out,
                        "the folder of the outputs and the summary (default: the CSV's folder)");
    command->add_option("--merge", options->merge,
                        "DIR: join the shard summaries in DIR into NAME.summary.csv");
    command->add_flag("--quiet", options->quiet, "no progress line, also on a terminal");
    command->callback(
        [options, &exit_code] { exit_code = run_guarded("sweep", [&] { run_sweep(*options); }); });
}

}  // namespace batch
