// The natural history editor in the real program on a real terminal (tmux): a new WHO file
// typed by keys alone, read back with the program's own reader, and opened again; long group
// names as the category and profile screens show them; control bytes in names as the code
// page draws them, never reaching the terminal raw.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "formats/natural_history_file.h"
#include "terminal_journeys.h"

namespace shell {
namespace {

using testsupport::TmuxSession;

// Starts the program with the WHO model selected, so a test begins at the main menu with "Data
// Files" active. The helpers use fatal assertions, which return from the helper alone; callers
// wrap them in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class NaturalHistoryTerminal : public testsupport::TerminalTest {
  protected:
    void set_up() override {
        ASSERT_NO_FATAL_FAILURE(start());
        // "Down Enter" moves from "1: Simple" to "2: WHO". Without a model choice "Data Files"
        // stays inactive and open_editor could not get in.
        ASSERT_NO_FATAL_FAILURE(select_model("Down Enter", "selected"));
    }

    // Goes through the menus by first letters. The wait makes sure the "Data Files" menu is up
    // before N picks "Natural History" in it.
    void open_editor() {
        tmux->keys("D");
        ASSERT_TRUE(tmux->wait_for_text("Natural History")) << tmux->screen();
        tmux->keys("N");
    }

    /// M, T and P of one transition, the question answered Y and both fits acknowledged.
    void transition(const std::string& m, const std::string& t, const std::string& p) {
        tmux->keys(m + " Enter " + t + " Enter " + p + " Enter");
        when("Recalculate parameters now?", "y");
        when("Estimates: r =", "Space");
        when("Estimates: alpha", "Space");
        // The notice must be gone before the caller types the next transition, or its keys would
        // be sent while the calculation still shows.
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return tmux->screen().find("Calculating") == std::string::npos;
        })) << tmux->screen();
    }

    /// From the age group's selection: the WHO data menu left and no other category, up to
    /// the main menu.
    void leave_category_loop() {
        ASSERT_NO_FATAL_FAILURE(when("*** WHO Model Data Menu ***", "4"));
        ASSERT_NO_FATAL_FAILURE(when("Select another category?", "n"));
        ASSERT_TRUE(tmux->wait_for_text("MAIN")) << tmux->screen();
    }
};

