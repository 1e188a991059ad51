/*
 * Plays a script of key presses through the whole editor, then looks at three things: the screens
 * recorded at key reads, the files in `folder` and the final `state`. The keys are queued before
 * the editor starts, so their order must match its questions exactly: file choice, group names,
 * data screens for a new file, category loop, save. A `keys_left()` of 0 shows that the editor
 * asked for as much as the script supplied. Saved files are judged by loading them again, so the
 * tests cover saving and loading together.
 */
#include "naturalhistory/screens/natural_history_editor.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "formats/file_error.h"
#include "formats/natural_history_file.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace naturalhistory {
namespace {

using formats::ModelKind;
constexpr int kAnyKey = ' ';

class NaturalHistoryEditorTest : public ::testing::Test, public testsupport::EditorFixture {
  protected:
    // The editor holds references to the fixture's members, so `state` shows the outcome after the
    // call, and also after one that throws.
    void run(ModelKind model) {
        NaturalHistoryEditor editor{screen, console, speaker, files, state, model};
        edit_natural_history(editor);
    }

    /// How many of the screens seen at key reads show `text` on `row`.
    int times_seen_on_row(const std::string& text, int row) const {
        return console.times_seen_on_row(text, row);
    }
    /// The first screen seen at a key read with `text` on `row`.
    const ui::Screen* first_seen_on_row(const std::string& text, int row) const {
        return console.first_seen_on_row(text, row);
    }

    // Return moves to the next name and F10 accepts the screen from the last one, so the seven
    // names fill four patient groups and then three age groups in a single pass.
    void type_group_names() {
        for (const char* name : {"Men", "Women", "Children", "Others", "Young", "Middle"}) {
            console.type(name).key(ui::kReturn);
        }
        console.type("Old").key(ui::kF10);
    }

    /// A Simple file on disk whose every block holds the same complete data.
    formats::NaturalHistory simple_file_on_disk(const std::string& name) {
        formats::NaturalHistory history;
        formats::SimpleModelData data;
        data.durations[1] = {60, 120, 90};
        data.durations[2] = {60, 120, 90};
        // The parameters are plain markers, not fits of the durations above: a category still
        // holding 1 in `gamma_params[1]` was not estimated again, while one changed to 60, 24, 10
        // shows 3.36.
        for (int k = 1; k <= 4; ++k) {
            data.gamma_params[static_cast<std::size_t>(k)] = k;
            data.weibull_params[static_cast<std::size_t>(k)] = k;
        }
        for (auto& group : history.data) {
            for (auto& block : group) {
                block.model_data = data;
            }
        }
        // The lists are read with indices from 1, so `patient_group_names[3]` is "Children".
        history.patient_group_names = {{"Men", "Women", "Children", "Others"}};
        history.age_group_names = {{"Young", "Middle", "Old"}};
        formats::copy_group_names_into_blocks(history);
        formats::save_natural_history(folder / name, history);
        return history;
    }

