/*
 * Puts the parameter estimation in front of the user: a yes or no question beforehand, and a
 * window for each search that reports progress and result. CalculationWindow is the observer
 * passed to the estimation; its start call opens the window, and its finish call writes the
 * outcome, waits for a key and closes it. Each finish must therefore follow a start, because it
 * writes at fixed places inside the window that the start opened.
 */
#include "naturalhistory/screens/estimation_window.h"

#include <string>

#include <fmt/format.h>

#include "ui/prompts.h"

namespace naturalhistory {

namespace {

constexpr ui::Rect kQuestionRect{8, 5, 50, 7};
constexpr ui::TextColour kQuestionColour{ui::kYellow, ui::kRed};

constexpr ui::Rect kCalculationRect{12, 15, 68, 22};
constexpr ui::TextColour kCalculationColour{ui::kWhite, ui::kCyan};
constexpr ui::TextColour kPressKeyColour{ui::kWhite, ui::kRed};
// Rows 17 and 18 between these columns hold the messages of a search.
constexpr int kMessageLeft = 15;
// Columns 15 to 66 are 52 cells, inside the frame at columns 12 and 68, so clearing a message row
// never damages the border.
constexpr int kMessageRight = 66;

/// Four decimals, right-aligned in a field of six; a wider value takes the room it needs.
std::string six_four(Real6 value) {
    // For example 3.36 gives 3.3600, while 67.7484 takes seven characters and pushes the following
    // text to the right.
    return fmt::format("{:6.4f}", static_cast<double>(value));
}

void clear_message_row(ui::Screen& screen, int row) {
    // The colour stays set on return, and the messages that search_finished writes next rely on
    // it.
    screen.set_colour(kCalculationColour);
    screen.clear({kMessageLeft, row, kMessageRight, row});
}

}  // namespace

bool ask_recalculate(ui::Screen& screen, ui::Console& console) {
    ui::Window window(screen, kQuestionRect, ui::Border::double_line, kQuestionColour);
    {
        ui::KeptColour kept(screen);
        screen.set_colour(kQuestionColour);
        screen.write(10, 6, " Recalculate parameters now? (Y/N) ");
    }
    // The question ends in column 44, so the cursor waits just after it, still inside the frame.
    screen.move_cursor(46, 6);
    return ui::read_yes_or_no(screen, console);
}

void CalculationWindow::search_started(formats::DistributionFamily family) {
    ui::Screen& screen = ui_.screen;
    // Held in a member because the window must stay open after this call, until search_finished
    // closes it.
    window_ = std::make_unique<ui::Window>(screen, kCalculationRect, ui::Border::double_line,
                                           kCalculationColour);
    {
        ui::KeptColour kept(screen);
        screen.set_colour(kCalculationColour);
        screen.write(15, 17,
                     family == formats::DistributionFamily::gamma
                         ? "Calculating Gamma parameters ... please be patient."
                         : "Calculating Weibull parameters ...");
    }
    // The search takes a moment: let the user see that it is running.
    ui_.console.show(screen);
}

void CalculationWindow::search_finished(formats::DistributionFamily family, bool reliable,
                                        Real6 first, Real6 second) {
    ui::Screen& screen = ui_.screen;
    // Declared first so that it is destroyed last: the caller's colour comes back after the window
    // has closed.
    ui::KeptColour kept(screen);
    if (reliable && family == formats::DistributionFamily::gamma) {
        // The success text starts further right and is shorter than the message on this row, so
        // parts of the old one would remain without clearing.
        clear_message_row(screen, 17);
        clear_message_row(screen, 18);
        screen.write(20, 17, "Calculation successful.");
        screen.write(20, 19,
                     "Estimates: r = " + six_four(first) + " and lamda = " + six_four(second));
    } else if (reliable) {
        // "Calculating Weibull parameters ..." stays on row 17.
        clear_message_row(screen, 18);
        screen.write(20, 19,
                     "Estimates: alpha = " + six_four(first) + " and beta = " + six_four(second));
    } else {
        clear_message_row(screen, 17);
        clear_message_row(screen, 18);
        ui::warning_beep(ui_.speaker);
        screen.write(17, 17, "These estimates are unreliable.  Do not use ");
        screen.write(17, 18, "these values: try again with different ones.");
    }
    screen.set_colour(kPressKeyColour);
    screen.write_centred(21, " ** Press any key to continue ** ");
    // The wait must come before the reset, or the result would vanish before it could be read.
    ui::show_and_read_key(ui_.console, screen);
    window_.reset();
}

bool estimate_with_window(EstimationUi ui, const TransitionSlots& slots) {
    CalculationWindow window(ui);
    // The observer is a local, lent to the estimation for this one call; the result says whether
    // the fits were reliable.
    return estimate_transition_parameters(slots, &window);
}

}  // namespace naturalhistory