// The values are typed once, for one block, and expected in the blocks of all 4 patient groups by
// 3 age groups, 12 in total.
TEST_F(NaturalHistoryTerminal, ANewWhoFileTypedByKeysHoldsTheValuesInAllTwelveBlocks) {
    {
        SCOPED_TRACE("a new file TYPEDWHO and its group names");
        ASSERT_NO_FATAL_FAILURE(open_editor());
        ASSERT_NO_FATAL_FAILURE(when(
            "New Natural History Data File name (do not give extension .AD2)", "TYPEDWHO Enter"));
        // Four patient group names and then three age group names. Enter moves on to the next
        // field, and F10 after the last one ends the screen.
        ASSERT_NO_FATAL_FAILURE(when(
            "Classification of Patient Groups and Age Groups",
            "Men Enter Women Enter Children Enter Others Enter Young Enter Middle Enter Old F10"));
        ASSERT_NO_FATAL_FAILURE(when("Creating a new Main Data File", "Space"));
    }
    // The three WHO screens in menu order.
    {
        SCOPED_TRACE("the path percentages");
        ASSERT_NO_FATAL_FAILURE(
            when("Please give the percentage", "40 Enter 30 Enter 30 Enter 50 Enter 50 F10"));
    }
    {
        SCOPED_TRACE("the durations, every transition fitted both ways");
        ASSERT_NO_FATAL_FAILURE(when("Please give the mean (average) time M and", ""));
        EXPECT_EQ(tmux->text(31, 1, 19), " *** WHO Model *** ");
        // M, T and P for transitions 1 to 6. Odd ones expect 10 percent by time 24 and even ones
        // 90 percent by time 120, both with mean 60, so a mix-up of neighbouring transitions shows
        // in the file.
        const char* const kTimes[6][3] = {{"60", "24", "10"}, {"60", "120", "90"},
                                          {"60", "24", "10"}, {"60", "120", "90"},
                                          {"60", "24", "10"}, {"60", "120", "90"}};
        for (const auto& times : kTimes) {
            ASSERT_NO_FATAL_FAILURE(transition(times[0], times[1], times[2]));
        }
        // The last two fields of this screen, read back below as terminal_days.
        tmux->keys("5 Enter 10 F10");
    }
    {
        SCOPED_TRACE("the AIDS cycle and its episode percentages");
        // The fourth value, 2, is the maximum number of episodes, which is why two percentages
        // follow after F8. The first, 10, is the mean remission in weeks.
        ASSERT_NO_FATAL_FAILURE(when("Cycling between Acute episodes and Remission in Stage AIDS",
                                     "10 Enter 5 Enter 50 Enter 2 Enter F8"));
        ASSERT_NO_FATAL_FAILURE(
            when("Press F10 to finish editing percentages", "30 Enter 100 F10"));
        // F10 closes the percentages and then the cycle screen. The second F10 waits until the
        // percentages are gone, so that it reaches the cycle screen.
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return tmux->screen().find("Press F10 to finish") == std::string::npos;
        })) << tmux->screen();
        tmux->keys("F10");
    }
    {
        SCOPED_TRACE("the category loop left at once");
        // The category loop offers the last block of the copy; the menu is left at once.
        ASSERT_NO_FATAL_FAILURE(when("Select the category of patients", ""));
        // The offered choices are patient group 4 and then age group 3, the last of each list.
        ASSERT_TRUE(tmux->wait_for_text("Selection:-  4")) << tmux->screen();
        tmux->keys("Enter");
        ASSERT_NO_FATAL_FAILURE(when("Selection:-  3", "Enter"));
        ASSERT_NO_FATAL_FAILURE(leave_category_loop());
    }

    const std::filesystem::path path = folder / "TYPEDWHO.AD2";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 6684u);
    // Read with the program's own loader, so this checks what a later session would get and not
    // just what the screens showed.
    const formats::NaturalHistory saved = formats::load_natural_history(path, formats::ModelKind::who);
    EXPECT_EQ(saved.patient_group_names[3], "Children");
    EXPECT_EQ(saved.age_group_names[3], "Old");
    for (int g = 1; g <= 4; ++g) {
        for (int a = 1; a <= 3; ++a) {
            SCOPED_TRACE(std::to_string(g) + "," + std::to_string(a));
            const formats::WhoModelData& d = saved.data[g][a].who();
            // The braces fill a one-based array: 40 is path_percent[1] and the second 50 is
            // path_percent[5].
            EXPECT_EQ(d.path_percent, (formats::OneBased<std::int16_t, 5>{{40, 30, 30, 50, 50}}));
            EXPECT_EQ(d.durations[1], (formats::TransitionDuration{60, 24, 10}));
            EXPECT_EQ(d.durations[6], (formats::TransitionDuration{60, 120, 90}));
            // The parameters lie in pairs, those of transition n at 2n - 1 and 2n. A gamma
            // distribution has mean r / lamda, here 3.36 / 0.056 = 60, the M typed for transition
            // 1.
            EXPECT_NEAR(static_cast<double>(d.gamma_params[1]), 3.36, 1e-6);    // r of 1
            EXPECT_NEAR(static_cast<double>(d.gamma_params[2]), 0.056, 1e-6);   // lamda of 1
            // Transition 6 has its pair at 11 and 12. With alpha 65.75 and beta 1.38 the Weibull
            // share reached by 120 is 1 - exp(-(120 / 65.75)^1.38), about 0.90, which is the typed
            // T and P.
            EXPECT_NEAR(static_cast<double>(d.weibull_params[12]), 1.38, 1e-6);  // beta of 6
            EXPECT_NEAR(static_cast<double>(d.weibull_params[11]), 65.75, 0.01); // alpha of 6
            EXPECT_EQ(d.terminal_days, (formats::TerminalDays{5, 10}));
            EXPECT_EQ(d.aids_cycle.mean_remission_weeks, 10);
            EXPECT_EQ(d.aids_cycle.max_episodes, 2);
            EXPECT_EQ(d.aids_cycle.episode_death_percent[1], 30);
            EXPECT_EQ(d.aids_cycle.episode_death_percent[2], 100);
            // Each block also carries the name of its patient group, which must follow the group's
            // number and not be copied from another block.
            EXPECT_EQ(saved.data[g][a].patient_group_name, saved.patient_group_names[g]);
        }
    }

    {
        SCOPED_TRACE("opened again: the names come first");
        ASSERT_NO_FATAL_FAILURE(open_editor());
        ASSERT_NO_FATAL_FAILURE(when("Press <return> to select an existing file", ""));
        ASSERT_NO_FATAL_FAILURE(when("TYPEDWHO.AD2", "Enter"));
        ASSERT_TRUE(tmux->wait_for_text("Classification of Patient Groups and Age Groups"))
            << tmux->screen();
        // Patient group names start at row 7 and age group names at row 17, so the third age group
        // stands on row 19.
        EXPECT_EQ(tmux->text(20, 7, 3), "Men");
        EXPECT_EQ(tmux->text(30, 19, 3), "Old");
    }
    {
        SCOPED_TRACE("left through the category loop and out");
        tmux->keys("F10");
        // Accepts the offered patient group and then the offered age group.
        ASSERT_NO_FATAL_FAILURE(when("Selection:-", "Enter Enter"));
        ASSERT_NO_FATAL_FAILURE(leave_category_loop());
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
    // Opening the file and leaving without an edit must keep its contents, so the whole record is
    // compared with the first reading.
    EXPECT_EQ(formats::load_natural_history(path, formats::ModelKind::who), saved);
}