    // Public to the tests and new for each of them; the editor changes it in place, so a test that
    // runs the editor twice carries the first run's group choice into the second.
    NaturalHistoryEditorState state;
};

TEST_F(NaturalHistoryEditorTest, ANewSimpleFileAsksForOneCategoryAndCopiesItToAllTwelve) {
    // No file yet: the name at once; an empty one is refused and asked again.
    console.key(ui::kReturn).key(kAnyKey).type("FIRST").key(ui::kReturn);
    type_group_names();
    console.key(kAnyKey);  // the new-file help
    // The Simple durations screen, the question declined each time a field is left.
    console.type("60").key(ui::kReturn).type("24").key(ui::kReturn).type("10").key(ui::kReturn);
    // The first N comes only after the third field, when 60, 24, 10 has no 0 left. The next two
    // fields bring the question back because transition 1 is still changed and not remembered. F10
    // after 90 asks nothing: both transitions are estimated on the way out, with two windows each,
    // hence four keys.
    console.key('N').type("60").key(ui::kReturn).key('N').type("120").key(ui::kReturn).key('N');
    console.type("90").key(ui::kF10).keys({kAnyKey, kAnyKey, kAnyKey, kAnyKey});
    // The category loop: the offered 4 and 3 kept, the menu left, no other category.
    console.keys({ui::kReturn, ui::kReturn}).key('2').key('n');
    run(ModelKind::simple);
    // A key left over would mean that a question or window expected by the script never appeared.
    EXPECT_EQ(console.keys_left(), 0u);

    {
        SCOPED_TRACE("the file name prompt");
        const std::string prompt =
            "New Natural History Data File name (do not give extension .AD1):- ";
        const ui::Screen* asked = first_seen_on_row(prompt, 3);
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->text(4, 3, static_cast<int>(prompt.size())), prompt);
        EXPECT_EQ(asked->cell(4, 3).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
        // Columns 2 and 78 in rows 1 and 25 are opposite corners of the page frame, so this shows
        // that the frame was drawn around the prompt.
        EXPECT_EQ(asked->text(2, 1, 1), "\xC9");
        EXPECT_EQ(asked->text(78, 25, 1), "\xBC");
    }

    {
        SCOPED_TRACE("the group names screen");
        const ui::Screen* names = first_seen_on_row("PATIENT GROUPS", 4);
        ASSERT_NE(names, nullptr);
        EXPECT_NE(
            names->row_text(2).find(" *** Classification of Patient Groups and Age Groups ***  "),
            std::string::npos);
        EXPECT_EQ(names->text(15, 7, 2), "1.");
        EXPECT_EQ(names->text(25, 19, 2), "3.");
        EXPECT_EQ(names->text(60, 1, 17), " F10 to Continue ");
        EXPECT_NE(names->row_text(23).find(
                      "Press <ret> or arrow keys (\x18\x19) to move between fields "),
                  std::string::npos);
    }

    {
        SCOPED_TRACE("the new-file help");
        const ui::Screen* help =
            first_seen_on_row("   ***    Creating a new Main Data File    ***   ", 4);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(5, 10, 20), "In order to avoid th");
        EXPECT_EQ(help->text(5, 14, 61),
                  "groups. You will then be able to amend this data as you wish.");
        EXPECT_NE(help->row_text(23).find(" Press any key to continue "), std::string::npos);
    }

    {
        SCOPED_TRACE("the category loop and the data menu");
        // The loop offers the last category of the copy.
        const ui::Screen* loop =
            first_seen_on_row("   *** Select the category of patients ***   ", 3);
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(loop->text(10, 6, 28), "1. Patient Group 1 : Men    ");
        // The prompt stands beside the last group: the list starts in row 6 and has four entries,
        // so 6 + 4 - 1 = 9. For the age groups it is 12 + 3 - 1 = 14. The digit after the prompt
        // is the current choice, kept by a bare Return.
        EXPECT_EQ(loop->text(62, 9, 14), "Selection:-  4");
        EXPECT_EQ(times_seen_on_row("Selection:-  3", 14), 1);
        EXPECT_EQ(times_seen_on_row("Select another category?  (Y/N)  ", 8), 1);
        const ui::Screen* menu = first_seen_on_row("*** Simple Model Data Menu ***", 4);
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(menu->row_text(6).find(" Patient group:  Others      Age group:  Old"),
                  std::string::npos);
        EXPECT_EQ(menu->cell(3, 2).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));
    }

    {
        SCOPED_TRACE("the saved file");
        ASSERT_TRUE(std::filesystem::exists(folder / "FIRST.AD1"));
        // Pins the length on disk, which loading the file back would not do by itself: a change
        // made alike to the saving and loading code could still pass the comparisons below.
        EXPECT_EQ(std::filesystem::file_size(folder / "FIRST.AD1"), 6684u);
        const formats::NaturalHistory saved =
            formats::load_natural_history(folder / "FIRST.AD1", ModelKind::simple);
        const formats::SimpleModelData& first = saved.data[1][1].simple();
        EXPECT_EQ(first.durations[1], (formats::TransitionDuration{60, 24, 10}));
        EXPECT_EQ(first.durations[2], (formats::TransitionDuration{60, 120, 90}));
        // The recalculation was declined at every question, so this value can only come from the
        // estimate made when the durations screen closed.
        EXPECT_NEAR(static_cast<double>(first.gamma_params[1]), 3.36, 1e-6);
        for (int g = 1; g <= 4; ++g) {
            for (int a = 1; a <= 3; ++a) {
                // Copying block (1, 1) also copies its group names, so all twelve blocks would be
                // named "Men" and "Young" if the editor did not write the names into the blocks
                // again after the copy. The data must be equal everywhere, the names must differ
                // by position.
                EXPECT_EQ(saved.data[g][a].simple(), first) << g << "," << a;
                EXPECT_EQ(saved.data[g][a].patient_group_name, saved.patient_group_names[g]);
                EXPECT_EQ(saved.data[g][a].age_group_name, saved.age_group_names[a]);
            }
        }
        EXPECT_EQ(saved.patient_group_names[3], "Children");
        EXPECT_EQ(saved.age_group_names[2], "Middle");
        EXPECT_EQ(state.file_name, "FIRST.AD1");
        // Nothing may be lost or rounded differently between memory and disk, or a user who goes
        // on working would see other data than the file holds.
        EXPECT_EQ(state.history, saved);
    }
}

