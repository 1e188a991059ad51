/*
 * Draws the WHO state diagram and edits numbers placed on its arrows, writing straight into the
 * model data of the block. The path editor runs its own loop of drawing, form and check, and
 * returns once the percentages add up. The durations editor leaves the loop to
 * run_durations_screen and only builds the screen: a draw callback, the transition fields, two day
 * fields and a check on leaving these.
 */
#include "naturalhistory/screens/who_screens.h"

#include "naturalhistory/screens/durations_screen.h"

namespace naturalhistory {

namespace {

constexpr std::uint8_t kTeeRight = 195;   // ├
constexpr std::uint8_t kTeeDown = 194;    // ┬
constexpr std::uint8_t kCornerUp = 192;   // └
constexpr std::uint8_t kCornerDown = 191;  // ┐

void draw_who_diagram(ModelScreenContext& c) {
    draw_model_screen(c, 3);
    // HIV+ to PGL; down from HIV+ to the ARC and AIDS lines.
    draw_horizontal(c, 10, 5, 19, Arrow::right);
    draw_vertical(c, 11, 6, 9, Arrow::none);
    // Junctions and corners go on after the lines they sit on. The tee at column 11 lies inside
    // the row 5 line that starts at column 10, and the one at row 11 lies inside the vertical line
    // from row 6, so drawing the lines later would wipe them out.
    put_char(c, 11, 5, kTeeDown);
    put_char(c, 11, 11, kTeeRight);
    put_char(c, 11, 15, kCornerUp);
    draw_horizontal(c, 12, 11, 17, Arrow::right);
    draw_horizontal(c, 12, 15, 35, Arrow::right);
    // PGL to ARC and to AIDS.
    draw_vertical(c, 32, 6, 4, Arrow::down);
    draw_horizontal(c, 35, 5, 17, Arrow::none);
    put_char(c, 52, 5, kCornerDown);
    draw_vertical(c, 52, 6, 8, Arrow::down);
    // ARC to AIDS.
    draw_horizontal(c, 35, 11, 16, Arrow::none);
    put_char(c, 51, 11, kCornerDown);
    draw_vertical(c, 51, 12, 2, Arrow::down);
    // AIDS to Term, Term to Death, AIDS to Death.
    draw_horizontal(c, 54, 15, 16, Arrow::right);
    draw_vertical(c, 74, 16, 5, Arrow::down);
    draw_vertical(c, 51, 16, 6, Arrow::none);
    put_char(c, 51, 22, kCornerUp);
    draw_horizontal(c, 52, 22, 17, Arrow::right);
    draw_state(c, 4, 5, " HIV+ ");
    draw_state(c, 30, 5, " PGL ");
    draw_state(c, 30, 11, " ARC ");
    draw_state(c, 48, 15, " AIDS ");
    draw_state(c, 71, 15, " Term ");
    draw_state(c, 70, 22, " Death ");
}

/// The paths error of the WHO paths screen, naming the state whose paths do not total 100.
void show_who_paths_error(ModelScreenContext& c, const std::string& state) {
    show_error_window(c, {4, 18, 36, 23},
                      {{0, 18, "*** E R R O R ***"},
                       {0, 19, "All Paths From"},
                       {0, 20, state},
                       {0, 21, "MUST add up to"},
                       {0, 22, "100"}},
                      true);
}

}  // namespace

void edit_who_paths(ModelScreenContext& c) {
    for (;;) {
        formats::WhoModelData& data = c.block().who();
        draw_who_diagram(c);
        draw_help_box(c, {5, 18, 36, 23},
                      {{0, 19, "Please give the percentage  "},
                       {0, 20, "of patients who follow each "},
                       {0, 21, "path. The numbers leaving   "},
                       {0, 22, "each state must total 100.  "}});
        ModelForm form;
        // Places follow the numbering of the paths: HIV+ to PGL, to ARC and to AIDS, then PGL to
        // AIDS and PGL to ARC. ARC has a single way out, so it needs no percentage.
        constexpr int kPlaces[5][2] = {{19, 5}, {19, 11}, {19, 15}, {41, 5}, {31, 8}};
        add_percent_fields(form.fields, kPlaces, "###", data.path_percent);
        link_side_by_side(form.fields);
        run_model_form(c, std::move(form));
        const auto& p = data.path_percent;
        // Entries 1 to 3 leave HIV+ and 4 and 5 leave PGL. The totals must match exactly: 33 + 33
        // + 33 gives 99 and is refused. Both are worked out before a message appears, so one pass
        // can report both states.
        const bool from_hiv = p[1] + p[2] + p[3] == 100;
        const bool from_pgl = p[4] + p[5] == 100;
        if (!from_hiv) {
            show_who_paths_error(c, " HIV+ ");
        }
        if (!from_pgl) {
            show_who_paths_error(c, " PGL");
        }
        // A failed check goes round again with the entered numbers still in the block, so the user
        // corrects them instead of starting over.
        if (from_hiv && from_pgl) {
            return;
        }
    }
}

void edit_who_durations(ModelScreenContext& c) {
    run_durations_screen(c, [&c] {
        formats::WhoModelData& data = c.block().who();
        DurationsScreen s;
        s.draw = [&c] {
            draw_who_diagram(c);
            draw_help_box(c, {4, 17, 48, 23},
                          {{6, 18, "Please give the mean (average) time M and"},
                           {6, 19, "a time T (both in MONTHS),  plus the per-"},
                           {6, 20, "centage  P of patients who have made this"},
                           {6, 21, "transition by time T."}});
            draw_sample_fields(c, 33, 21, 38, 21, 38, 22);
            write_in(c.screen, c.style().entry.label, 68, 18, "Min ");
            write_in(c.screen, c.style().entry.label, 75, 18, "days");
            write_in(c.screen, c.style().entry.label, 68, 20, "Max ");
            write_in(c.screen, c.style().entry.label, 75, 20, "days");
        };
        // Each row gives column and row of M, then of T, then of P, so the first transition has M
        // at 16,5, T at 22,5 and P just below at 22,6. The first five rows keep the order of the
        // paths screen; the sixth is ARC to AIDS.
        constexpr MtpPlaces kPlaces[6] = {{16, 5, 22, 5, 22, 6},   {16, 11, 22, 11, 22, 12},
                                          {16, 15, 22, 15, 22, 16}, {37, 5, 43, 5, 43, 6},
                                          {28, 8, 33, 8, 33, 9},    {37, 11, 43, 11, 43, 12}};
        add_transitions(s, data, 1, kPlaces);
        formats::TerminalDays& days = data.terminal_days;
        s.form.fields.push_back(ui::integer_field(72, 18, "##", 0, 99, &days.terminal_min_days));
        s.form.fields.push_back(ui::integer_field(72, 20, "##", 0, 99, &days.terminal_max_days));
        // Linking takes the whole field list, so it has to wait until the two day fields have been
        // added.
        link_side_by_side(s.form.fields);
        // Six transitions of three fields take numbers 1 to 18, which makes the minimum days 19
        // and the maximum days 20; adding fields ahead of them would shift these numbers. The
        // capture of days refers to the object in the block, not to the local name, so it outlives
        // the builder.
        s.form.on_leave = [&c, &days](ui::Form&, int left) {
            if (left == 19 || left == 20) {
                warn_if_min_above_max(c, days);
            }
        };
        s.form.help_keys = MovementKeys::up_down;
        s.form.help_place = HelpPlace::lower_left;
        return s;
    });
}

}  // namespace naturalhistory