// Uses a file saved directly instead of typed names. The screens must show the longest name uncut
// and keep it clear of the text beside it.
TEST_F(NaturalHistoryTerminal, LongGroupNamesShowWholeInTheCategoryAndProfileScreens) {
    formats::NaturalHistory history;
    history.patient_group_names = {{"Homosexual and bisexual men", "Injecting drug users",
                                    "Haemophiliacs", std::string(30, 'H')}};
    history.age_group_names = {{"Under 30", "30 to 44", "45 or over"}};
    formats::save_natural_history(folder / "NAMES.AD2", history);

    {
        SCOPED_TRACE("NAMES.AD2 opened: the category menu");
        ASSERT_NO_FATAL_FAILURE(open_editor());
        ASSERT_NO_FATAL_FAILURE(when("NAMES.AD2", "Enter"));
        ASSERT_NO_FATAL_FAILURE(when("Classification of Patient Groups and Age Groups", "F10"));
        ASSERT_NO_FATAL_FAILURE(when("Select the category of patients", ""));
        ASSERT_TRUE(tmux->wait_for_text("Selection:-  1")) << tmux->screen();
        // The label takes 21 columns from column 10, the name 30 more up to column 60, and a blank
        // stands at 61. The prompt on the same row then starts at 62, untouched by the name.
        EXPECT_EQ(tmux->text(10, 9, 52), "4. Patient Group 4 : " + std::string(30, 'H') + " ");
        EXPECT_EQ(tmux->text(62, 9, 14), "Selection:-  1");
    }
    {
        SCOPED_TRACE("the age group menu, then the editor left");
        tmux->keys("Enter");
        ASSERT_NO_FATAL_FAILURE(when("3. Age Group 3 : 45 or over", "Enter"));
        ASSERT_NO_FATAL_FAILURE(leave_category_loop());
    }
    {
        // The profile editor's legend of the same names, on a new file left at once.
        SCOPED_TRACE("the profile editor's legend on a new file LONG");
        tmux->keys("D");
        ASSERT_TRUE(tmux->wait_for_text("Natural History")) << tmux->screen();
        // P picks "Patient" in the "Data Files" menu.
        tmux->keys("P");
        ASSERT_NO_FATAL_FAILURE(
            when("Please select Natural History file for patient group names", "Enter"));
        ASSERT_NO_FATAL_FAILURE(when("New Patient Profile File name", "LONG Enter"));
        ASSERT_NO_FATAL_FAILURE(when("Patient Profile File:-", ""));
        // The number takes 4 columns and the name 27, padded to 35. That fills columns 5 to 39,
        // right up to the age groups at column 40.
        EXPECT_EQ(tmux->text(5, 5, 35), "1.  Homosexual and bisexual men    ");
        EXPECT_EQ(tmux->text(40, 5, 12), "1.  Under 30");
    }
    {
        SCOPED_TRACE("the blank patient refused, the file deleted with F5");
        tmux->keys("F10");
        // the blank patient, deleted with the file
        ASSERT_NO_FATAL_FAILURE(when("has an invalid data entry", "Space"));
        ASSERT_NO_FATAL_FAILURE(when("Patient Profile File:-", "F5"));
        // The main menu is awaited first, so the file is looked for after the editor has closed.
        ASSERT_TRUE(tmux->wait_for_text("MAIN")) << tmux->screen();
        EXPECT_FALSE(std::filesystem::exists(folder / "LONG.PT2"));
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
}

// The names go through both screens that show them, the names screen and the category menu. Each
// control byte must take one cell as a drawn character, leaving the rest of the screen in place.
TEST_F(NaturalHistoryTerminal, ControlBytesInGroupNamesShowAsTheCodePageDrawsThem) {
    // Names that, passed on raw, would retitle the window, clear the screen, move the
    // cursor back and make the rest blink.
    formats::NaturalHistory history;
    history.patient_group_names = {{"\x1b]2;OWNED\x07", "\x1b[2J\x1b[H", "A\rB", "Others"}};
    history.age_group_names = {{"\x1b[5m", "Middle", "Old"}};
    formats::save_natural_history(folder / "ESCAPES.AD2", history);
    // Taken before the file is opened, to be compared once the names have been drawn.
    const std::string title_before = tmux->tmux("display-message -p -t 0 '#{pane_title}'");

    open_editor();
    when("ESCAPES.AD2", "Enter");
    when("Classification of Patient Groups and Age Groups", "");
    // ESC is the code page's left arrow, BEL its bullet, CR its quaver.
    ASSERT_TRUE(tmux->wait_for_text("\u2190]2;OWNED\u2022")) << tmux->screen();
    // Lengths count screen columns, not bytes: 5 for the number, then arrow, "]2;OWNED" and bullet
    // make 15, though the arrow alone is three bytes in UTF-8.
    EXPECT_EQ(tmux->text(15, 7, 15), "1.   \u2190]2;OWNED\u2022");
    EXPECT_EQ(tmux->text(15, 8, 12), "2.   \u2190[2J\u2190[H");
    EXPECT_EQ(tmux->text(15, 9, 8), "3.   A\u266aB");
    EXPECT_EQ(tmux->text(25, 17, 9), "1.   \u2190[5m");
    EXPECT_EQ(tmux->text(60, 1, 17), " F10 to Continue ");  // the screen was not cleared
    tmux->keys("F10");
    when("Select the category of patients", "");
    ASSERT_TRUE(tmux->wait_for_text("Selection:-")) << tmux->screen();
    EXPECT_EQ(tmux->text(10, 6, 31), "1. Patient Group 1 : \u2190]2;OWNED\u2022");
    EXPECT_EQ(tmux->text(10, 7, 28), "2. Patient Group 2 : \u2190[2J\u2190[H");
    // The first name holds a sequence that sets a terminal's title, so an unchanged title shows
    // that it was drawn and not obeyed.
    EXPECT_EQ(tmux->tmux("display-message -p -t 0 '#{pane_title}'"), title_before);
    tmux->keys("Enter");
    when("3. Age Group 3 : Old", "Enter");
    leave_category_loop();
    ASSERT_NO_FATAL_FAILURE(quit_from_main());
}

}  // namespace
}  // namespace shell