TEST_F(NaturalHistoryEditorTest, AnExistingFileShowsItsNamesFirstAndSavesTheChangedCategory) {
    simple_file_on_disk("OLD.AD1");
    console.key(ui::kReturn);                          // the one file in the picker
    console.type("Males").key(ui::kF10);               // group 1 renamed
    console.type("2").key(ui::kReturn).type("1").key(ui::kReturn);
    console.key('1');                                  // the durations screen
    // Return on the first field keeps 60, so nothing has changed and no question comes. Typing 24
    // makes the transition 60, 24, 90, which is changed and complete, so the question follows and
    // is declined.
    console.key(ui::kReturn).type("24").key(ui::kReturn).key('N');
    // Only transition 1 differs from the file, so leaving with F10 opens two windows, not four.
    console.type("10").key(ui::kF10).keys({kAnyKey, kAnyKey});
    console.key('2').key('y');                         // back, and another category
    // The second round keeps the offered group 2 and age group 1, and Esc leaves the data menu
    // just as its last entry does.
    console.keys({ui::kReturn, ui::kReturn}).key(ui::kEsc).key('N');
    run(ModelKind::simple);
    EXPECT_EQ(console.keys_left(), 0u);

    {
        SCOPED_TRACE("the names before anything else");
        // Starts at a value no read index can have, so a names screen that never appears fails the
        // check below instead of passing as read 0.
        std::size_t names_at = console.reads();
        for (std::size_t i = 0; i < console.reads(); ++i) {
            if (console.seen_at_read(i).row_text(4).find("PATIENT GROUPS") != std::string::npos) {
                names_at = i;
                break;
            }
        }
        EXPECT_EQ(names_at, 1u) << "just after the picker";
        EXPECT_EQ(console.seen_at_read(1).text(20, 7, 3), "Men");
        EXPECT_EQ(console.seen_at_read(1).text(30, 19, 3), "Old");
    }
    {
        SCOPED_TRACE("the durations screen of the chosen category");
        EXPECT_GT(times_seen_on_row(" Patient group:  Women      Age group:  Young ", 3), 0);
    }
    SCOPED_TRACE("the saved file");
    const formats::NaturalHistory saved =
        formats::load_natural_history(folder / "OLD.AD1", ModelKind::simple);
    EXPECT_EQ(saved.data[2][1].simple().durations[1], (formats::TransitionDuration{60, 24, 10}));
    EXPECT_NEAR(static_cast<double>(saved.data[2][1].simple().gamma_params[1]), 3.36, 1e-6);
    EXPECT_EQ(saved.data[1][1].simple().durations[1], (formats::TransitionDuration{60, 120, 90}));
    EXPECT_EQ(saved.data[1][1].simple().gamma_params[1], 1) << "other categories untouched";
    // The renamed group must reach the blocks too, even in a category that was never opened,
    // because each block carries its own copy of the names.
    EXPECT_EQ(saved.data[1][3].patient_group_name, "Males");
    EXPECT_EQ(saved.patient_group_names[1], "Males");
    EXPECT_EQ(state.patient_group, 2);
    EXPECT_EQ(state.age_group, 1);
}

