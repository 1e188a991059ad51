/*
 * Draws a running simulation on a text screen as the engine reports its events. A new patient
 * repaints the whole frame with its fixed labels, and later events overwrite just their own fields
 * on top of it. Most calls only fill the screen; clock_step alone hands it to the console and then
 * waits, so what the others wrote is on it by then.
 */
#include "sim/screens/visual_display.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "formats/run_data.h"

namespace sim {

namespace {

constexpr ui::TextColour kText{ui::kBlack, ui::kLightGray};
constexpr ui::TextColour kLabel{ui::kRed, ui::kLightGray};
constexpr ui::TextColour kModel{ui::kYellow, ui::kMagenta};
constexpr ui::TextColour kRun{ui::kWhite, ui::kGreen};
constexpr int kStateRow = 13;
// The label on this row ends at column 31, so clearing from column 33 leaves it standing and only
// the state text changes.
constexpr int kStateCol = 33;

std::string model_label(formats::ModelKind model) {
    if (model == formats::ModelKind::none) {
        return "";
    }
    return std::string(" ") + formats::model_facts(model).name + " ";
}

// Numbers count from 1. A 0 or a negative number gives empty text, so the label is drawn with
// nothing after it.
template <typename Names>
std::string name_of(const Names& names, int number) {
    if (number < 1 || number > static_cast<int>(names.size())) {
        return {};
    }
    return names[static_cast<std::size_t>(number)];
}

}  // namespace

// Counts the first weeks already reached: week 8 has reached 4 and 8, which gives month 2, while
// weeks 0 to 3 have reached none and give 0.
int display_month(int week_of_year) {
    // The first week of months 1..11; a month takes the weeks up to the next one's first.
    constexpr int kFirstWeek[] = {4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47};
    int month = 0;
    for (int first : kFirstWeek) {
        if (week_of_year >= first) {
            ++month;
        }
    }
    return month;
}

// The display keeps references, so all four arguments must outlive it, and names filled in later
// are picked up at the next clock step.
VisualDisplay::VisualDisplay(ui::Screen& screen, ui::Console& console,
                             const formats::PatientGroupNames& patient_group_names,
                             const formats::AgeGroupNames& age_group_names)
    : screen_(screen),
      console_(console),
      patient_group_names_(patient_group_names),
      age_group_names_(age_group_names) {}

void VisualDisplay::patient_started(const DisplayState& state) {
    draw_frame(state);
}

void VisualDisplay::time_shown(const DisplayState& state) {
    show_time(state);
}

void VisualDisplay::initial_state_shown(std::string_view text) {
    // The patient set-up clears one column further than the state changes do.
    write_state(78, text);
}

void VisualDisplay::state_shown(std::string_view text) {
    write_state(77, text);
}

// Counts and names are written without padding; it is draw_frame that blanks what an earlier
// patient left.
void VisualDisplay::clock_step(const DisplayState& state) {
    show_time(state);
    screen_.set_colour(kText);
    screen_.write(38, 9, std::to_string(state.deaths_in_run));
    screen_.write(30, 11, std::to_string(state.patients_in_run));
    screen_.write_centred(16,
                          "Patient group: " + name_of(patient_group_names_, state.patient_group) +
                              "     Age group: " + name_of(age_group_names_, state.age_group));
    screen_.set_colour(kRun);
    // Three places fill columns 22 to 24 exactly, between " Run number " and " of ", so the
    // coloured strip has no gap.
    screen_.write(22, 20, fmt::format("{:>3}", state.current_run));
    screen_.set_colour(kText);
    // Shown before the wait, so that the pause holds the finished picture.
    console_.show(screen_);
    console_.wait_ms(kPauseMs);
}

// Clearing paints in the current colour: first the whole screen in red, then the inner panel in
// grey, which leaves a red border. The reverse order would wipe the panel.
void VisualDisplay::draw_frame(const DisplayState& state) {
    screen_.set_colour(ui::kWhite, ui::kRed);
    screen_.clear();
    screen_.write_centred(1, "***  AIDS SIMULATION  ***");
    screen_.set_colour(kText);
    screen_.clear({3, 2, 78, 24});
    screen_.write_centred(3, "Patient State Summary ");

    screen_.set_colour(kLabel);
    screen_.write(5, 6, "Year:-");
    screen_.write(18, 6, "Month:-");
    screen_.write(5, 9, "Total number of deaths to date: ");
    screen_.write(5, 11, "Simulating Patient No. ");
    screen_.write(5, 13, "Patient currently in state ");

    screen_.set_colour(kModel);
    screen_.write(50, 20, std::string(" Model ") + formats::model_digit(state.model) + ": ");
    // The label's leading space falls on column 59, over the space that ends the text before it.
    screen_.write(59, 20, model_label(state.model));

    screen_.set_colour(kRun);
    screen_.write(10, 20, " Run number ");
    screen_.write(25, 20, fmt::format(" of {} ", state.number_of_runs));

    screen_.set_colour(ui::kWhite, ui::kBrown);
    screen_.write_centred(22, state.family == formats::DistributionFamily::gamma
                                  ? " *** Gamma transition times *** "
                                  : " *** Weibull transition times *** ");

    screen_.set_colour(ui::kBlack, ui::kCyan);
    screen_.clear({3, 24, 78, 24});
    screen_.write(3, 24, "               F9:pause/restart                   F10:quit");
    screen_.set_colour(kText);
}

// Only whole weeks count: a clock of 60.5 gives 60 weeks, which is year 1 and week 8, so month 2.
void VisualDisplay::show_time(const DisplayState& state) {
    const long weeks = static_cast<long>(std::trunc(state.clock));
    screen_.set_colour(kText);
    screen_.write(10, 6, fmt::format("{:>3}", weeks / formats::kWeeksPerYear));
    screen_.write(
        25, 6,
        fmt::format("{:>3}", display_month(static_cast<int>(weeks % formats::kWeeksPerYear))));
}

void VisualDisplay::write_state(int last_col, std::string_view text) {
    screen_.set_colour(kText);
    // Without this a short text such as "Dead" would leave the tail of a longer one behind it.
    screen_.clear({kStateCol, kStateRow, last_col, kStateRow});
    screen_.move_cursor(kStateCol, kStateRow);
    screen_.write(kStateCol, kStateRow, text);
}

}  // namespace sim
