// The demo workspace through the real binary: the command line, simulations of the demo
// files of every model with `aidssim simulate`, and the interactive program's pickers.

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/model_kind.h"
#include "formats/output_series.h"
#include "binary_run.h"
#include "test_folder.h"
#include "tmux_session.h"

namespace batch {
namespace {

namespace fs = std::filesystem;
using formats::ModelKind;
using testsupport::shell_quoted;

class DemoBinary : public ::testing::Test {
  protected:
    /// Runs the binary with `arguments` in the test's folder; returns its exit code.
    int run(const std::string& arguments) {
        const std::string command =
            fmt::format("cd {} && {} {} >{} 2>{}", shell_quoted((folder_ / "").string()),
                        shell_quoted(AIDSSIM_BINARY), arguments,
                        shell_quoted((folder_ / "stdout.txt").string()),
                        shell_quoted((folder_ / "stderr.txt").string()));
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output(const char* name) const {
        formats::Bytes bytes = formats::read_whole_file(folder_ / name);
        return std::string(bytes.begin(), bytes.end());
    }

    testsupport::TestFolder folder_;
};

TEST_F(DemoBinary, RefusesAnOccupiedFolderWithoutForce) {
    ASSERT_EQ(run("demo work"), 0) << output("stderr.txt");
    EXPECT_NE(output("stdout.txt").find("TENYEARS.RDT"), std::string::npos);
    formats::save_whole_file(folder_ / "work/DEMO.AD1", formats::Bytes{7});

    EXPECT_EQ(run("demo work"), 1);
    EXPECT_NE(output("stderr.txt").find("already holds files of a workspace"), std::string::npos)
        << output("stderr.txt");
    EXPECT_EQ(output("stdout.txt"), "");
    EXPECT_EQ(fs::file_size(folder_ / "work/DEMO.AD1"), 1u);  // untouched

    EXPECT_EQ(run("demo work --force"), 0) << output("stderr.txt");
    EXPECT_EQ(fs::file_size(folder_ / "work/DEMO.AD1"), 6684u);

    EXPECT_NE(run("demo"), 0);  // DIR is required
}

/// Every file of a folder with its bytes.
std::map<std::string, formats::Bytes> files_of(const fs::path& folder) {
    std::map<std::string, formats::Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? formats::read_whole_file(entry.path()) : formats::Bytes{};
    }
    return files;
}

TEST_F(DemoBinary, AWriteThatFailsLeavesTheFolderAsItWas) {
    // No file may grow beyond 4096 bytes: the natural histories cannot be written.
    constexpr rlim_t kLimit = 4096;
    testsupport::BinaryResult result =
        testsupport::run_binary_with_file_limit(folder_ / "", {"demo", "new/ws"}, kLimit);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(result.err.starts_with("aidssim demo: ")) << result.err;
    EXPECT_NE(result.err.find("DEMO.AD"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(fs::exists(folder_ / "new"));  // both folders it made are gone again

    // An older workspace written over with --force stays exactly as it was.
    ASSERT_EQ(run("demo old"), 0) << output("stderr.txt");
    formats::save_whole_file(folder_ / "old/DEMO.PT1", formats::Bytes{'o', 'l', 'd'});
    const auto before = files_of(folder_ / "old");
    result = testsupport::run_binary_with_file_limit(folder_ / "", {"demo", "--force", "old"},
                                                     kLimit);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(files_of(folder_ / "old"), before);

    // The last file of the set cannot replace what is in its way: every file the run wrote
    // before it goes again.
    fs::remove(folder_ / "old/DEMO.RES");
    fs::create_directory(folder_ / "old/DEMO.RES");
    const auto blocked = files_of(folder_ / "old");
    EXPECT_EQ(run("demo --force old"), 1);
    EXPECT_NE(output("stderr.txt").find("DEMO.RES: it is a folder"), std::string::npos)
        << output("stderr.txt");
    EXPECT_EQ(files_of(folder_ / "old"), blocked);
}

// A real full disk: a 24 KiB tmpfs, mounted in a mount namespace of the test's own so that
// it goes with the shell that uses it. Needs the right to mount; skipped without it.
TEST_F(DemoBinary, AFullDiskLeavesTheFolderAsItWas) {
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no mount namespace of our own here (unshare -m needs root)";
    }
    fs::create_directory(folder_ / "disk");
    const std::string script =
        "mount -t tmpfs -o size=24k tmpfs \"$1\" || { echo cannot mount; exit 0; }\n"
        "cd \"$1\" && printf old >DEMO.PT1\n"
        "\"$2\" demo --force . 2>>\"$3\"; echo \"exit $?\"; ls -A; cat DEMO.PT1; echo\n"
        "rm DEMO.PT1; \"$2\" demo ws 2>>\"$3\"; echo \"exit $?\"; ls -A\n";
    const std::string command = fmt::format(
        "unshare -m sh -c {} sh {} {} {} >{}", shell_quoted(script),
        shell_quoted((folder_ / "disk").string()), shell_quoted(AIDSSIM_BINARY),
        shell_quoted((folder_ / "stderr.txt").string()),
        shell_quoted((folder_ / "stdout.txt").string()));
    ASSERT_EQ(std::system(command.c_str()), 0);
    if (output("stdout.txt").starts_with("cannot mount")) {
        GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    // Only the old file, whole; then nothing at all, the new folder removed again.
    EXPECT_EQ(output("stdout.txt"), "exit 1\nDEMO.PT1\nold\nexit 1\n");
    const std::string err = output("stderr.txt");
    EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

/// The saved means of one simulation of the demo files.
struct SimulationCase {
    ModelKind model;
    const char* family;
    const char* run_data;
    int intervals;
};

void PrintTo(const SimulationCase& c, std::ostream* out) {
    *out << "model " << formats::model_digit(c.model) << ", " << c.family << ", " << c.run_data;
}

class DemoSimulation : public DemoBinary, public ::testing::WithParamInterface<SimulationCase> {};

TEST_P(DemoSimulation, PatientsPassThroughEveryStateAndDeathsRise) {
    const SimulationCase& c = GetParam();
    const char digit = formats::model_digit(c.model);
    ASSERT_EQ(run("demo ."), 0) << output("stderr.txt");
    ASSERT_EQ(run(fmt::format("simulate DEMO.AD{0} {1} DEMO.PT{0} --runs 4 --family {2} --save "
                              "DEMORUN",
                              digit, c.run_data, c.family)),
              0)
        << output("stderr.txt");
    EXPECT_TRUE(fs::exists(folder_ / fmt::format("DEMORUN.LN{}", digit)));
    EXPECT_TRUE(fs::exists(folder_ / "DEMORUN.COV"));

    std::vector<formats::OutputSeriesRecord> series =
        formats::read_output_series(folder_ / fmt::format("DEMORUN.PS{}", digit));
    const int n = formats::series_count(c.model);
    ASSERT_EQ(series.size(), static_cast<std::size_t>(n));
    for (int s = 1; s < n; ++s) {
        const formats::OutputSeriesRecord& state = series[s - 1];
        ASSERT_EQ(formats::interval_count(state), c.intervals);
        float most = 0;
        for (int k = 1; k <= c.intervals; ++k) {
            most = std::max(most, state.mean[k]);
        }
        EXPECT_GT(most, 0.0f) << "nobody passed through series " << s;
    }
    const formats::OutputSeriesRecord& deaths = series[n - 1];
    for (int k = 2; k <= c.intervals; ++k) {
        // Rounding of the Float4 sums may wobble in the last digits; a fall is a fault.
        EXPECT_GE(deaths.mean[k], deaths.mean[k - 1] - 1e-3f) << "interval " << k;
    }
    EXPECT_GT(deaths.mean[c.intervals], deaths.mean[1] + 20) << "too few deaths over the run";
    // The first state empties as patients progress.
    EXPECT_LT(series[0].mean[c.intervals], series[0].mean[1]);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModel, DemoSimulation,
    ::testing::Values(SimulationCase{ModelKind::simple, "weibull", "TENYEARS.RDT", 40},
                      SimulationCase{ModelKind::who, "gamma", "TENYEARS.RDT", 40},
                      SimulationCase{ModelKind::cdc, "weibull", "TENYEARS.RDT", 40},
                      SimulationCase{ModelKind::cdc, "gamma", "FIVEYRS.RDT", 65}),
    [](const auto& info) {
        return fmt::format("Model{}{}", formats::model_digit(info.param.model), info.param.family);
    });

TEST_F(DemoBinary, RunListsTheDemoFilesInItsPickers) {
    if (!testsupport::tmux_available()) {
        GTEST_SKIP() << "tmux is not installed";
    }
    ASSERT_EQ(run("demo demo"), 0) << output("stderr.txt");
    testsupport::TmuxSession tmux(AIDSSIM_BINARY, folder_ / "demo", {});
    ASSERT_TRUE(tmux.wait_for_text("A I D S   S I M U L A T I O N   M O D E L")) << tmux.screen();

    struct Model {
        const char* hot_letter;  // of its item in "Models"
        char digit;
    };
    for (const Model& model : {Model{"S", '1'}, Model{"W", '2'}, Model{"C", '3'}}) {
        SCOPED_TRACE(model.digit);
        tmux.keys("M-f");
        ASSERT_TRUE(tmux.wait_for_text("3: CDC")) << tmux.screen();
        tmux.keys(model.hot_letter);
        ASSERT_TRUE(tmux.wait_for_text(fmt::format("Model {} selected", model.digit)))
            << tmux.screen();
        tmux.keys("R");
        ASSERT_TRUE(tmux.wait_for_text("Please select Natural History File")) << tmux.screen();
        EXPECT_TRUE(tmux.wait_for_text(fmt::format("DEMO.AD{}", model.digit))) << tmux.screen();
        tmux.keys("Enter");
        ASSERT_TRUE(tmux.wait_for_text("Please select Run Data File")) << tmux.screen();
        EXPECT_NE(tmux.screen().find("FIVEYRS.RDT"), std::string::npos) << tmux.screen();
        EXPECT_NE(tmux.screen().find("TENYEARS.RDT"), std::string::npos) << tmux.screen();
        tmux.keys("Enter");
        ASSERT_TRUE(tmux.wait_for_text("Please select Patient Profile File")) << tmux.screen();
        EXPECT_TRUE(tmux.wait_for_text(fmt::format("DEMO.PT{}", model.digit))) << tmux.screen();
        tmux.keys("Enter");
        ASSERT_TRUE(tmux.wait_for_text("This file contains 300 patient(s).")) << tmux.screen();
        tmux.keys("N");
        ASSERT_TRUE(tmux.wait_for_text("Quit      Alt-X")) << tmux.screen();
    }
    tmux.keys("M-x");
    EXPECT_EQ(tmux.wait_for_exit(), 0);
}

}  // namespace
}  // namespace batch