/// A console that puts a folder in the file's place when the last question before the
/// save is asked, and takes it away again when the retry question is (if told to).
class FolderInTheWay : public ui::ScriptedConsole {
  public:
    FolderInTheWay(const ui::Screen& screen, std::filesystem::path file, bool clear_on_retry)
        : ui::ScriptedConsole(screen), file_(std::move(file)), clear_on_retry_(clear_on_retry) {}
    ui::Input read_input() override {
        // Looks at the screen before handing over the key, so the disk has already changed when
        // the editor acts on the answer. Both questions stand in row 8.
        const std::string row = shown().row_text(8);
        if (row.find("Select another category?") != std::string::npos) {
            std::filesystem::remove(file_);
            // The folder inside keeps the obstacle from being empty; `std::filesystem::remove`
            // would fail on it, which is why clearing it takes `remove_all`.
            std::filesystem::create_directories(file_ / "inside");
        } else if (clear_on_retry_ && row.find("Try again?") != std::string::npos) {
            std::filesystem::remove_all(file_);
        }
        return ui::ScriptedConsole::read_input();
    }

  private:
    std::filesystem::path file_;
    // When false the folder stays in place for good, so the script has to answer N to end the
    // retry loop.
    bool clear_on_retry_;
};

TEST_F(NaturalHistoryEditorTest, ASaveTheFolderRefusesCanBeTriedAgain) {
    for (const bool folder_mended : {true, false}) {
        SCOPED_TRACE(folder_mended ? "tried again once the folder takes it" : "given up");
        // The path may hold a saved file or a folder from the round before; either is removed so
        // that both rounds start from the same file.
        std::filesystem::remove_all(folder / "OLD.AD1");
        simple_file_on_disk("OLD.AD1");
        FolderInTheWay blocked(screen, folder / "OLD.AD1", folder_mended);
        blocked.key(ui::kReturn).type("Males").key(ui::kF10);
        blocked.keys({ui::kReturn, ui::kReturn}).key('2').key('N');
        // One key closes the error window, the next answers the retry question.
        blocked.key(kAnyKey).key(folder_mended ? 'Y' : 'N');
        // Built by hand because `run` would pass the fixture's own console, which does not
        // interfere with the file.
        NaturalHistoryEditor editor{screen, blocked, speaker, files, state, ModelKind::simple};
        edit_natural_history(editor);
        EXPECT_EQ(blocked.keys_left(), 0u);

        const std::size_t error_at = blocked.first_read_showing("*** F I L E   E R R O R ***");
        // The error window and the retry question are the last two reads. After Y the second save
        // must therefore succeed without another word, and after N the editor must end without
        // asking more.
        ASSERT_EQ(error_at + 2, blocked.reads()) << "the error, then the question";
        const std::string error_screen = blocked.seen_at_read(error_at).dump();
        EXPECT_NE(error_screen.find("it is a folder, not a file"), std::string::npos);
        EXPECT_NE(error_screen.find("Press any key to continue"), std::string::npos);
        EXPECT_EQ(error_screen.find("PATIENT GROUPS"), std::string::npos)
            << "on the editor's own page, not on a screen left behind";
        const ui::Screen& asked = blocked.seen_at_read(error_at + 1);
        EXPECT_EQ(asked.text(5, 8, 44), "The file was not saved.  Try again?  (Y/N)  ");
        EXPECT_EQ(asked.cell(5, 8).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
        if (folder_mended) {
            const formats::NaturalHistory saved =
                formats::load_natural_history(folder / "OLD.AD1", ModelKind::simple);
            EXPECT_EQ(saved.patient_group_names[1], "Males") << "the edits reached the disk";
        } else {
            // Giving up leaves the path as it was found; the edits then live only in `state`.
            EXPECT_TRUE(std::filesystem::is_directory(folder / "OLD.AD1"));
        }
    }
}

TEST_F(NaturalHistoryEditorTest, TheSelectionPromptsLeaveTheLongestGroupNamesWhole) {
    formats::NaturalHistory history = simple_file_on_disk("LONG.AD1");
    const std::string longest(30, 'G');
    // The long name belongs to the last group on purpose, since that is the row the prompt shares.
    history.patient_group_names = {{"Men", "Women", "Children", longest}};
    history.age_group_names = {{"Young", "Middle", std::string(20, 'A')}};
    formats::copy_group_names_into_blocks(history);
    formats::save_natural_history(folder / "LONG.AD1", history);
    console.key(ui::kReturn).key(ui::kF10);
    console.keys({ui::kReturn, ui::kReturn}).key('2').key('N');
    run(ModelKind::simple);
    EXPECT_EQ(console.keys_left(), 0u);

    const ui::Screen* loop = first_seen_on_row("   *** Select the category of patients ***   ", 3);
    ASSERT_NE(loop, nullptr);
    // The label "4. Patient Group 4 : " takes 21 characters and the name 30, so from column 10 the
    // text ends at column 60. Column 61 stays blank and the prompt begins at 62, which the next
    // check reads from the blank onwards.
    EXPECT_EQ(loop->text(10, 9, 51), "4. Patient Group 4 : " + longest);
    EXPECT_EQ(loop->text(61, 9, 15), " Selection:-  1");
    EXPECT_EQ(times_seen_on_row("3. Age Group 3 : " + std::string(20, 'A'), 14), 1);
    EXPECT_EQ(times_seen_on_row(" Selection:-  1", 14), 1);
    EXPECT_EQ(loop->text(78, 9, 1), "\xBA") << "the frame stays whole";
}

TEST_F(NaturalHistoryEditorTest, AFileThatCannotBeReadLeavesTheDataAndTheDiskAsTheyWere) {
    folder.write("SHORT.AD1", formats::Bytes(100, 0));
    state.file_name = "EARLIER.AD1";
    // Gives the state recognisable contents, so that a load which replaced even part of it would
    // show.
    state.history.patient_group_names[1] = "kept";
    const NaturalHistoryEditorState before = state;
    console.key(ui::kReturn);
    // Only the save handles a `FileError` inside the editor; one from loading passes through to
    // the caller, before the file name or the history is assigned.
    EXPECT_THROW(run(ModelKind::simple), formats::FileError);
    EXPECT_EQ(state.file_name, before.file_name);
    EXPECT_EQ(state.history, before.history);
    EXPECT_EQ(std::filesystem::file_size(folder / "SHORT.AD1"), 100u);
}

TEST_F(NaturalHistoryEditorTest, AFolderThatCannotBeListedIsReportedToTheCaller) {
    // Joining an empty last part ends the path with a separator, so it names a folder.
    ui::FileSystem missing(folder / "no-such-folder" / "");
    NaturalHistoryEditor editor{screen, console, speaker, missing, state, ModelKind::who};
    EXPECT_THROW(edit_natural_history(editor), formats::FileError);
    EXPECT_EQ(console.reads(), 0u) << "no name is asked for";
}

TEST_F(NaturalHistoryEditorTest, EscapeAtTheNameLeavesWithoutWriting) {
    console.key(ui::kEsc);
    run(ModelKind::cdc);
    // Without a chosen name the editor returns before it reaches the save, so not even an empty
    // file is created.
    EXPECT_TRUE(std::filesystem::is_empty(folder / ""));
}

}  // namespace
}  // namespace naturalhistory
