// The graph viewer in the real program on a real terminal (tmux), which shows no sixel
// pictures: each graph is drawn with characters, and a key brings the menu back as it was.
// A resize redraws the graph on show, not the menu behind it.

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

constexpr const char* kGraphMenu = "Please select the graphs you wish to see.";
constexpr const char* kStateMenu =
    "Please select the state for which you wish to see the patient numbers.";

bool has_braille(const std::string& text) {
    // U+2800..U+28FF is E2 A0 80 .. E2 A3 BF in UTF-8.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        auto second = static_cast<unsigned char>(text[i + 1]);
        if (static_cast<unsigned char>(text[i]) == 0xE2 && second >= 0xA0 && second <= 0xA3) {
            return true;
        }
    }
    return false;
}

class GraphViewerTerminal : public testsupport::TerminalTest {
  protected:
    void set_up() override {
        testsupport::save_simple_run_files(folder / "", false);
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(select_model("Enter", "Model 1 selected"));
    }

    /// From the graph menu, the first state's graphs, each read as characters, and then the
    /// state menu back as it was before them.
    void show_first_state_graphs() {
        tmux->keys("Enter");  // Patient numbers graphs
        ASSERT_TRUE(tmux->wait_for_text(kStateMenu)) << tmux->screen();
        const std::string menu = tmux->screen();
        tmux->keys("Enter");  // State HIV+
        for (const char* legend : {"Maximum", "Mean plus one standard deviation"}) {
            SCOPED_TRACE(legend);
            ASSERT_TRUE(tmux->wait_for_text(legend)) << tmux->screen();
            const std::string graph = tmux->screen();
            EXPECT_TRUE(has_braille(graph)) << graph;
            EXPECT_EQ(graph.find(kStateMenu), std::string::npos);
            // The texts where their pixels are: 8-pixel letters on 8 x 19.2-pixel cells.
            EXPECT_EQ(tmux->text(6, 25, 25), "Press any key to continue");
            EXPECT_EQ(tmux->text(2, 2, 28), "No of HIV positive patients,");
            EXPECT_EQ(tmux->text(49, 21, 13), "Time in years");
            std::string caption;  // downwards, a letter to a row
            for (int row = 7; row < 7 + 18; ++row) {
                caption += tmux->text(3, row, 1);
            }
            EXPECT_EQ(caption, "Number of patients");
            bool cyan = false;
            for (int row = 4; row <= 18 && !cyan; ++row) {
                for (int col = 9; col <= 78 && !cyan; ++col) {
                    cyan = tmux->colours(col, row).bg == 6;
                }
            }
            EXPECT_TRUE(cyan) << "the mean is filled in cyan";
            tmux->keys("Space");
        }
        ASSERT_TRUE(tmux->wait_for_text(kStateMenu)) << tmux->screen();
        EXPECT_EQ(tmux->screen(), menu);
    }
};

