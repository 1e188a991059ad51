/*
 * Draws the main screen on a fresh screen object and compares chosen runs of cells with a table of
 * expected text and colour. The runs sit at corners, edges and the starts of texts, so a piece
 * that moves by one column or row fails the comparison.
 */
#include "shell/main_screen.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using ui::TextColour;

// A run of cells on one row. Columns and rows count from 1, and one colour holds for the whole
// run.
struct Expected {
    int col, row;
    std::string text;
    TextColour colour;
};

TEST(MainScreen, DrawsFrameLegendTitleAndPromptBoxToTheCell) {
    ui::Screen screen;
    draw_main_screen(screen);
    const TextColour frame{ui::kLightCyan, ui::kBlue};
    const TextColour key{ui::kRed, ui::kLightGray};
    const TextColour meaning{ui::kBlack, ui::kLightGray};
    const TextColour title{ui::kWhite, ui::kRed};
    const TextColour box{ui::kWhite, ui::kMagenta};
    // Blanks beside a text are part of the check: the space at column 1 before the corner proves
    // that the frame starts at column 2.
    const Expected cases[] = {
        {1, 1, " \xC9\xCD", frame},
        {78, 1, "\xCD\xBB ", frame},
        {2, 12, "\xBA", frame},
        {79, 12, "\xBA", frame},
        {1, 24, " \xC8\xCD", frame},
        {79, 24, "\xBC ", frame},
        {1, 25, " ", meaning},
        {2, 25, "F1", key},
        {4, 25, "-Help", meaning},
        {12, 25, "F10", key},
        {15, 25, "-Main Menu", meaning},
        {28, 25, "Alt-X", key},
        {33, 25, "-Quit main menu", meaning},
        {51, 25, "Esc", key},
        {54, 25, "-quit submenu", meaning},
        {70, 25, "\x18,\x19", key},
        {73, 25, "-select", meaning},
        {80, 25, " ", meaning},
        {14, 13, "\xC9\xCD", title},
        {66, 18, "\xBC", title},
        {19, 15, " A I D S   S I M U L A T I O N   M O D E L ", title},
        {19, 16, " " + std::string(41, '\xF7') + " ", title},
        {18, 20, "\xC9\xCD", box},
        {62, 22, "\xBC", box},
        {22, 21, "  First select model from Main Menu ", box},
        {3, 5, "  ", frame},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen.text(c.col, c.row, static_cast<int>(c.text.size())), c.text)
            << "col " << c.col << " row " << c.row;
        // Colour is held per cell, so it is compared cell by cell, blanks included.
        for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
            EXPECT_EQ(screen.cell(c.col + i, c.row).colour, c.colour)
                << "col " << c.col + i << " row " << c.row;
        }
    }
}

}  // namespace
}  // namespace shell
