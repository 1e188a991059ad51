#pragma once

// The ways through the real program's menus that the terminal tests share, on a tmux
// session in a scratch folder. Each step waits for the screen it expects before the next
// key and fails the test when that screen never comes, so a test calls them under
// ASSERT_NO_FATAL_FAILURE.

#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"
#include "sim/example_data.h"
#include "test_folder.h"
#include "tmux_session.h"

namespace testsupport {

inline constexpr const char* kProgramTitle = "A I D S   S I M U L A T I O N   M O D E L";
inline constexpr const char* kOutputMenu = "Please select the required option.";

/// The group names the editors and the category lines show.
inline void name_the_groups(formats::NaturalHistory& history) {
    history.patient_group_names = {{"Gay men", "Drug users", "Blood", "Others"}};
    history.age_group_names = {{"Young", "Middle", "Old"}};
}

/// The Simple model's files of a short run: its example natural history as HIST.AD1 (with
/// the group names of name_the_groups when asked), RUN.RDT of 3 years in 4-week intervals,
/// and 12 patients of every category and state in PEOPLE.PT1.
inline void save_simple_run_files(const std::filesystem::path& folder, bool named_groups) {
    formats::NaturalHistory history{sim::example::natural_history(formats::ModelKind::simple),
                                    {}, {}};
    if (named_groups) {
        name_the_groups(history);
    }
    formats::save_natural_history(folder / "HIST.AD1", history);
    formats::save_run_data(folder / "RUN.RDT", {3, 4});
    formats::save_patients(folder / "PEOPLE.PT1",
                           sim::example::mixed_cohort(formats::ModelKind::simple, 12, 40));
}

/// Before another session in the same folder: the notes of how the last one ended go.
inline void forget_last_exit(const std::filesystem::path& folder) {
    std::filesystem::remove(folder / "rc");
    std::filesystem::remove(folder / "stty.after");
}

/// Ctrl-C typed (`signal_number` 0) or the signal sent to the program; returns the exit code
/// the program must then end with.
inline int interrupt(const TmuxSession& tmux, int signal_number) {
    if (signal_number == 0) {
        tmux.keys("C-c");
        return 128 + SIGINT;
    }
    const int pid = tmux.program_pid();
    EXPECT_GT(pid, 0);
    if (pid > 0) {
        ::kill(pid, signal_number);
    }
    return 128 + signal_number;
}

/// A test of the real program on a terminal: skipped where tmux is missing, failed where
/// the program has not been built.
template <class Base = ::testing::Test>
class BasicTerminalTest : public Base {
  protected:
    void SetUp() override {
        if (!tmux_available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(std::filesystem::exists(AIDSSIM_BINARY)) << AIDSSIM_BINARY;
        ASSERT_NO_FATAL_FAILURE(set_up());
    }

    /// What every test of a suite does first, where the terminal tests can run.
    virtual void set_up() {}

    /// The program started in the folder, up to its title screen.
    void start(const TmuxSession::Options& options = {}) {
        tmux = std::make_unique<TmuxSession>(AIDSSIM_BINARY, folder / "", options);
        ASSERT_TRUE(tmux->wait_for_text(kProgramTitle)) << tmux->screen();
    }

    /// Waits for `text`, then sends `keys`.
    void when(const std::string& text, const std::string& keys) {
        ASSERT_TRUE(tmux->wait_for_text(text)) << "waiting for " << text << "\n" << tmux->screen();
        tmux->keys(keys);
    }

    /// "Select Model" by Alt-F and a model by its keys ("Enter" for Simple, "Down Enter" for
    /// WHO), up to the message `selected`.
    void select_model(const std::string& model_keys, const std::string& selected) {
        tmux->keys("M-f");
        ASSERT_NO_FATAL_FAILURE(when("1: Simple", model_keys));
        ASSERT_TRUE(tmux->wait_for_text(selected)) << tmux->screen();
    }

    /// "Run" on the only file of each kind, the patient count of PEOPLE.PT1 taken: the
    /// question of new patients.
    void start_run() {
        tmux->keys("R");
        for (const char* request :
             {"Please select Natural History File", "Please select Run Data File",
              "Please select Patient Profile File"}) {
            ASSERT_NO_FATAL_FAILURE(when(request, "Enter"));
        }
        ASSERT_NO_FATAL_FAILURE(when("This file contains 12 patient(s).", "Y"));
        ASSERT_TRUE(tmux->wait_for_text("Please select the method")) << tmux->screen();
    }

    /// From the number of runs on: `runs_keys` typed there, no visual display, the times'
    /// family by `family_keys`, and the end of the run acknowledged: the output menu.
    void run_without_display(const std::string& runs_keys, const std::string& family_keys) {
        tmux->keys(runs_keys);
        ASSERT_NO_FATAL_FAILURE(when("visual display?", "N"));
        ASSERT_NO_FATAL_FAILURE(when("(W/G)", family_keys));
        ASSERT_NO_FATAL_FAILURE(when("Simulation over after  3 years.", "Space"));
        ASSERT_TRUE(tmux->wait_for_text(kOutputMenu)) << tmux->screen();
    }

    /// "Run" on the only files, no new patients, `runs` runs of Weibull times: the output menu.
    void run_to_output_menu(int runs) {
        ASSERT_NO_FATAL_FAILURE(start_run());
        tmux->keys("N");
        ASSERT_TRUE(tmux->wait_for_text("How many runs")) << tmux->screen();
        ASSERT_NO_FATAL_FAILURE(run_without_display(std::to_string(runs) + " Enter", "W"));
    }

    /// The output saved from the output menu as `name`, and the menu back.
    void save_output(const std::string& name) {
        tmux->keys("S");
        ASSERT_NO_FATAL_FAILURE(when("Name of output file:-", name + " Enter"));
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return std::filesystem::exists(folder / (name + ".LN1"));
        })) << tmux->screen();
        ASSERT_TRUE(tmux->wait_for_text(kOutputMenu)) << tmux->screen();
    }

    /// An unsaved output left from the output menu: Q, and Y to the question.
    void leave_unsaved_output() {
        tmux->keys("Q");
        ASSERT_NO_FATAL_FAILURE(when("Output not saved! Quit anyway? (Y/N)", "Y"));
    }

    /// "View Output", "Patient States Only" and the viewer by its letter, up to the picker
    /// showing `name`.
    void open_saved_output_picker(const std::string& viewer_letter, const std::string& name) {
        tmux->keys("V");
        ASSERT_NO_FATAL_FAILURE(when("Patient States Only", "P"));
        ASSERT_NO_FATAL_FAILURE(when("Graph", viewer_letter));
        ASSERT_TRUE(tmux->wait_for_text(name)) << tmux->screen();
    }

    /// Back at the main menu, out with Alt-X and exit code 0.
    void quit_from_main() {
        ASSERT_TRUE(tmux->wait_for_text("MAIN")) << tmux->screen();
        tmux->keys("M-x");
        EXPECT_EQ(tmux->wait_for_exit(), 0);
    }

    TestFolder folder;
    std::unique_ptr<TmuxSession> tmux;
};

using TerminalTest = BasicTerminalTest<>;

}  // namespace testsupport
