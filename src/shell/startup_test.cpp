/*
 * Runs the whole shell in-process against a scripted console. Keys are queued before run(), which
 * returns once one of them quits, so each script has to end in a key that leaves the program. The
 * console keeps the screen as it stood at each key read, and the tests look back at those pictures
 * afterwards: seen(0) is the screen before the first key took effect, seen(1) the one after it.
 */
#include "shell/startup.h"

#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "shell_test_support.h"
#include "ui/keys.h"

namespace shell {
namespace {

using ui::kAltX;
using ui::kDown;
using ui::kEsc;
using ui::kF10;
using ui::kReturn;
using ui::TextColour;

const TextColour kHot{ui::kRed, ui::kLightGray};
const TextColour kActive{ui::kBlack, ui::kLightGray};
const TextColour kInactive{ui::kDarkGray, ui::kLightGray};
const TextColour kBar{ui::kWhite, ui::kBlack};

class Startup : public ::testing::Test, public ShellFixture {
  protected:
    // The commands are left at their defaults, so these tests keep to choosing models, moving in
    // the menus and quitting.
    int run() { return run_shell(context(), Commands{}); }
    const ui::Screen& seen(std::size_t read) const { return console.seen_at_read(read); }
};

TEST_F(Startup, DeletesTheTemporaryFilesOfAnEarlierUseAndNothingElse) {
    // Shaped like the temporary file of a save, with this process's own number in it; start-up is
    // expected to delete it all the same.
    const std::string killed_save = ".OLD.PS2.save." + std::to_string(::getpid()) + ".Ab3dE9";
    for (const std::string name :
         {"TEMP.PAT", "hists.tmp", "TEMP.LNK", "TEMP.HIS", "KEEP.AD1", killed_save.c_str()}) {
        std::ofstream(folder / name) << "x";
    }
    console.key(kAltX);
    EXPECT_EQ(run(), 0);
    // TEMP.HIS stays because it is not among the names start-up deletes, however much it looks
    // like one of them.
    EXPECT_EQ(files.list("*.*"), (std::vector<std::string>{"KEEP.AD1", "TEMP.HIS"}));

    console.key(kAltX);  // and with none left, start-up is as quiet
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(files.list("*.*").size(), 2u);
}

TEST_F(Startup, ShowsTheTitleScreenWithMainOpenOnSelectModelAndHidesTheCursor) {
    console.key(kAltX);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(seen(0).text(20, 15, 41), "A I D S   S I M U L A T I O N   M O D E L");
    EXPECT_EQ(seen(0).text(2, 2, 17), " Select Model    ");
    EXPECT_EQ(seen(0).cell(3, 2).colour, kBar);
    // \xBA is the double vertical bar of code page 437, so the frame's right side is in column 79.
    EXPECT_EQ(seen(0).text(78, 2, 2), " \xBA");
    EXPECT_EQ(seen(0).cursor_shape(), ui::CursorShape::hidden);
    EXPECT_EQ(state.shell.selected_model, formats::ModelKind::none);
    EXPECT_TRUE(state.shell.output_is_costing);
    EXPECT_EQ(screen.cursor_shape(), ui::CursorShape::underline);  // given back at the end
}

TEST_F(Startup, AtFirstOnlySelectModelAndQuitCanBePicked) {
    // The letters belong to inactive items. Had one of them opened something, the final Return
    // would not have reached Quit.
    console.keys({kDown, 'd', 'r', 'v', 'c'});  // Down goes straight to Quit
    console.keys({kReturn});
    EXPECT_EQ(run(), 0);
    const ui::Screen& menu = seen(0);
    struct Row {
        int row;
        std::string text;
    };
    const Row rows[] = {{2, " Select Model    "}, {3, " Data Files      "},
                        {4, " Run             "}, {5, " View Output     "},
                        {6, " Create Costings "}, {7, " Quit      Alt-X "}};
    for (const auto& r : rows) {
        EXPECT_EQ(menu.text(2, r.row, 17), r.text);
    }
    // The 19 cells are a corner, 6 bars, the title, 7 bars and a corner. From column 1 this puts
    // the M in column 8, the hot letter checked next.
    EXPECT_EQ(menu.text(1, 1, 19),
              "\xC9" + std::string(6, '\xCD') + "MAIN" + std::string(7, '\xCD') + "\xBB");
    EXPECT_EQ(menu.cell(8, 1).colour, kHot);
    EXPECT_EQ(menu.cell(3, 2).colour, kBar);  // highlight on "Select Model"
    EXPECT_EQ(menu.cell(18, 2).colour, kBar);
    for (int row = 3; row <= 6; ++row) {
        // Column 3 holds the item's first letter. It is gray like the rest, since a hot letter is
        // coloured only when its item can be picked.
        EXPECT_EQ(menu.cell(3, row).colour, kInactive) << row;
        EXPECT_EQ(menu.cell(6, row).colour, kInactive) << row;
    }
    EXPECT_EQ(menu.cell(3, 7).colour, kHot);  // Q
    EXPECT_EQ(menu.cell(4, 7).colour, kActive);
    EXPECT_EQ(seen(1).cell(3, 7).colour, kBar);  // Down skipped the four
    EXPECT_EQ(console.keys_left(), 0u);          // the letters of inactive items did nothing
}

TEST_F(Startup, ChoosingAModelWritesItsMessageActivatesTheItemsAndClosesModels) {
    // The reads count through all three calls: seen(1) has "Models" open, seen(3) follows the
    // choice of model 2, seen(5) the choice of model 1, and seen(6) the Esc.
    console.keys({kReturn, kDown, kReturn});  // "2: WHO "
    console.keys({kReturn, 's'});                   // "1: Simple " by its hot letter
    console.keys({kEsc, kAltX});
    EXPECT_EQ(run(), 0);

    const ui::Screen& models = seen(1);
    EXPECT_EQ(models.text(20, 2, 19),
              "\xC9" + std::string(5, '\xCD') + "Models" + std::string(6, '\xCD') + "\xBB");
    EXPECT_EQ(models.text(21, 3, 17), " 1: Simple       ");
    EXPECT_EQ(models.cell(25, 4).colour, kHot);  // W of "2: WHO "

    const ui::Screen& chosen = seen(3);
    EXPECT_EQ(chosen.text(20, 21, 41), "Model 2 selected: (WHO staging model)    ");
    EXPECT_EQ(chosen.cell(20, 21).colour, (TextColour{ui::kWhite, ui::kMagenta}));
    EXPECT_EQ(chosen.text(20, 2, 19), std::string(19, ' '));  // "Models" has closed
    EXPECT_EQ(chosen.cell(30, 4).colour, (TextColour{ui::kLightCyan, ui::kBlue}));
    EXPECT_EQ(chosen.cell(3, 2).colour, kBar);  // back on "Select Model"
    const char* letters = "DRVC";
    for (int row = 3; row <= 6; ++row) {
        // Row 3 gives letters[0], D, and row 6 gives letters[3], C.
        EXPECT_EQ(chosen.text(3, row, 1), std::string(1, letters[row - 3]));
        EXPECT_EQ(chosen.cell(3, row).colour, kHot) << row;
        EXPECT_EQ(chosen.cell(4, row).colour, kActive) << row;
    }

    const ui::Screen& again = seen(5);
    EXPECT_EQ(again.text(20, 21, 42), "Model 1 selected: (simple 2-state model)  ");
    // The message field runs from column 20 for 42 cells, to column 61; the border in column 62
    // must survive the writing.
    EXPECT_EQ(again.text(62, 21, 1), "\xBA");
    EXPECT_EQ(again.text(2, 3, 17), chosen.text(2, 3, 17));
    EXPECT_EQ(seen(6).dump(), again.dump());  // Esc in "MAIN" did nothing
    EXPECT_EQ(state.shell.selected_model, formats::ModelKind::simple);
}

TEST_F(Startup, F10LeavesMainOpenAndAltFOpensModelsFromIt) {
    console.keys({kF10, ui::kAltF, kEsc, kAltX});
    EXPECT_EQ(run(), 0);
    // Comparing whole dumps shows that F10 changed nothing anywhere on the screen.
    EXPECT_EQ(seen(1).dump(), seen(0).dump());
    EXPECT_EQ(seen(2).text(21, 3, 17), " 1: Simple       ");
    EXPECT_EQ(seen(3).text(20, 2, 19), std::string(19, ' '));  // Esc closed "Models" only
    EXPECT_EQ(seen(3).text(2, 2, 17), " Select Model    ");
}

TEST_F(Startup, QuitFromTheMenuEndsWithExitCodeZero) {
    // The hot letter alone is enough; no Return follows it.
    console.keys({'q'});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(console.keys_left(), 0u);
}

}  // namespace
}  // namespace shell
