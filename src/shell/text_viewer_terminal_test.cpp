// The text viewer in the real program on a real terminal (tmux): after a run, the table of
// a state shows the means that were saved, the same numbers that aidssim export prints.

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "binary_run.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"
#include "formats/test_folder.h"
#include "sim/example_data.h"
#include "tmux_session.h"

namespace shell {
namespace {

using formats::ModelKind;
using testsupport::TmuxSession;

class TextViewerTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testsupport::tmux_available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(std::filesystem::exists(AIDSSIM_BINARY)) << AIDSSIM_BINARY;
        formats::NaturalHistory history{sim::example::natural_history(ModelKind::simple), {}, {}};
        formats::save_natural_history(folder / "HIST.AD1", history);
        formats::save_run_data(folder / "RUN.RDT", {3, 4});
        formats::save_patients(folder / "PEOPLE.PT1",
                               sim::example::mixed_cohort(ModelKind::simple, 12, 40));
        tmux = std::make_unique<TmuxSession>(AIDSSIM_BINARY, folder / "", TmuxSession::Options{});
        ASSERT_TRUE(tmux->wait_for_text("A I D S   S I M U L A T I O N")) << tmux->screen();
    }

    /// Model 1, "Run" on the only files, no new patients, 5 runs of Weibull times, saved as
    /// RUN1: the output menu stays open.
    void run_and_save() {
        tmux->keys("M-f");
        ASSERT_TRUE(tmux->wait_for_text("1: Simple")) << tmux->screen();
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Model 1 selected")) << tmux->screen();
        tmux->keys("R");
        for (const char* request :
             {"Please select Natural History File", "Please select Run Data File",
              "Please select Patient Profile File"}) {
            ASSERT_TRUE(tmux->wait_for_text(request)) << tmux->screen();
            tmux->keys("Enter");
        }
        ASSERT_TRUE(tmux->wait_for_text("This file contains 12 patient(s).")) << tmux->screen();
        tmux->keys("Y");
        ASSERT_TRUE(tmux->wait_for_text("Please select the method")) << tmux->screen();
        tmux->keys("N");
        ASSERT_TRUE(tmux->wait_for_text("How many runs")) << tmux->screen();
        tmux->keys("5 Enter");
        ASSERT_TRUE(tmux->wait_for_text("visual display?")) << tmux->screen();
        tmux->keys("N");
        ASSERT_TRUE(tmux->wait_for_text("(W/G)")) << tmux->screen();
        tmux->keys("W");
        ASSERT_TRUE(tmux->wait_for_text("Simulation over after  3 years.")) << tmux->screen();
        tmux->keys("Space");
        ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
        tmux->keys("S");
        ASSERT_TRUE(tmux->wait_for_text("Name of output file:-")) << tmux->screen();
        tmux->keys("RUN1 Enter");
        ASSERT_TRUE(TmuxSession::wait_until(
            [&] { return std::filesystem::exists(folder / "RUN1.LN1"); }))
            << tmux->screen();
        ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
    }

    /// The means that aidssim export prints for a series of RUN1.PS1.
    std::vector<double> exported_means(int series) {
        testsupport::BinaryResult result =
            testsupport::run_binary(folder / "", {"export", "RUN1.PS1", "--series",
                                                  std::to_string(series)});
        EXPECT_EQ(result.exit_code, 0) << result.err;
        std::vector<double> means;
        std::istringstream rows(result.out);
        std::string row;
        std::getline(rows, row);  // the header
        while (std::getline(rows, row)) {
            std::vector<std::string> fields;
            std::istringstream cells(row);
            for (std::string field; std::getline(cells, field, ',');) {
                fields.push_back(field);
            }
            means.push_back(std::stod(fields.at(4)));
        }
        return means;
    }

    formats::TestFolder folder;
    std::unique_ptr<TmuxSession> tmux;
};

TEST_F(TextViewerTerminal, StateTableShowsTheSavedMeansThatExportPrints) {
    run_and_save();
    tmux->keys("Enter");  // "View output as text"
    ASSERT_TRUE(tmux->wait_for_text("Please select the output data you wish to see."))
        << tmux->screen();
    tmux->keys("Enter");  // "Patient numbers data"
    ASSERT_TRUE(tmux->wait_for_text("Please select the state for which you wish to see"))
        << tmux->screen();
    tmux->keys("Enter");  // "State HIV+"
    ASSERT_TRUE(tmux->wait_for_text("Press any key to continue")) << tmux->screen();

    EXPECT_EQ(tmux->text(1, 1, 61),
              "  No of HIV positive patients, averaged over 4-week periods");
    std::vector<double> means = exported_means(1);
    ASSERT_EQ(means.size(), 39u);  // 3 years of 4-week intervals
    for (int group = 0; group < 2; ++group) {
        std::string time = "TIME";
        std::string mean = "MEAN  ";
        for (int k = 9 * group; k < 9 * group + 9; ++k) {
            time += fmt::format("{:6}  ", k + 1);
            mean += fmt::format("{:6.2f}  ", means[static_cast<std::size_t>(k)]);
        }
        // The terminal drops the blanks that end a row.
        EXPECT_EQ(tmux->text(1, 4 + 3 * group, 74), time.substr(0, 74));
        EXPECT_EQ(tmux->text(1, 5 + 3 * group, 76), mean.substr(0, 76));
    }
    EXPECT_NE(means.front(), means[17]) << "patients leave HIV+ over the first 18 intervals";

    tmux->keys("Space");  // the table's only page: back to the state menu
    ASSERT_TRUE(tmux->wait_for_text("Please select the state for which you wish to see"))
        << tmux->screen();
    tmux->keys("Escape Escape");
    ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
    tmux->keys("Q");
    ASSERT_TRUE(tmux->wait_for_text("MAIN")) << tmux->screen();
    tmux->keys("M-x");
    EXPECT_EQ(tmux->wait_for_exit(), 0);
}

}  // namespace
}  // namespace shell