TEST_F(GraphViewerTerminal, GraphsFromTheOutputMenuAreDrawnWithCharactersAndTheMenuComesBack) {
    std::string output_menu;
    {
        SCOPED_TRACE("a run of 3 to the output menu");
        ASSERT_NO_FATAL_FAILURE(run_to_output_menu(3));
        output_menu = tmux->screen();
    }
    {
        SCOPED_TRACE("the first state's graphs");
        tmux->keys("Down Enter");  // View output as graphs
        ASSERT_TRUE(tmux->wait_for_text(kGraphMenu)) << tmux->screen();
        ASSERT_NO_FATAL_FAILURE(show_first_state_graphs());
    }
    {
        SCOPED_TRACE("Esc twice: the output menu as it was");
        tmux->keys("Escape");
        ASSERT_TRUE(tmux->wait_for_text(kGraphMenu)) << tmux->screen();
        tmux->keys("Escape");
        ASSERT_TRUE(TmuxSession::wait_until([&] { return tmux->screen() == output_menu; }))
            << tmux->screen();
    }
    {
        SCOPED_TRACE("the unsaved output left and the program with it");
        ASSERT_NO_FATAL_FAILURE(leave_unsaved_output());
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
}

TEST_F(GraphViewerTerminal, AGraphStaysUpThroughAResizeUntilItsKey) {
    ASSERT_NO_FATAL_FAILURE(run_to_output_menu(3));
    tmux->keys("Down Enter");  // View output as graphs
    ASSERT_TRUE(tmux->wait_for_text(kGraphMenu)) << tmux->screen();
    tmux->keys("Enter");  // Patient numbers graphs
    ASSERT_TRUE(tmux->wait_for_text(kStateMenu)) << tmux->screen();
    tmux->keys("Enter");  // State HIV+
    ASSERT_TRUE(tmux->wait_for_text("Maximum")) << tmux->screen();
    const auto graph_shown = [&] {
        const std::string screen = tmux->screen();
        return screen.find("Maximum") != std::string::npos && has_braille(screen) &&
               screen.find(kStateMenu) == std::string::npos;
    };
    tmux->resize(100, 30);
    // The program sees the new size at its next poll of the keyboard, a tenth of a second
    // at most; the menu behind the graph must not come up then.
    EXPECT_FALSE(TmuxSession::wait_until(
        [&] { return tmux->screen().find(kStateMenu) != std::string::npos; }, 1500))
        << tmux->screen();
    EXPECT_TRUE(graph_shown()) << tmux->screen();
    tmux->resize(60, 20);
    ASSERT_TRUE(tmux->wait_for_text("Please enlarge this terminal")) << tmux->screen();
    tmux->resize(80, 25);
    ASSERT_TRUE(TmuxSession::wait_until(graph_shown)) << tmux->screen();
    EXPECT_EQ(tmux->text(6, 25, 25), "Press any key to continue");
    tmux->keys("Space");  // the key of the first graph brings the second
    ASSERT_TRUE(tmux->wait_for_text("Mean plus one standard deviation")) << tmux->screen();
    tmux->keys("Space");
    ASSERT_TRUE(tmux->wait_for_text(kStateMenu)) << tmux->screen();
    tmux->keys("Escape");
    ASSERT_TRUE(tmux->wait_for_text(kGraphMenu)) << tmux->screen();
    tmux->keys("Escape");
    ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
    ASSERT_NO_FATAL_FAILURE(leave_unsaved_output());
    ASSERT_NO_FATAL_FAILURE(quit_from_main());
}

TEST_F(GraphViewerTerminal, GraphsOfASavedOutputFromViewOutput) {
    formats::OutputSeriesRecord record;
    record.interval_weeks = 4;
    record.last_update_time = 156;
    for (int k = 1; k <= 39; ++k) {
        record.mean[k] = static_cast<float>(k);
        record.maximum[k] = static_cast<float>(k + 3);
        record.minimum[k] = static_cast<float>(k / 2);
        record.std_dev[k] = 1;
    }
    formats::save_output_series(folder / "RUN1.PS1",
                                std::vector<formats::OutputSeriesRecord>(3, record));
    formats::save_text_lines(folder / "RUN1.LN1", std::vector<std::string>{"link"});
    {
        SCOPED_TRACE("View Output, Patient States Only, Graph: RUN1.PS1");
        ASSERT_NO_FATAL_FAILURE(open_saved_output_picker("G", "RUN1.PS1"));
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text(kGraphMenu)) << tmux->screen();
    }
    {
        SCOPED_TRACE("the first state's graphs");
        ASSERT_NO_FATAL_FAILURE(show_first_state_graphs());
    }
    {
        SCOPED_TRACE("Esc twice to the menus and out");
        tmux->keys("Escape");
        ASSERT_TRUE(tmux->wait_for_text(kGraphMenu)) << tmux->screen();
        tmux->keys("Escape");
        ASSERT_TRUE(TmuxSession::wait_until(
            [&] { return tmux->screen().find(kGraphMenu) == std::string::npos; }))
            << tmux->screen();
        tmux->keys("M-x");
        EXPECT_EQ(tmux->wait_for_exit(), 0);
    }
}

}  // namespace
}  // namespace shell
