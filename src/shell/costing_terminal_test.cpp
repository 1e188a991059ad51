// "Create Costings" in the real program on a real terminal (tmux): a costing saved from the
// output menu compared with what "aidssim cost" writes for the same files.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binary_run.h"
#include "costing_inputs.h"
#include "formats/file_io.h"
#include "formats/text_lines.h"
#include "terminal_journeys.h"

namespace shell {
namespace {

using testsupport::TmuxSession;

using CostingTerminal = testsupport::TerminalTest;

// Both runs work in the same folder on the same three input files, so a difference in the results
// can come only from the way the costing was started.
TEST_F(CostingTerminal, ACostingSavedFromTheMenusIsWhatTheCostCommandWrites) {
    testsupport::who_costing_inputs().save(folder / "");
    {
        SCOPED_TRACE("the WHO model, Create Costings: the three files");
        // An ASSERT that fails inside a helper ends just that helper; this wrapper ends the test
        // too, so no keys go to a program that did not start.
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(select_model("Down Enter", "selected"));
        tmux->keys("C");
        // The program draws in its own time, so the test waits for each request before answering
        // it. A key sent too early could reach the screen before.
        ASSERT_TRUE(tmux->wait_for_text("Please select Patient State Output File"))
            << tmux->screen();
        ASSERT_TRUE(tmux->wait_for_text("RUN1.PS2")) << tmux->screen();
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Please select Resource List File")) << tmux->screen();
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Please select Resource Allocation File"))
            << tmux->screen();
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
    }
    {
        SCOPED_TRACE("saved as C1");
        tmux->keys("S");
        ASSERT_TRUE(tmux->wait_for_text("Name of output file:-")) << tmux->screen();
        tmux->keys("C1 Enter");
        // The save has no reply to read, so the test polls the folder until both the output and
        // its link file exist.
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return std::filesystem::exists(folder / "C1.CR2") &&
                   std::filesystem::exists(folder / "C1.LA2");
        })) << tmux->screen();
        ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
    }
    {
        SCOPED_TRACE("the output menu left and the program with it");
        tmux->keys("Q");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }

    // The command saves under another base name, so the files from the menus stay in place for the
    // comparison.
    const testsupport::BinaryResult batch = testsupport::run_binary(
        folder / "", {"cost", "RUN1.PS2", "LIST.RES", "ALLOC.ST2", "--save", "B1"});
    ASSERT_EQ(batch.exit_code, 0) << batch.err;
    const formats::Bytes interactive = formats::read_whole_file(folder / "C1.CR2");
    // 57 x 2267 is 129219 bytes. The size is checked on its own because two files cut short in the
    // same way would still be equal.
    EXPECT_EQ(interactive.size(), 57u * 2267u);
    EXPECT_EQ(interactive, formats::read_whole_file(folder / "B1.CR2"));
    // The link files differ only in the output's name and time.
    std::vector<std::string> from_menus = formats::read_text_lines(folder / "C1.LA2");
    std::vector<std::string> from_batch = formats::read_text_lines(folder / "B1.LA2");
    ASSERT_EQ(from_menus.size(), from_batch.size());
    EXPECT_EQ(from_menus[3].substr(0, 40), "    Output filename :-  C1.CR2  created ");
    // The line at index 3 holds the name and the time. It is checked above for the menus' file,
    // then taken out of both lists so that the remaining lines must match exactly.
    from_menus.erase(from_menus.begin() + 3);
    from_batch.erase(from_batch.begin() + 3);
    EXPECT_EQ(from_menus, from_batch);
}

}  // namespace
}  // namespace shell
