/*
 * Tests the picker at two levels. Some tests run pick_file on a scratch folder with scripted keys,
 * and so cover the listing, the result codes and the restored screen. The others feed inputs
 * straight to a FilePicker built from a list of names, and check the highlight, the scrolling and
 * the border arrows without a folder or console.
 */
#include "ui/file_picker.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_folder.h"
#include "ui/scripted_console.h"

namespace ui {
namespace {

class FilePickerTest : public ::testing::Test {
  protected:
    // The dots make the restored area visible: on a blank screen, an area merely cleared after the
    // list would pass for a restored one.
    FilePickerTest() : files(folder), console(screen) { screen.fill(kWholeScreen, '.'); }

    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // pick lists the folder.
    void touch(const std::string& name) { std::ofstream(folder / name) << "x"; }

    PickedFile pick(const std::string& mask) {
        return pick_file(screen, console, files, FilePickerOptions{.mask = mask});
    }

    // The order of the members matters, as they are initialised in it: folder refers to scratch,
    // files is built from folder and console from screen.
    testsupport::TestFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    FileSystem files;
    Screen screen;
    ScriptedConsole console;
};

TEST_F(FilePickerTest, ReturnsTheThreeResultCodes) {
    touch("RUN1.RDT");
    touch("run2.rdt");
    touch("OTHER.AD1");
    struct Case {
        const char* mask;
        std::vector<int> keys;
        PickedFile result;
    };
    const Case cases[] = {
        {"*.rdt", {kReturn}, {"RUN1.RDT", kPickChosen}},
        {"*.RDT", {kDown, kReturn}, {"run2.rdt", kPickChosen}},
        {"*.rdt", {kDown, kEsc}, {"", kPickEscaped}},
        {"*.AD2", {}, {"", kPickNoFile}},
    };
    for (const Case& c : cases) {
        for (int key : c.keys) {
            console.key(key);
        }
        EXPECT_EQ(pick(c.mask), c.result) << c.mask;
        // A key left over would be read by the next case. The last case queues none, since an
        // empty list returns without reading.
        EXPECT_EQ(console.keys_left(), 0u) << c.mask;
    }
}

TEST_F(FilePickerTest, ListsCaseInsensitivelyInAFramedBoxAndRestoresTheScreen) {
    touch("beta.ad1");
    touch("ALPHA.AD1");
    touch("Gamma.Ad1");
    const Screen before = screen;
    console.key(kEsc);
    pick("*.AD1");
    // The box as it waited for the key: centred, the mask in the top border.
    const Screen& shown = console.shown();
    // A second picker with the same names and mask works out where the box stood.
    FilePicker picker({"ALPHA.AD1", "beta.ad1", "Gamma.Ad1"}, FilePickerOptions{.mask = "*.AD1"});
    const Rect box = picker.rect();
    EXPECT_EQ(box, (Rect{32, 5, 49, 9}));
    EXPECT_EQ(shown.text(37, 5, 7), " *.AD1 ");
    EXPECT_EQ(shown.text(34, 6, 9), "ALPHA.AD1");
    EXPECT_EQ(shown.text(34, 7, 8), "beta.ad1");
    EXPECT_EQ(shown.text(34, 8, 9), "Gamma.Ad1");
    EXPECT_EQ(shown.cell(34, 6).colour, (TextColour{kWhite, kBlack}));
    EXPECT_EQ(shown.cell(34, 7).colour, (TextColour{kBlack, kCyan}));
    EXPECT_EQ(screen.cells(), before.cells());
}

TEST_F(FilePickerTest, ScrollsWhenTheListIsLong) {
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) {
        names.push_back(fmt::format("PAT{:02}.PT1", i));
    }
    FilePickerOptions options{.mask = "*.PT1"};
    options.visible = 5;
    FilePicker picker(names, options);
    Screen view;
    const Rect inside = picker.rect().inside();
    struct Step {
        int key;
        int highlighted;
        int first_shown;
    };
    // With 5 rows, PgDn from index 5 goes to 10 and the first index becomes 10 - 5 + 1 = 6. PgUp
    // from 18 goes to 13, which lies above the first index 15, so 13 becomes the top row. Down at
    // the end and Up at the start change nothing.
    const Step steps[] = {
        {kDown, 1, 0},  {kDown, 2, 0},  {kDown, 3, 0},   {kDown, 4, 0}, {kDown, 5, 1},
        {kPgDn, 10, 6}, {kEnd, 19, 15}, {kDown, 19, 15}, {kUp, 18, 15}, {kPgUp, 13, 13},
        {kHome, 0, 0},  {kUp, 0, 0},    {'P', 1, 0},
    };
    for (const Step& s : steps) {
        picker.handle({s.key});
        EXPECT_EQ(picker.highlighted(), s.highlighted) << s.key;
        EXPECT_EQ(picker.first_shown(), s.first_shown) << s.key;
    }
    picker.handle({kEnd});
    picker.draw(view);
    EXPECT_EQ(view.text(inside.left + 1, inside.top, 9), names[15]);
    EXPECT_EQ(view.text(inside.left + 1, inside.bottom, 9), names[19]);
    EXPECT_EQ(view.text(picker.rect().right, inside.top, 1), "\x18");  // more above
    EXPECT_EQ(view.text(picker.rect().right, inside.bottom, 1), "\xBA");
    // The same view is drawn on again, which shows that the arrow of the previous drawing is
    // replaced by the border.
    picker.handle({kHome});
    picker.draw(view);
    EXPECT_EQ(view.text(picker.rect().right, inside.top, 1), "\xBA");
    EXPECT_EQ(view.text(picker.rect().right, inside.bottom, 1), "\x19");  // more below
}

TEST_F(FilePickerTest, LetterJumpsAndClicksPick) {
    FilePicker picker({"ALPHA.AD1", "beta.ad1", "BRAVO.AD1", "delta.ad1"},
                      FilePickerOptions{.mask = "*.AD1"});
    picker.handle({'b'});
    EXPECT_EQ(picker.highlighted(), 1);
    picker.handle({'B'});
    EXPECT_EQ(picker.highlighted(), 2);
    // From index 2 the search passes delta.ad1 and ALPHA.AD1 and wraps round to beta.ad1 at index
    // 1.
    picker.handle({'b'});
    EXPECT_EQ(picker.highlighted(), 1);
    const Rect inside = picker.rect().inside();
    // The fourth row holds index 3, as nothing has scrolled, and one click both highlights and
    // picks.
    picker.handle({kMouseLeft, inside.left + 2, inside.top + 3});
    EXPECT_EQ(picker.result(), (PickedFile{"delta.ad1", kPickChosen}));
}

}  // namespace
}  // namespace ui
