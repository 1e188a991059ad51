/*
 * Runs two nested forms over one cycle record: the outer edits the four general values, and F8 on
 * its first field opens the inner one over the episode grid. The fields point into the record, so
 * typed values land there directly and the inner form sees the episode count just entered. Both
 * loops end on the same percentage check; a failure shows the error and reopens the form with the
 * values still in place. Brightness marks the part being edited, so the labels and grid are
 * redrawn on entering and leaving the inner form.
 */
#include "naturalhistory/screens/acute_remission_screen.h"

#include <string>

#include "naturalhistory/episode_grid.h"
#include "naturalhistory/natural_history_checks.h"
#include "ui/keys.h"

namespace naturalhistory {

namespace {

// Fills the unused positions of a grid value: 5 in three columns shows as the digit and two of
// these.
constexpr std::uint8_t kMiddleDot = 250;
// Shared by both forms for their field messages, between the last upper label on row 9 and the
// grid heading on row 13.
constexpr int kMessageRow = 11;

// Grid columns are 12 apart: column 1 starts at 5 and column 6 at 65.
int label_col(int episode) {
    return 12 * episode_place(episode).column - 7;
}
// Each grid row takes three screen rows: rows 1, 2 and 3 put their labels on 15, 18 and 21. The
// value of row 3 then falls on 22, the last row the grid clears.
int label_row(int episode) {
    return 3 * episode_place(episode).row + 12;
}
// Three to the right centres a three-digit value under the nine characters of "Episode 1".
int value_col(int episode) {
    return label_col(episode) + 3;
}
int value_row(int episode) {
    return label_row(episode) + 1;
}

std::string screen_title(CycleInstance instance) {
    switch (instance) {
        case CycleInstance::who_aids:
            return "Cycling between Acute episodes and Remission in Stage AIDS";
        case CycleInstance::cdc_c1:
            return "Cycling between Acute episodes and Remission in Stage IV C1";
        case CycleInstance::cdc_c1_plus_d:
            break;
    }
    return "Cycling between Acute episodes and Remission in Stage IV C1 plus D";
}

struct CycleLabel {
    int col;
    int row;
    const char* text;
};
// The entry fields sit just after these texts at positions written out in edit_acute_remission, so
// moving or lengthening a label means moving its field too.
constexpr CycleLabel kUpperLabels[] = {
    {5, 5, "Mean remission time (WEEKS):-"},
    {45, 5, "(Fixed) acute time (DAYS):-"},
    {5, 7, "% who die via Terminal illness:- "},
    {5, 9, "Maximum number of acute episodes (cannot be more than 18):-"},
};

// Only the foreground changes; the label background is kept so that dimmed text blends with the
// area around it.
ui::TextColour dimmed(const ModelScreenStyle& style) {
    return {ui::kLightGray, style.entry.label.bg};
}

void draw_upper_labels(ModelScreenContext& c, ui::TextColour colour) {
    for (const CycleLabel& label : kUpperLabels) {
        write_in(c.screen, colour, label.col, label.row, label.text);
    }
}

/// The labels and values of the episodes in use, over a cleared grid area.
void draw_episode_grid(ModelScreenContext& c, const formats::AcuteRemissionCycle& cycle,
                       ui::TextColour label) {
    const ModelScreenStyle style = c.style();
    // The clear fills with the current colour, so the label colour has to be set first. Clearing
    // before drawing also removes episodes no longer in use, such as 3 to 7 when the count drops
    // from 7 to 2.
    c.screen.set_colour(style.entry.label);
    c.screen.clear({3, 14, 77, 22});
    const int n = cycle.max_episodes;
    // A new record may hold a count of 0, which draws nothing; the bound of 18 keeps a larger
    // count from running past the grid.
    for (int e = 1; e <= n && e <= 18; ++e) {
        write_in(c.screen, label, label_col(e), label_row(e), "Episode " + std::to_string(e));
        ui::draw_field_text(c.screen, value_col(e), value_row(e), 3,
                            std::to_string(cycle.episode_death_percent[e]),
                            {ui::kLightGray, ui::kGreen}, kMiddleDot);
    }
}

void draw_cycle_screen(ModelScreenContext& c, CycleInstance instance,
                       const formats::AcuteRemissionCycle& cycle) {
    const ModelScreenStyle style = c.style();
    ui::Screen& screen = c.screen;
    draw_model_frame(c, {ui::kWhite, ui::kBlack},
                     c.console.monochrome() ? style.footer : ui::TextColour{ui::kYellow, ui::kGreen});
    write_centred_in(screen, style.entry.help, 1, ui::kColumns, 2, screen_title(instance));
    write_centred_in(screen, style.category, 1, ui::kColumns, 3, category_line(c.editor));
    draw_upper_labels(c, style.entry.label);
    write_centred_in(screen, style.entry.label, 1, ui::kColumns, 13,
                     " Percentages who die after each acute episode ");
    // The grid starts dimmed because the outer form takes the keys first.
    draw_episode_grid(c, cycle, dimmed(style));
}

void show_percentage_error(ModelScreenContext& c) {
    show_text_window(c, {5, 5, 77, 11},
                     {{0, 5, "*** I N P U T   E R R O R ***"},
                      {8, 7, "The last percentage must be 100, since all patients in this state "},
                      {8, 8, "will die. All the preceding percentages must be less than 100."},
                      {0, 10, "PRESS ANY KEY AND INPUT DATA AGAIN."}},
                     c.console.monochrome() ? c.style().error : ui::TextColour{ui::kWhite, ui::kRed},
                     false);
}

void show_cycle_help(ModelScreenContext& c) {
    show_text_window(
        c, {3, 15, 78, 23},
        {{5, 16, " Stages IV C1 and IV C1 plus D are characterised by alternating periods "},
         {5, 17, " of acute illness and remission.  The time in remission is variable but "},
         {5, 18, " the duration of each acute episode is fixed. A patient may survive any "},
         {5, 19, " number of acute episodes, up to a maximum of 18.   Anybody who dies as "},
         {5, 20, " a result of an acute episode may,  or may not, pass through a terminal "},
         {5, 21, " phase before death."},
         {45, 22, "Press any key to continue"}},
        c.console.monochrome() ? c.style().help_window : ui::TextColour{ui::kYellow, ui::kMagenta},
        false);
}

}  // namespace

// Returns a reference into the block itself, so edits through it change the stored record without
// a copy back.
formats::AcuteRemissionCycle& instance_cycle(ModelScreenContext& c, CycleInstance instance) {
    switch (instance) {
        case CycleInstance::who_aids:
            return c.block().who().aids_cycle;
        case CycleInstance::cdc_c1:
            return c.block().cdc().c1_cycle;
        case CycleInstance::cdc_c1_plus_d:
            break;
    }
    return c.block().cdc().c1d_cycle;
}

// Needs an episode count of 1 to 18. The loop has no way out except a passing check.
void edit_episode_percentages(ModelScreenContext& c, formats::AcuteRemissionCycle& cycle) {
    const ModelScreenStyle style = c.style();
    const int n = cycle.max_episodes;
    draw_upper_labels(c, dimmed(style));
    draw_episode_grid(c, cycle, style.entry.label);
    for (;;) {
        // The form is moved into the run below, so each round builds a new one. Its fields show
        // what was typed before, so only the wrong percentages need retyping.
        ModelForm form;
        for (int e = 1; e <= n; ++e) {
            ui::FormField field = ui::integer_field(value_col(e), value_row(e), "###", 0, 100,
                                                    &cycle.episode_death_percent[e]);
            // Up and Down follow the grid column, while the next and previous links follow the
            // episode numbers and wrap: with seven episodes, next from 7 is 1.
            const EpisodeNeighbours to = episode_neighbours(e, n);
            // Return goes on to the next episode: Down alone would keep it on one grid row.
            field.links = {to.up, to.down, to.next, to.previous, to.next};
            field.message = "Press F10 to finish editing percentages";
            form.fields.push_back(std::move(field));
        }
        form.message_row = kMessageRow;
        form.on_key = [&c](ui::Form&, int key) {
            if (key == ui::kF1) {
                show_cycle_help(c);
                return true;
            }
            return false;
        };
        run_model_form(c, std::move(form));
        if (check_episode_percentages(cycle)) {
            break;
        }
        show_percentage_error(c);
    }
    // Swaps the brightness back for the outer form, which is still running when this was opened by
    // F8.
    draw_upper_labels(c, style.entry.label);
    draw_episode_grid(c, cycle, dimmed(style));
}

void edit_acute_remission(ModelScreenContext& c, CycleInstance instance) {
    for (;;) {
        formats::AcuteRemissionCycle& cycle = instance_cycle(c, instance);
        draw_cycle_screen(c, instance, cycle);
        ModelForm form;
        form.fields = {ui::integer_field(35, 5, "###", 1, 999, &cycle.mean_remission_weeks),
                       ui::integer_field(73, 5, "###", 1, 99, &cycle.acute_days),
                       ui::integer_field(38, 7, "###", 0, 100, &cycle.terminal_percent),
                       ui::integer_field(65, 9, "###", 1, 18, &cycle.max_episodes)};
        form.fields[0].message = "Press F8 to edit % who die after each acute episode";
        form.message_row = kMessageRow;
        // Capturing the cycle by reference lets F8 see the count as it stands at that moment, not
        // as it was when the form was built.
        form.on_key = [&c, &cycle](ui::Form& f, int key) {
            if (key == ui::kF1) {
                show_cycle_help(c);
                return true;
            }
            // Fields count from 1 here, so F8 works only on the remission time, the field whose
            // message offers it.
            if (key != ui::kF8 || f.current() != 1) {
                return false;
            }
            // The remission time typed before F8 is kept, and held to its range.
            if (!f.take_typed()) {
                // A refused value ends the F8 here: a remission time of 0 is outside 1 to 999, so
                // the grid stays closed and the number has to be entered again.
                return true;
            }
            // The percentages of no episodes could never pass their check.
            if (cycle.max_episodes >= 1 && cycle.max_episodes <= 18) {
                // The inner form writes its own hint on this row; without the clear, parts of the
                // longer F8 hint would remain beside it.
                c.screen.set_colour(c.style().entry.label);
                c.screen.clear({5, kMessageRow, 75, kMessageRow});
                edit_episode_percentages(c, cycle);
                // The inner form has drawn over the screen and taken the cursor, so the outer one
                // is redrawn and resumes on the number of episodes.
                f.request_redraw();
                f.move_to(4);
            }
            return true;
        };
        run_model_form(c, std::move(form));
        // Checked here too because the count can change after the percentages were accepted:
        // cutting seven episodes to two can leave 45 as the last percentage.
        if (check_episode_percentages(cycle)) {
            return;
        }
        show_percentage_error(c);
    }
}

}  // namespace naturalhistory
