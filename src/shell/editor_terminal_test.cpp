// The data file editors in the real program on a real terminal (tmux): files typed by keys
// alone, read back with the program's own readers.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/test_folder.h"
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

}  // namespace
}  // namespace shell
