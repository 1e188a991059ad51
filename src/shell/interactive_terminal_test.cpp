// The real program on a real terminal (tmux): what the scripted tests cannot show.

#include <signal.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "terminal_journeys.h"

namespace shell {
namespace {

using testsupport::CellColours;
using testsupport::TmuxSession;

using testsupport::forget_last_exit;

constexpr const char* kTitle = testsupport::kProgramTitle;

/// The keys that leave the program at once, and the exit code each ends it with.
struct LeavingKey {
    const char* keys;
    int exit_code;
};
constexpr LeavingKey kLeavingKeys[] = {{"M-x", 0}, {"C-c", 128 + SIGINT}};

class InteractiveTerminal
    : public testsupport::BasicTerminalTest<::testing::TestWithParam<const char*>> {
  protected:
    /// A session of its own on the terminal type of the parameter.
    std::unique_ptr<TmuxSession> start(int cols = 80, int rows = 25,
                                       const std::string& locale = "C.UTF-8") {
        return std::make_unique<TmuxSession>(AIDSSIM_BINARY, folder / "",
                                             TmuxSession::Options{GetParam(), cols, rows, locale});
    }

    /// The program has ended with `code`, left the terminal in the modes it found and
    /// given back the screen that was there before it.
    static void expect_ended_cleanly(const TmuxSession& tmux, int code) {
        expect_modes_restored(tmux, code);
        EXPECT_TRUE(TmuxSession::wait_until([&] {
            return tmux.screen().find("MAIN") == std::string::npos;
        })) << tmux.screen();
        EXPECT_EQ(tmux.screen().find(kTitle), std::string::npos) << "the screen came back";
    }

    static void expect_modes_restored(const TmuxSession& tmux, int code) {
        EXPECT_EQ(tmux.wait_for_exit(), code) << tmux.screen();
        EXPECT_EQ(tmux.file("stty.after"), tmux.file("stty.before"));
    }
};

TEST_P(InteractiveTerminal, ShowsTheTitleScreenWithMainOpenPicksAModelAndQuitsWithAltX) {
    auto tmux = start();
    SCOPED_TRACE("the title screen");
    ASSERT_TRUE(tmux->wait_for_text(kTitle)) << tmux->screen();
    EXPECT_EQ(tmux->text(20, 15, 41), kTitle);
    EXPECT_EQ(tmux->text(78, 1, 2), "\u2550\u2557");
    EXPECT_EQ(tmux->text(20, 16, 41), [] {
        std::string line;
        for (int i = 0; i < 41; ++i) {
            line += "\u2248";
        }
        return line;
    }());
    EXPECT_EQ(tmux->text(70, 25, 10), "\u2191,\u2193-select");
    // The title window is white on red, the frame light cyan on blue (terminal numbers).
    EXPECT_EQ(tmux->colours(20, 15), (CellColours{15, 1}));
    EXPECT_EQ(tmux->colours(79, 1), (CellColours{14, 4}));
    EXPECT_EQ(tmux->colours(2, 25), (CellColours{1, 7}));
    EXPECT_EQ(tmux->colours(23, 21), (CellColours{15, 5}));

    // "MAIN" is open from the start, so Enter picks "Select Model" at once.
    EXPECT_EQ(tmux->text(1, 1, 19),
              "\u2554\u2550\u2550\u2550\u2550\u2550\u2550MAIN\u2550\u2550\u2550"
              "\u2550\u2550\u2550\u2550\u2557");
    EXPECT_EQ(tmux->text(2, 2, 17), " Select Model    ");
    EXPECT_EQ(tmux->colours(3, 2), (CellColours{15, 0}));  // the highlight bar
    EXPECT_EQ(tmux->colours(4, 3), (CellColours{8, 7}));   // inactive: dark gray

    {
        SCOPED_TRACE("Enter, Down, Enter: the WHO model");
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Models")) << tmux->screen();
        tmux->keys("Down");
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Model 2 selected")) << tmux->screen();
        EXPECT_EQ(tmux->text(20, 21, 37), "Model 2 selected: (WHO staging model)");
    }
    {
        SCOPED_TRACE("out with Alt-X");
        tmux->keys("M-x");
        expect_ended_cleanly(*tmux, 0);
    }
}

TEST_P(InteractiveTerminal, AltFOpensTheModelsAndTheMousePicksItems) {
    auto tmux = start();
    ASSERT_TRUE(tmux->wait_for_text(kTitle));
    tmux->keys("M-f");
    ASSERT_TRUE(tmux->wait_for_text("1: Simple")) << tmux->screen();
    tmux->raw("\x1b[<0;24;5M\x1b[<0;24;5m");  // a left click on "3: CDC "
    ASSERT_TRUE(tmux->wait_for_text("Model 3 selected")) << tmux->screen();
    EXPECT_EQ(tmux->screen().find("1: Simple"), std::string::npos) << "Models has closed";
    tmux->raw("\x1b[<0;5;7M\x1b[<0;5;7m");  // "Quit      Alt-X"
    expect_ended_cleanly(*tmux, 0);
}

TEST_P(InteractiveTerminal, ASmallTerminalAsksToBeEnlargedThenCarriesOn) {
    auto tmux = start(60, 20);
    ASSERT_TRUE(tmux->wait_for_text("Please enlarge this terminal")) << tmux->screen();
    EXPECT_NE(tmux->screen().find("(now 60 x 20)"), std::string::npos) << tmux->screen();
    tmux->resize(80, 25);
    ASSERT_TRUE(tmux->wait_for_text(kTitle)) << tmux->screen();
    EXPECT_EQ(tmux->text(20, 15, 41), kTitle);
    tmux->keys("M-x");
    // Not the screen: a window that grew pulls lines of its history back into view.
    expect_modes_restored(*tmux, 0);
}

TEST_P(InteractiveTerminal, AtEightyByTwentyFourAltXOrCtrlCLeavesFromTheEnlargeRequest) {
    for (const LeavingKey& c : kLeavingKeys) {
        SCOPED_TRACE(c.keys);
        forget_last_exit(folder / "");
        auto tmux = start(80, 24);
        ASSERT_TRUE(tmux->wait_for_text("or press Alt-X to quit.")) << tmux->screen();
        EXPECT_NE(tmux->screen().find("The screen needs 80 x 25 cells (now 80 x 24)."),
                  std::string::npos)
            << tmux->screen();
        EXPECT_NE(tmux->screen().find("Please enlarge this terminal"), std::string::npos);
        // Keys meant for the hidden menu do nothing.
        tmux->keys("Enter");
        tmux->keys(c.keys);
        expect_modes_restored(*tmux, c.exit_code);
    }
}

TEST_P(InteractiveTerminal, WithoutUtf8TheLinesComeFromTheTerminalsLineDrawingSet) {
    auto tmux = start(80, 25, "C");
    ASSERT_TRUE(tmux->wait_for_text(kTitle)) << tmux->screen();
    // The line-drawing set has single lines only. tmux keeps such a cell as the set's letter
    // or turns it into Unicode, depending on how the terminal type selects the set.
    EXPECT_THAT(tmux->text(78, 1, 2), ::testing::AnyOf("qk", "\u2500\u2510"));
    EXPECT_THAT(tmux->text(79, 24, 1), ::testing::AnyOf("j", "\u2518"));
    EXPECT_EQ(tmux->text(20, 16, 41), std::string(41, '~'));
    EXPECT_EQ(tmux->text(70, 25, 3), "^,v");
    tmux->keys("M-x");
    expect_ended_cleanly(*tmux, 0);
}

TEST_P(InteractiveTerminal, CtrlCAndSigtermLeaveTheTerminalUsable) {
    struct Case {
        const char* what;
        int signal_number;  // 0: Ctrl-C typed
    };
    for (const Case c : {Case{"Ctrl-C", 0}, Case{"SIGTERM", SIGTERM}}) {
        SCOPED_TRACE(c.what);
        forget_last_exit(folder / "");
        auto tmux = start();
        ASSERT_TRUE(tmux->wait_for_text(kTitle));
        tmux->keys("F10");
        ASSERT_TRUE(tmux->wait_for_text("MAIN"));
        const int exit_code = testsupport::interrupt(*tmux, c.signal_number);
        expect_ended_cleanly(*tmux, exit_code);
    }
}

// The Linux console has no alternate screen to give back, so the program clears it.
using LinuxConsoleTerminal = testsupport::TerminalTest;

TEST_F(LinuxConsoleTerminal, TheScreenIsClearedAtExit) {
    for (const LeavingKey& c : kLeavingKeys) {
        SCOPED_TRACE(c.keys);
        forget_last_exit(folder / "");
        ASSERT_NO_FATAL_FAILURE(start({.term = "linux"}));
        ASSERT_TRUE(tmux->wait_for_text("Select Model")) << tmux->screen();
        tmux->keys(c.keys);
        EXPECT_EQ(tmux->wait_for_exit(), c.exit_code);
        EXPECT_EQ(tmux->file("stty.after"), tmux->file("stty.before"));
        EXPECT_TRUE(TmuxSession::wait_until([&] {
            return tmux->screen().find_first_not_of(" \n") == std::string::npos;
        })) << tmux->screen();
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, InteractiveTerminal,
                         ::testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace shell
