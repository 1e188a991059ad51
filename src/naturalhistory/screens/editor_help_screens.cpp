/*
 * Shows full-page help texts in the editor's colours and waits for one key. Both pages are built
 * in the same order: frame, banner, body lines, prompt, then the wait. They differ in what they
 * leave behind: the new-file page stays on the screen, while the transition-time page sits in a
 * window that gives back what was under it.
 */
#include "naturalhistory/screens/editor_help_screens.h"

#include <string>

#include "ui/window.h"

namespace naturalhistory {

namespace {

constexpr ui::TextColour kPage{ui::kYellow, ui::kBlue};
constexpr ui::TextColour kBanner{ui::kYellow, ui::kRed};

/// The title centred on row 4 between two blank bars of its width on rows 3 and 5.
void draw_banner(ui::Screen& screen, const std::string& title) {
    screen.set_colour(kBanner);
    // Blanks as long as the title make the three rows one solid block, whatever the title's
    // length.
    const std::string bar(title.size(), ' ');
    screen.write_centred(3, bar);
    screen.write_centred(4, title);
    screen.write_centred(5, bar);
    // Sets the page colour rather than the colour found on entry; the callers write their body
    // text without choosing a colour and depend on this.
    screen.set_colour(kPage);
}

}  // namespace

void draw_editor_page(ui::Screen& screen) {
    // The colour comes first so that the cleared page and its frame take it.
    screen.set_colour(kPage);
    screen.clear();
    screen.frame({2, 1, 78, 25}, ui::Border::double_line);
}

// Opens no window, so the caller must draw its own screen again after the key.
void show_new_file_help(ui::Screen& screen, ui::Console& console) {
    draw_editor_page(screen);
    draw_banner(screen, "   ***    Creating a new Main Data File    ***   ");
    const char* const kLines[] = {
        "In order to avoid the tedious input of many sets of data variables, ",
        "the program will first ask you to input just one set: for the first ",
        "risk group and the first age group. It will then automatically copy ",
        "all this data for all the other combinations of risk groups and age ",
        "groups. You will then be able to amend this data as you wish.",
    };
    // Five lines from row 10 end on row 14, well above the prompt on row 23.
    int row = 10;
    for (const char* line : kLines) {
        screen.write(5, row++, line);
    }
    screen.set_colour(ui::kWhite, ui::kRed);
    screen.write_centred(23, " Press any key to continue ");
    // Undoes the prompt's white on red before the wait, so later writing starts in the page
    // colour.
    screen.set_colour(kPage);
    ui::show_and_read_key(console, screen);
}

void show_transition_time_help(ui::Screen& screen, ui::Console& console) {
    // Covers the whole screen without a border and must live until the key is read; its
    // destruction on return restores the caller's screen.
    ui::Window page(screen, ui::kWholeScreen, ui::Border::none, kPage);
    draw_editor_page(screen);
    draw_banner(screen, " ***   Selection of Transition Time Distribution   *** ");
    const char* const kLines[] = {
        "When you run the simulation,  you can  choose to sample the transition",
        "times from either a Gamma or a Weibull distribution.  For each of them",
        "the computer needs two parameters,  which it  estimates from the mean",
        "time M, a time T (both in MONTHS) and the percentage P of patients who",
        "have made the transition by time T.   Both sets of parameters are kept",
        "in the file, so that you can run the same data with either family and",
        "compare the two distributions.",
        "",
        "The most reliable results are obtained when the percentage point  P is",
        "either less than 30% or greater than 70%. The computer will not accept",
        "values which do not give reliable estimates of the parameters: if this",
        "happens you will be asked to try again with different values of  T and",
        "P. You are warned that these computations may take quite a long time!",
    };
    // Thirteen lines from row 7, counting the blank one, end on row 19. The banner takes rows 3 to
    // 5 and the prompt row 22, so there is room for two more lines at most.
    int row = 7;
    for (const char* line : kLines) {
        screen.write(5, row++, line);
    }
    screen.write(25, 22, "Press any key to continue");
    ui::show_and_read_key(console, screen);
}

}  // namespace naturalhistory
