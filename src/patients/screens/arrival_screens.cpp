/*
 * Runs the text screens that settle how new patients enter a simulation, and turns the answers
 * into a patient file. The answers gather in one ArrivalSetUp: the form fields hold pointers into
 * it, so it must outlive each form. The rule chosen in the menu decides which parameter screen
 * follows; two percentage screens come after that, except when no new cases are wanted, which ends
 * the dialogue at once. The finished set-up then either drives the generation and saving of
 * patients or has the generated file removed.
 */
#include "patients/screens/arrival_screens.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "formats/patient_record.h"
#include "patients/arrival_generation.h"
#include "patients/screens/data_entry_frame.h"
#include "patients/screens/model_labels.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/list_menu.h"
#include "ui/model_title.h"
#include "ui/window.h"

namespace patients {

namespace {

using formats::ModelKind;

// Shared by the help of the three parameter screens. Its top row 13 lies below the interval entry
// on row 10, so that entry stays in view while the help is open.
constexpr ui::Rect kRuleHelpRect{10, 13, 70, 22};

/// The rules in the order of the menu.
constexpr ArrivalRule kMenuRules[] = {ArrivalRule::constant, ArrivalRule::poisson,
                                      ArrivalRule::time_dependent_poisson, ArrivalRule::none};

ArrivalRule ask_rule(ArrivalScreens& s) {
    ui::Screen& screen = s.screen;
    screen.set_colour(ui::kWhite, ui::kBlue);
    screen.clear({2, 1, 79, 25});
    screen.write_centred(6, "Please select the method of generating new patients.");
    screen.write_centred(22,
                         "Use arrow keys (\x18,\x19) or type initial letter of option to select "
                         "menu item");
    ui::ListMenuOptions options;
    // Keep these texts in step with kMenuRules: the choice is turned into a rule by position
    // alone, so an item added or moved here must be added or moved there too.
    options.items = {"Deterministic (constant) arrival rate.",
                     "Random (Poisson) arrival rate, independent of time.",
                     "Random (Poisson) arrival rate, dependent on time.",
                     "No new cases - use known patients only."};
    int choice = ui::kNoChoice;
    // Esc is no way out: a rule must be chosen, "No new cases" being one of them.
    while (choice == ui::kNoChoice) {
        choice = ui::run_list_menu(screen, s.console, options);
    }
    // The menu counts its items from 1 and the array from 0: choosing the second item gives
    // kMenuRules[1], the Poisson rule.
    return kMenuRules[choice - 1];
}

/// Runs a form whose F1 shows the help; returns when F10 has ended it.
void run_form(ArrivalScreens& s, std::vector<ui::FormField> fields, const HelpText& help) {
    if (fields.empty()) {
        // A run of 0 years has no year to give a rate for: the screen only waits for F10.
        for (int key = 0; key != ui::kF10;) {
            key = ui::show_and_read_key(s.console, s.screen);
            if (key == ui::kF1) {
                show_help(s.screen, s.console, help);
            }
        }
        return;
    }
    ui::FormOptions options;
    options.fields = std::move(fields);
    // Callers take the return from here as F10 on accepted values, so Esc must not end the form.
    options.esc_ends = false;
    options.speaker = &s.speaker;
    // The lambda holds s and help by reference. Both outlive it, because the form is run to its
    // end before this call returns.
    options.on_key = [&s, &help](ui::Form&, int key) {
        if (key != ui::kF1) {
            // False leaves the key to the form, so digits, cursor keys and F10 keep their usual
            // effect.
            return false;
        }
        show_help(s.screen, s.console, help);
        return true;
    };
    ui::Form(s.screen, s.console, std::move(options)).run();
}

// The common body of the two interval screens. The caller passes the member of the set-up to fill
// as weeks, and the form writes the entry straight into it. Choose label_col so that the label
// ends just before the entry in column 65: 14 plus 51 characters, or 6 plus 59.
void ask_interval(ArrivalScreens& s, const char* title, int label_col, const char* label,
                  int& weeks, const HelpText& help) {
    // Zero lies outside the accepted range, which starts at 1, so F10 on an untouched field is
    // refused and an interval has to be typed.
    weeks = 0;
    draw_data_entry_frame(s.screen);
    s.screen.set_colour(kLabelColour);
    s.screen.write_centred(7, title);
    s.screen.write(label_col, 10, label);
    run_form(s, {ui::integer_field(65, 10, "####", 1, kMaxIntervalWeeks, &weeks)}, help);
}

void ask_constant_interval(ArrivalScreens& s, ArrivalSetUp& set_up) {
    const HelpText help{kRuleHelpRect,
                        {"This option allows for  a constant arrival rate for new ",
                         "patients. A new patient is created every X weeks, where",
                         "X is the number you enter on this screen.",
                         "The next screen asks how the new patients are divided",
                         "among the 12 categories of patient."}};
    ask_interval(s, "Creating New Patients: Constant Arrival Rate", 14,
                 "Interval (in WEEKS) between new patients arriving: ",
                 set_up.constant_interval_weeks, help);
}

// Differs from the constant rule in the texts and in the member it fills; constant_interval_weeks
// is left alone here, as mean_interval_weeks is there.
void ask_mean_interval(ArrivalScreens& s, ArrivalSetUp& set_up) {
    const HelpText help{kRuleHelpRect,
                        {"This option allows for a random arrival rate for new ",
                         "patients. A new patient is created on average every X",
                         "weeks, where X is the number you enter on this screen.",
                         "The next screen asks how the new patients are divided",
                         "among the 12 categories of patient."}};
    ask_interval(s, "Creating New Patients: Time-independent Arrival Rate", 6,
                 "Average interval (in WEEKS) between new patients arriving: ",
                 set_up.mean_interval_weeks, help);
}

/// The field of the same column in the next (step 1) or previous (step -1) row of years
/// that has one, wrapping; a shorter last row is skipped in the columns it lacks.
int year_in_next_row(int year, int years, int step) {
    // Rounds up to whole rows of eight: 10 years give 17 / 8 = 2 rows.
    const int rows = (years + 7) / 8;
    const int column = (year - 1) % 8;
    int row = (year - 1) / 8;
    // Ends at the latest on the starting row, which holds the year itself, provided that year is
    // between 1 and years. With 10 years, Down from year 3 tries year 11, finds it too large and
    // comes back to year 3; Down from year 2 stops at year 10.
    do {
        // Adding rows keeps the left side of % from going negative when step is -1: from row 0 of
        // 2, (0 - 1 + 2) % 2 is row 1.
        row = (row + step + rows) % rows;
    } while (8 * row + column + 1 > years);
    return 8 * row + column + 1;
}

void ask_yearly_rates(ArrivalScreens& s, ArrivalSetUp& set_up) {
    // Fills the whole table, not just the years of the run, so the years without a field hold the
    // lowest accepted rate. It must come before the fields are built, as they show these values at
    // the start.
    set_up.yearly_arrival_rate =
        OneBased<Real6, kRateYears>::filled(formats::to_real6(kMinYearlyRate));
    // A negative run length becomes 0 and leads to the empty form; a run longer than the table is
    // cut to kRateYears, which keeps the index below inside the table.
    const int years = std::clamp(s.run_length_years, 0, kRateYears);
    ui::Screen& screen = s.screen;
    draw_data_entry_frame(screen);
    screen.set_colour(kHeadingColour);
    screen.write_centred(2, "Creating New Patients: Poisson Arrival Rate");
    screen.set_colour(kLabelColour);
    screen.write(10, 4, "Please give the average number of new patients in each year of");
    screen.write(10, 5, "simulated time. This need not be a whole number.");
    screen.set_colour(ui::kYellow, ui::kGreen);
    screen.write(1, 25, cursor_keys_line());

    std::vector<ui::FormField> fields;
    screen.set_colour(kHeadingColour);
    for (int year = 1; year <= years; ++year) {
        // Row i and column j of the year, both from 1. Year 10 gives i = 2 and j = 2, so its
        // heading starts at column 15 of row 11 and its entry at column 16 of row 12.
        const int i = (year - 1) / 8 + 1;
        const int j = (year - 1) % 8 + 1;
        screen.write(9 * j - 3, 3 * i + 5, fmt::format("Year {:>2}", year));
        ui::FormField field = ui::real_field(9 * j - 2, 3 * i + 6, "##.##", kMinYearlyRate,
                                             kMaxYearlyRate, &set_up.yearly_arrival_rate[year]);
        // Links are field numbers counted from 1. They equal the years because the fields are
        // added in order of year.
        field.links.up = year_in_next_row(year, years, -1);
        field.links.down = year_in_next_row(year, years, 1);
        fields.push_back(field);
    }
    const HelpText help{kRuleHelpRect,
                        {"This option allows for a variable arrival rate for new ",
                         "patients: the rate depends on the time simulated. New",
                         "patients are created at random, at the average annual",
                         "rate that you give on this screen for each year of the", "run."}};
    run_form(s, std::move(fields), help);
    // Typed and untouched rates alike pass through to_real6 once the form has ended, so the whole
    // table holds values of the same precision.
    for (Real6& rate : set_up.yearly_arrival_rate) {
        rate = formats::to_real6(rate);
    }
}

// Adds the entries 1 to count; anything stored beyond count is ignored, which lets a model with
// few states use a longer table.
template <typename Percentages>
int sum_of(const Percentages& percent, int count) {
    int sum = 0;
    for (int k = 1; k <= count; ++k) {
        sum += percent[static_cast<std::size_t>(k)];
    }
    return sum;
}

/// The tone and the window of percentages that do not add up to 100; waits for a key.
void show_sum_error(ArrivalScreens& s, int col, const std::string& first_line) {
    s.speaker.tone(kSumErrorHz, kSumErrorMs);
    const ui::TextColour colour{ui::kYellow, ui::kRed};
    // The window and the kept colour are named objects so that they last until the key has been
    // read at the end of the function.
    ui::Window window(s.screen, {10, 16, 70, 19}, ui::Border::double_line, colour);
    ui::KeptColour kept(s.screen);
    s.screen.set_colour(colour);
    s.screen.write_centred(16, " *** ERROR *** ");
    // The two rows read as one sentence, so first_line has to end where "the wrong number(s)" can
    // follow.
    s.screen.write(col, 17, first_line);
    s.screen.write(col, 18, "the wrong number(s). Press any key to continue.");
    ui::show_and_read_key(s.console, s.screen);
}

// Draws the fixed parts; the entries are drawn by the form that runs afterwards. Names and entries
// share the same formulas, columns 40, 55 and 70 for the age groups and rows 12, 15, 18 and 21 for
// the patient groups, so change them together with ask_category_percentages.
void draw_classification_screen(ArrivalScreens& s) {
    ui::Screen& screen = s.screen;
    draw_data_entry_frame(screen);
    screen.set_colour(kHeadingColour);
    screen.write_centred(2, "Classification of New Patients");
    screen.set_colour(kLabelColour);
    screen.write(4, 4, "All patients belong to one of 4 patients groups and one of 3 age groups.");
    screen.write(4, 5, "This gives a total of 12 categories of patient. Please give the percent-");
    screen.write(4, 6, "age of patients who belong to each category.");
    screen.set_colour(ui::kYellow, ui::kMagenta);
    screen.write(52, 8, "  Age Group  ");
    screen.write(10, 10, " Patient Group  ");
    screen.set_colour(kLabelColour);
    for (int a = 1; a <= formats::kAgeGroups; ++a) {
        screen.write(25 + 15 * a, 10, s.age_group_names[static_cast<std::size_t>(a)]);
    }
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        screen.write(10, 9 + 3 * g, s.patient_group_names[static_cast<std::size_t>(g)]);
    }
    screen.set_colour(ui::kYellow, ui::kGreen);
    screen.write(1, 25, cursor_keys_line());
}

void ask_category_percentages(ArrivalScreens& s, ArrivalSetUp& set_up) {
    const HelpText help{{7, 10, 73, 22},
                        {"This screen describes the frequency distribution  of the risk",
                         "groups and age groups among the new patients. Consider a set",
                         "of 100 new patients arriving in the simulation, and give for",
                         "each of the 12 classes (4 patient groups, each in 3 age",
                         "groups) how many of these 100 patients belong to it.",
                         "A class that no new patient belongs to is given 0.",
                         "Every new patient belongs to exactly one",
                         "of the 12 classes. Clearly the numbers must add up to 100."}};
    // The percentages are not reset between rounds, so after an error the screen comes back with
    // the numbers already typed.
    do {
        draw_classification_screen(s);
        std::vector<ui::FormField> fields;
        for (int g = 1; g <= formats::kPatientGroups; ++g) {
            for (int a = 1; a <= formats::kAgeGroups; ++a) {
                const int k = formats::category_index(g, a);
                ui::FormField field = ui::integer_field(25 + 15 * a, 9 + 3 * g, "####", 0, 100,
                                                        &set_up.category_percent[k]);
                // Down and Up stay in the age group and wrap round the 4 patient groups: g = 4
                // goes down to 4 % 4 + 1 = 1, and g = 1 goes up to 3 % 4 + 1 = 4. The links fit
                // because fields are added in the order of category_index.
                field.links.down = formats::category_index(g % 4 + 1, a);
                field.links.up = formats::category_index((g + 2) % 4 + 1, a);
                fields.push_back(field);
            }
        }
        run_form(s, std::move(fields), help);
        // Each field checks just its own range of 0 to 100, so the total has to be tested here,
        // after the form.
        if (sum_of(set_up.category_percent, formats::kCategories) == 100) {
            return;
        }
        show_sum_error(s, 13, "The 12 percentages do not add up to 100. Please correct");
    } while (true);
}

void draw_state_screen(ArrivalScreens& s) {
    ui::Screen& screen = s.screen;
    draw_data_entry_frame(screen);
    screen.set_colour(ui::kYellow, ui::kRed);
    screen.write_centred(1, ui::model_title(s.model));
    screen.set_colour(ui::kWhite, ui::kMagenta);
    screen.write(1, 25, cursor_keys_line());
    screen.set_colour(kHeadingColour);
    screen.write_centred(3, "Classification of New Patients");
    screen.set_colour(kLabelColour);
    screen.write(5, 5, "In order to create new patients, it is necessary to know the frequency");
    screen.write(5, 6,
                 "distribution of the states in which people first arrive in the simulation.");
    screen.write(5, 7, "Please give the percentage of patients who arrive in each state: these");
    screen.write(5, 8, "percentages must total 100.");
    // Row 10 is also where the first entry goes, at 9 + k for k = 1, which puts each line of the
    // legend beside the percentage of its state.
    int row = 10;
    for (const std::string& line :
         state_legend(s.model, formats::max_arrival_state(s.model))) {
        screen.write(15, row++, line);
    }
}

void ask_state_percentages(ArrivalScreens& s, ArrivalSetUp& set_up) {
    const int states = formats::max_arrival_state(s.model);
    const HelpText help{{8, 11, 72, 22},
                        {"This screen describes the frequency distribution of the ",
                         "states in which new patients first arrive in the",
                         "simulation. Consider a set of 100 new patients, and",
                         "give for each state how many of these 100 patients",
                         "are in that state when they arrive. A state in which no",
                         "new patient arrives is given 0. Each one arrives in one",
                         "state. Clearly the numbers must all add up to 100."}};
    do {
        draw_state_screen(s);
        std::vector<ui::FormField> fields;
        for (int k = 1; k <= states; ++k) {
            fields.push_back(ui::integer_field(40, 9 + k, "####", 0, 100,
                                               &set_up.state_percent[static_cast<std::size_t>(k)]));
        }
        run_form(s, std::move(fields), help);
        // Adds just the states of this model, the ones that had a field.
        if (sum_of(set_up.state_percent, states) == 100) {
            return;
        }
        show_sum_error(
            s, 14, fmt::format("The {} percentages do not add up to 100. Please correct", states));
    } while (true);
}

}  // namespace

