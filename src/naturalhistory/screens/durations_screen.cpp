/*
 * Runs a durations form again and again until every transition on it is complete, and supplies the
 * field and label helpers such screens share. Each pass builds the screen, draws it, records the
 * starting values, runs the form and then estimates what changed. The form is used up by a pass,
 * so the builder is called anew each time.
 */
#include "naturalhistory/screens/durations_screen.h"

#include "naturalhistory/screens/parameter_change_check.h"

namespace naturalhistory {

void run_durations_screen(ModelScreenContext& c, const std::function<DurationsScreen()>& build) {
    for (;;) {
        DurationsScreen shown = build();
        shown.draw();
        // Must be made before the form runs, so that it remembers the values from before the
        // user's edits.
        ParameterChangeCheck check(c.estimation_ui(), shown.transitions);
        // The screen's own hook is taken out before its place is overwritten. The wrapper refers
        // to this local and to check, and both outlive the form.
        ui::LeaveHook also = std::move(shown.form.on_leave);
        shown.form.on_leave = [&check, &also](ui::Form& form, int left) {
            // Leaving the screen estimates without asking, below.
            if (form.ending_key() == 0 && check.after_field_left()) {
                form.request_redraw();
            }
            if (also) {
                also(form, left);
            }
        };
        run_model_form(c, std::move(shown.form));
        // Has to come before the completeness test: a failed estimate resets M, T and P to 0,
        // which must bring the screen back.
        check.before_leaving();
        if (check.all_complete()) {
            return;
        }
        show_zero_value_window(c);
    }
}

void warn_if_min_above_max(ModelScreenContext& c, const formats::TerminalDays& days) {
    // A 0 counts as not entered: 10 and 5 give the warning, 10 and 0 do not.
    if (days.terminal_min_days > 0 && days.terminal_max_days > 0 &&
        days.terminal_min_days > days.terminal_max_days) {
        show_error_window(c, {42, 4, 70, 7},
                          {{44, 5, "Min value must be <= max"}, {44, 6, "Press any key to continue"}},
                          true);
    }
}

void add_mtp_fields(std::vector<ui::FormField>& fields, formats::TransitionDuration& times,
                    const MtpPlaces& at) {
    // The order M, T, P fixes the field numbers callers rely on. The fields keep the addresses of
    // these members, so times must outlive the form.
    fields.push_back(ui::integer_field(at.m_col, at.m_row, "####", 0, 999, &times.mean_months));
    fields.push_back(ui::integer_field(at.t_col, at.t_row, "####", 0, 999, &times.time_months));
    fields.push_back(
        ui::integer_field(at.p_col, at.p_row, "####", 0, 100, &times.percent_by_time));
}

void draw_sample_fields(ModelScreenContext& c, int m_col, int m_row, int t_col, int t_row,
                        int p_col, int p_row) {
    const ui::TextColour field = c.style().entry.form.field;
    write_in(c.screen, field, m_col, m_row, "  M ");
    write_in(c.screen, field, t_col, t_row, "  T ");
    write_in(c.screen, field, p_col, p_row, "  P ");
}

}  // namespace naturalhistory
