// "View Output" in the real program on a real terminal (tmux): a saved output opens its
// viewer, one without its link file gets the message on row 22.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/output_series.h"
#include "formats/text_lines.h"
#include "terminal_journeys.h"

namespace shell {
namespace {

using testsupport::TmuxSession;

// Drives the program through one continuous session: the fixture writes two saved runs into the
// folder, starts the program and selects a model, and the test then opens the picker twice, once
// for each run. The steps depend on their order, since each leaves the screen where the next
// begins typing. Waits on the screen's text separate the key presses from the checks that follow
// them.
class ViewOutputTerminal : public testsupport::TerminalTest {
  protected:
    void set_up() override {
        formats::OutputSeriesRecord record;
        record.interval_weeks = 4;
        record.last_update_time = 156;
        std::vector<formats::OutputSeriesRecord> series(3, record);
        formats::save_output_series(folder / "RUN1.PS1", series);
        formats::save_text_lines(folder / "RUN1.LN1", std::vector<std::string>{"link"});
        formats::save_output_series(folder / "RUN2.PS1", series);  // its link file is lost
        // A fatal failure inside a helper returns only from that helper; the macro makes the
        // caller stop too.
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(select_model("Enter", "Model 1 selected"));
    }

    /// View Output, Patient States Only, Text: the picker of the saved outputs.
    void open_picker() {
        ASSERT_NO_FATAL_FAILURE(open_saved_output_picker("T", "RUN2.PS1"));
    }
};

TEST_F(ViewOutputTerminal, SavedOutputReachesTheViewerAndAMissingLinkFileIsReported) {
    {
        SCOPED_TRACE("RUN1.PS1 reaches the viewer");
        ASSERT_NO_FATAL_FAILURE(open_picker());
        tmux->keys("Enter");  // RUN1.PS1, the first name
        ASSERT_TRUE(tmux->wait_for_text("Please select the output data you wish to see."))
            << tmux->screen();
    }
    {
        SCOPED_TRACE("Esc, then N to the print question");
        tmux->keys("Escape");
        ASSERT_TRUE(tmux->wait_for_text("Would you like to print these results? (Y/N)"))
            << tmux->screen();
        // The 45 characters are the 44 of the question and the blank after it, so the trailing
        // space is compared too.
        EXPECT_EQ(tmux->text(17, 14, 45), "Would you like to print these results? (Y/N) ");
        tmux->keys("N");
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            // Waiting for the question to go keeps the next picker's keys from being typed while
            // it is still up.
            return tmux->screen().find("print these results") == std::string::npos;
        })) << tmux->screen();
    }
    {
        SCOPED_TRACE("RUN2.PS1 without its link file");
        ASSERT_NO_FATAL_FAILURE(open_picker());
        tmux->keys("Down Enter");
        const std::string message =
            " *** Resource Link File not found : press any key to continue *** ";
        ASSERT_TRUE(tmux->wait_for_text(message)) << tmux->screen();
        // The width comes from the message itself, so its blanks at both ends are part of the
        // comparison.
        EXPECT_EQ(tmux->text(3, 22, static_cast<int>(message.size())), message);
        tmux->keys("Space");
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return tmux->screen().find("Link File not found") == std::string::npos;
        })) << tmux->screen();
    }
    {
        SCOPED_TRACE("out with Alt-X");
        tmux->keys("M-x");
        EXPECT_EQ(tmux->wait_for_exit(), 0);
    }
}

}  // namespace
}  // namespace shell