ArrivalSetUp ask_arrival_set_up(ArrivalScreens& s) {
    ArrivalSetUp set_up;
    set_up.arrival_rule = ask_rule(s);
    switch (set_up.arrival_rule) {
        // Returns before the percentage screens, so the percentages keep the values that
        // ArrivalSetUp starts with.
        case ArrivalRule::none:
            return set_up;
        case ArrivalRule::constant:
            ask_constant_interval(s, set_up);
            break;
        case ArrivalRule::poisson:
            ask_mean_interval(s, set_up);
            break;
        case ArrivalRule::time_dependent_poisson:
            ask_yearly_rates(s, set_up);
            break;
    }
    ask_category_percentages(s, set_up);
    ask_state_percentages(s, set_up);
    return set_up;
}

ArrivalSetUp set_up_arrivals(ArrivalScreens& s, const ui::FileSystem& files,
                             sim::RandomStreams& streams) {
    const ArrivalSetUp set_up = ask_arrival_set_up(s);
    if (set_up.arrival_rule == ArrivalRule::none) {
        // Only the known patients enter the runs.
        files.remove(formats::kGeneratedPatientsFile);
        return set_up;
    }
    // Generation is finished before the file is touched: if it throws, an earlier generated file
    // is still as it was. The draws advance the caller's streams, whereas the branch without new
    // cases draws nothing.
    const std::vector<formats::PatientRecord> patients =
        generate_new_patients(set_up, s.model, s.run_length_years, streams);
    formats::save_patients(files.path(formats::kGeneratedPatientsFile), patients);
    return set_up;
}

}  // namespace patients
