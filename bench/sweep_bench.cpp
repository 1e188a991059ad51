// Wall time of `aidssim sweep` on 1, 2, 4 and 8 worker threads: 16 scenarios of the demo's
// WHO data (natural history, ten years by quarters, its patients repeated to 1000), 50 runs
// each, seeds 1 to 16. "speed_up" is the time on one thread over the time on N; it can only
// reach N on an idle machine with N cores to spare, so read it beside the load average the
// benchmark prints in its context.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "batch/command_line.h"
#include "batch/demo_workspace.h"
#include "formats/file_io.h"
#include "formats/patient_record.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScenarios = 16;
constexpr int kPatients = 1000;
constexpr int kRuns = 50;

/// The demo workspace with a 1000-patient WHO profile and the sweep file, made once.
const fs::path& sweep_folder() {
    static const fs::path folder = [] {
        fs::path dir = fs::temp_directory_path() / fmt::format("aidssim-sweep-bench-{}", getpid());
        fs::create_directories(dir);
        for (const batch::DemoFile& file : batch::demo_workspace()) {
            formats::save_whole_file(dir / file.name, file.content);
        }
        const std::vector<formats::PatientRecord> demo = formats::read_patients(dir / "DEMO.PT2");
        std::vector<formats::PatientRecord> cohort;
        for (int i = 0; i < kPatients; ++i) {
            cohort.push_back(demo[static_cast<std::size_t>(i) % demo.size()]);
        }
        formats::save_patients(dir / "COHORT.PT2", cohort);
        std::ofstream csv(dir / "SWEEP.csv");
        csv << "name,natural_history,run_data,patients,runs,family,seed\n";
        for (int s = 1; s <= kScenarios; ++s) {
            csv << fmt::format("S{:02},DEMO.AD2,TENYEARS.RDT,COHORT.PT2,{},weibull,{}\n", s, kRuns,
                               s);
        }
        return dir;
    }();
    return folder;
}

/// Runs the sweep as the command line would, its one line of standard output discarded.
int run_sweep(int jobs) {
    const std::string folder = sweep_folder().string();
    std::vector<std::string> arguments = {
        "aidssim",       "sweep",  folder + "/SWEEP.csv", "--jobs", std::to_string(jobs), "--out",
        folder + "/out", "--quiet"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    const int exit_code =
        batch::run_command_line(static_cast<int>(argv.size()), argv.data(), nullptr);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(null);
    close(saved);
    return exit_code;
}

double one_thread_seconds = 0;

void sweep_on_threads(benchmark::State& state) {
    const int jobs = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (run_sweep(jobs) != 0) {
            state.SkipWithError("the sweep failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds /= static_cast<double>(state.iterations());
    if (jobs == 1) {
        one_thread_seconds = seconds;
    }
    if (one_thread_seconds > 0) {
        state.counters["speed_up"] = one_thread_seconds / seconds;
    }
    state.counters["patient_runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kScenarios * kPatients * kRuns,
                           benchmark::Counter::kIsRate);
}

BENCHMARK(sweep_on_threads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
