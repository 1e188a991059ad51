// The data file editors in the real program on a real terminal (tmux): files typed by keys
// alone, read back with the program's own readers.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/test_folder.h"
#include "sim/example_data.h"
#include "tmux_session.h"

namespace shell {
namespace {

using testsupport::TmuxSession;

constexpr const char* kTitle = "A I D S   S I M U L A T I O N   M O D E L";

class EditorTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testsupport::tmux_available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(std::filesystem::exists(AIDSSIM_BINARY)) << AIDSSIM_BINARY;
    }

    void start() {
        tmux = std::make_unique<TmuxSession>(AIDSSIM_BINARY, folder / "", TmuxSession::Options{});
        ASSERT_TRUE(tmux->wait_for_text(kTitle)) << tmux->screen();
    }

    /// A model from "Select Model", then an item of "Data Files" by its first letter.
    void open_data_file_item(const std::string& model_keys, const std::string& item_letter) {
        tmux->keys("M-f");
        ASSERT_TRUE(tmux->wait_for_text("1: Simple")) << tmux->screen();
        tmux->keys(model_keys + " Enter");
        ASSERT_TRUE(tmux->wait_for_text("selected")) << tmux->screen();
        tmux->keys("D");
        ASSERT_TRUE(tmux->wait_for_text("Simulation Run")) << tmux->screen();
        tmux->keys(item_letter);
    }

    void quit() {
        ASSERT_TRUE(tmux->wait_for_text("MAIN")) << tmux->screen();
        tmux->keys("M-x");
        EXPECT_EQ(tmux->wait_for_exit(), 0);
    }

    formats::TestFolder folder;
    std::unique_ptr<TmuxSession> tmux;
};

TEST_F(EditorTerminal, ARunDataFileTypedByKeysIsItsFourBytes) {
    start();
    open_data_file_item("Down", "S");
    ASSERT_TRUE(tmux->wait_for_text("New Run Data File name")) << tmux->screen();
    tmux->keys("TYPED Enter");
    ASSERT_TRUE(tmux->wait_for_text("Run Data File Name:  TYPED.RDT")) << tmux->screen();
    EXPECT_EQ(tmux->text(31, 1, 19), " *** WHO Model *** ");
    tmux->keys("10 Enter 4 F10");
    ASSERT_TRUE(tmux->wait_for_text("I N P U T   E R R O R")) << tmux->screen();
    tmux->keys("Space");
    ASSERT_TRUE(TmuxSession::wait_until(
        [&] { return tmux->screen().find("I N P U T") == std::string::npos; }))
        << tmux->screen();
    tmux->keys("Down 13 F10");
    quit();
    EXPECT_EQ(formats::read_whole_file(folder / "TYPED.RDT"), (formats::Bytes{10, 0, 13, 0}));
}

TEST_F(EditorTerminal, AProfileTypedByKeysReadsBackAsItsThreePatients) {
    formats::NaturalHistory history{sim::example::natural_history(formats::ModelKind::cdc), {}, {}};
    history.patient_group_names = {{"Gay men", "Drug users", "Blood", "Others"}};
    history.age_group_names = {{"Young", "Middle", "Old"}};
    formats::save_natural_history(folder / "HIST.AD3", history);
    start();
    open_data_file_item("Down Down", "P");
    ASSERT_TRUE(tmux->wait_for_text("Please select Natural History file")) << tmux->screen();
    tmux->keys("Enter");
    ASSERT_TRUE(tmux->wait_for_text("New Patient Profile File name")) << tmux->screen();
    tmux->keys("COHORT Enter");
    ASSERT_TRUE(tmux->wait_for_text("Patient Profile File:-  COHORT.PT3")) << tmux->screen();
    EXPECT_EQ(tmux->text(60, 14, 18), "10. Term C1 plus D");
    EXPECT_EQ(tmux->text(5, 5, 11), "1.  Gay men");
    // Patient 1, then F4 and Y for each of the next two.
    tmux->keys("Down 1 Enter 2 Enter 3 Enter 0 Enter");
    tmux->keys("F4");
    ASSERT_TRUE(tmux->wait_for_text("Do you want to add a new patient?")) << tmux->screen();
    tmux->keys("Y Down 4 Enter 3 Enter 10 Enter 520 Enter F4");
    ASSERT_TRUE(tmux->wait_for_text("Do you want to add a new patient?")) << tmux->screen();
    tmux->keys("Y C-Right 26 C-Right 2 Enter 1 Enter 7 F10");
    quit();
    EXPECT_EQ(formats::read_patients(folder / "COHORT.PT3"),
              (std::vector<formats::PatientRecord>{{1, 2, 3, 0}, {4, 3, 10, 520}, {2, 1, 7, 26}}));
}

}  // namespace
}  // namespace shell
