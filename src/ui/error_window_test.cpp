#include "ui/error_window.h"

#include <string>

#include <gtest/gtest.h>

#include "ui/scripted_console.h"
#include "ui/speaker.h"

namespace ui {
namespace {

// The window is as wide as its longest line: 74 characters give the widest frame, from
// column 2 to column 79, with the text from column 4.
constexpr int kTextCol = 4;

std::string row_text(const Screen& screen, int row, int length) {
    return screen.text(kTextCol, row, length);
}

TEST(FileErrorWindow, ALongReasonOrPathGoesOnUnderItsLabelInsteadOfBeingCut) {
    const std::string reason =
        "a run of 50 years by 13-week intervals: the run length must be 0 to 40 years";
    const std::string path = "/home/planner/studies/" + std::string(70, 'x') + "/RUN1.LN1";
    const formats::FileError error(path, "read", reason);

    const std::vector<std::string> lines = file_error_lines(error);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "File:      " + path.substr(0, 63));
    EXPECT_EQ(lines[3], std::string(11, ' ') + path.substr(63));
    EXPECT_EQ(lines[4], "Operation: read");
    // Broken at the last blank that fits, the blank itself not carried over.
    EXPECT_EQ(lines[5],
              "Reason:    a run of 50 years by 13-week intervals: the run length must be");
    EXPECT_EQ(lines[6], "           0 to 40 years");
    EXPECT_EQ(lines[8], "Press any key to return to the menu");

    Screen screen;
    ScriptedConsole console(screen, {' '});
    RecordingSpeaker speaker;
    show_file_error(screen, console, speaker, error);
    const Screen& shown = console.seen_at_read(0);
    // 9 lines and the frame: rows 8 to 18, the text from row 9.
    EXPECT_EQ(shown.text(2, 8, 1), "\xC9");
    EXPECT_EQ(shown.text(79, 18, 1), "\xBC");
    EXPECT_EQ(row_text(shown, 9, 27), "*** F I L E   E R R O R ***");
    EXPECT_EQ(row_text(shown, 12, 74), lines[3] + std::string(74 - lines[3].size(), ' '));
    EXPECT_EQ(row_text(shown, 14, 74), lines[5] + " ");
    EXPECT_EQ(row_text(shown, 15, 24), "           0 to 40 years");
    EXPECT_EQ(row_text(shown, 17, 35), "Press any key to return to the menu");
    EXPECT_EQ(shown.cell(kTextCol, 15).colour, (TextColour{kWhite, kRed}));
    EXPECT_EQ(console.keys_left(), 0u);
}

TEST(FileErrorWindow, AShortErrorKeepsItsOneLineEach) {
    const formats::FileError error("RUN1.PS1", "open", "the file does not exist");
    EXPECT_EQ(file_error_lines(error),
              (std::vector<std::string>{"*** F I L E   E R R O R ***", "", "File:      RUN1.PS1",
                                        "Operation: open", "Reason:    the file does not exist", "",
                                        "Press any key to return to the menu"}));
}

}  // namespace
}  // namespace ui
