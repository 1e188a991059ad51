/*
 * Provides two screens over one shared diagram of the routes between disease groups: one takes the
 * percentage following each path, the other the timing of each change of state. The paths screen
 * loops over drawing, editing and checking until the numbers leaving each state total 100, with a
 * rule run whenever a field is left. The durations screen hands a builder to run_durations_screen
 * and supplies the drawing, the field places and the links. Field places are fixed screen
 * coordinates, so they must be moved together with the diagram.
 */
#include "naturalhistory/screens/cdc_progression_screens.h"

#include "naturalhistory/path_rules.h"
#include "naturalhistory/screens/durations_screen.h"

namespace naturalhistory {

namespace {

// Box-drawing codes of the PC character set (code page 437), written as single bytes to screen
// cells.
constexpr std::uint8_t kCornerDownRight = 218;  // ┌
constexpr std::uint8_t kCornerUpRight = 192;    // └
constexpr std::uint8_t kTeeRight = 195;         // ├
constexpr std::uint8_t kTeeLeft = 180;          // ┤
constexpr std::uint8_t kCross = 197;            // ┼

/// A trunk down `col` from `top` to `bottom`, fed from the left on `from_row`, with a branch
/// to an arrowhead at `arrow_col` on each of `rows`.
void draw_fan(ModelScreenContext& c, int from_col, int from_row, int col, int top, int bottom,
              std::initializer_list<int> rows, int arrow_col) {
    // The feed stops one column short of the trunk, whose own cell gets a junction character
    // below.
    if (col > from_col) {
        draw_horizontal(c, from_col, from_row, col - from_col, Arrow::none);
    }
    // The trunk goes down first, because the corners, tees and junction that follow overwrite some
    // of its cells.
    draw_vertical(c, col, top, bottom - top + 1, Arrow::none);
    for (int row : rows) {
        draw_horizontal(c, col + 1, row, arrow_col - col - 1, Arrow::right);
        put_char(c, col, row, row == top ? kCornerDownRight : row == bottom ? kCornerUpRight : kTeeRight);
    }
    // The feed's junction is drawn last, since the loop may already have put a corner or tee in
    // that cell. A feed on row 9 with branches on 5, 8, 11 and 14 gets the left tee; one on row 8
    // with branches on 5, 8 and 11 gets the cross. A feed level with the top or bottom branch
    // needs a T shape instead of the corner.
    if (from_row != top && from_row != bottom) {
        bool branch = false;
        for (int row : rows) {
            branch = branch || row == from_row;
        }
        put_char(c, col, from_row, branch ? kCross : kTeeLeft);
    } else {
        put_char(c, col, from_row, from_row == top ? 194 : 193);  // ┬ ┴
    }
}

void draw_progression_diagram(ModelScreenContext& c) {
    draw_model_screen(c, 3);
    write_centred_in(c.screen, c.style().entry.help, 1, ui::kColumns, 2,
                     "Progression of patients from CDC Group II to Group IV ");
    // Each fan starts just right of its source state: the five characters at column 3 end at 7, so
    // the feed begins at 8.
    draw_fan(c, 8, 9, 10, 5, 14, {5, 8, 11, 14}, 25);
    draw_fan(c, 31, 8, 33, 5, 11, {5, 8, 11}, 48);
    draw_fan(c, 31, 14, 33, 14, 17, {14, 17}, 48);
    draw_fan(c, 54, 8, 56, 5, 8, {5, 8}, 72);
    draw_state(c, 3, 9, " II  ");
    draw_state(c, 26, 5, " II  ");
    draw_state(c, 26, 8, " IIA ");
    draw_state(c, 26, 11, " IV  ");
    draw_state(c, 26, 14, " III ");
    draw_state(c, 49, 5, " IIA ");
    draw_state(c, 49, 8, " III ");
    draw_state(c, 49, 11, " IV  ");
    draw_state(c, 49, 14, " III ");
    draw_state(c, 49, 17, " IV  ");
    draw_state(c, 73, 5, " III ");
    draw_state(c, 73, 8, " IV  ");
}

void draw_legend(ModelScreenContext& c, const ui::Rect& rect, const char* last_line) {
    draw_help_box(c, rect,
                  {{4, 19, "II  : asymptomatic HIV+      "},
                   {4, 20, "IIA : as II, with prophylaxis"},
                   {4, 21, "III : PGL"},
                   {4, 22, last_line}});
}

// Two groups of paths leave a III state, at columns 26 and 49, and both are reported with the
// default text.
const char* paths_message(ProgressionGroup group) {
    switch (group) {
        case ProgressionGroup::from_ii:
            return "All paths from II";
        case ProgressionGroup::from_iia:
            return "All paths from IIA";
        default:
            return "All paths from III";
    }
}

}  // namespace

void edit_cdc_progression_paths(ModelScreenContext& c) {
    for (;;) {
        auto& percent = c.block().cdc().progression_percent;
        draw_progression_diagram(c);
        draw_legend(c, {2, 18, 42, 23}, "IV  : AIDS Related Complex and AIDS");
        draw_help_box(c, {48, 18, 78, 23},
                      {{50, 19, "Please give the  percentage"},
                       {50, 20, "of patients who follow each"},
                       {50, 21, "path.  The  numbers leaving"},
                       {50, 22, "each state must total 100. "}});
        ModelForm form;
        // The order matches the stored percentages: 1 to 4 leave II, 5 to 7 leave IIA, 8 and 9
        // leave the III of the second column, and 10 and 11 that of the third. Rows are those of
        // the branches in the diagram.
        constexpr int kPlaces[11][2] = {{20, 5},  {20, 8},  {20, 11}, {20, 14}, {43, 5}, {43, 8},
                                        {43, 11}, {43, 14}, {43, 17}, {67, 5},  {67, 8}};
        add_percent_fields(form.fields, kPlaces, "####", percent);
        // Up goes to the previous field of the same column, from its top to its bottom.
        constexpr int kUp[11] = {4, 1, 2, 3, 9, 5, 6, 7, 8, 11, 10};
        // The links hold field numbers counted from 1, while the vector is indexed from 0.
        for (int k = 0; k < 11; ++k) {
            form.fields[static_cast<std::size_t>(k)].links.up = kUp[k];
        }
        link_side_by_side(form.fields);
        form.help_keys = MovementKeys::with_ctrl_arrows;
        form.on_leave = [&c, &percent](ui::Form& f, int left) {
            const ProgressionRuleResult result = apply_progression_rule(percent, left);
            if (result.refused != ProgressionGroup::none) {
                // A column of 0 centres the line: 17 characters in columns 40 to 70 start at 47.
                show_text_window(c, {40, 20, 70, 23},
                                 {{0, 21, paths_message(result.refused)},
                                  {0, 22, "MUST add up to 100."}},
                                 c.style().error, false);
            }
            if (result.changed) {
                f.request_redraw();
            }
        };
        run_model_form(c, std::move(form));
        // Checked again after the form ends, because a group left unfinished, such as 60, 30, 0,
        // 0, is not refused while editing.
        if (progression_paths_total(percent)) {
            return;
        }
        show_error_window(c, {12, 14, 68, 20},
                          {{0, 14, "*** I N P U T   E R R O R ***"},
                           {0, 16, " Each box must contain a number between 0 and 100, "},
                           {0, 17, " and the numbers leaving each state MUST add up to 100."},
                           {0, 18, "PRESS ANY KEY AND INPUT DATA AGAIN"}},
                          false);
    }
}

void edit_cdc_progression_durations(ModelScreenContext& c) {
    run_durations_screen(c, [&c] {
        formats::CdcModelData& data = c.block().cdc();
        DurationsScreen s;
        s.draw = [&c] {
            draw_progression_diagram(c);
            draw_legend(c, {2, 18, 34, 23}, "IV  : ARC and AIDS");
            draw_help_box(c, {36, 18, 79, 23},
                          {{38, 19, "Give the mean M and a time T (in MONTHS)"},
                           {38, 20, "and the percentage  P of people who have "},
                           {38, 21, "made the transition"},
                           {38, 22, "by time T."}});
            draw_sample_fields(c, 65, 21, 71, 21, 71, 22);
        };
        // Each row gives column and row for M, T and P in turn, with M and T just above the branch
        // and P on it. Only seven of the eleven paths appear, because the four that lead back to
        // the same state have no transition to time.
        constexpr MtpPlaces kPlaces[7] = {{12, 7, 17, 7, 17, 8},    {12, 10, 17, 10, 17, 11},
                                          {12, 13, 17, 13, 17, 14}, {35, 7, 40, 7, 40, 8},
                                          {35, 10, 40, 10, 40, 11}, {35, 16, 40, 16, 40, 17},
                                          {59, 7, 64, 7, 64, 8}};
        // Seven places starting at transition 1 give 21 fields, three to a transition.
        add_transitions(s, data, 1, kPlaces);
        link_side_by_side(s.form.fields);
        s.form.help_keys = MovementKeys::with_ctrl_arrows;
        return s;
    });
}

}  // namespace naturalhistory
