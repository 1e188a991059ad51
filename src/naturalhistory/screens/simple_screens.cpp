/*
 * Lets the user edit both transitions of a three-state model on one screen. edit_simple_durations
 * hands run_durations_screen a builder, which takes the model data from the block, binds the
 * fields to durations[1] and durations[2], and supplies a callback that draws the diagram and help
 * text. The same two transitions also go into the screen as slots.
 */
#include "naturalhistory/screens/simple_screens.h"

#include "naturalhistory/screens/durations_screen.h"

namespace naturalhistory {

namespace {

void draw_simple_durations(ModelScreenContext& c) {
    draw_model_screen(c, 3);
    draw_state(c, 10, 10, " HIV+ ");
    draw_horizontal(c, 15, 10, 21, Arrow::right);
    draw_state(c, 37, 10, " AIDS ");
    draw_horizontal(c, 43, 10, 22, Arrow::right);
    draw_state(c, 66, 10, " Death ");
    draw_help_box(c, {10, 13, 70, 22},
                  {{13, 14, "Please give the mean (average) time M and a time T (both"},
                   {13, 15, "in MONTHS),  plus the percentage  P of patients who have"},
                   {13, 16, "made this transition by time T. The best results will be"},
                   {13, 17, "obtained when P is less than 30 or greater than 70."},
                   {26, 19, "Mean"},
                   {42, 19, "Time"},
                   {42, 20, "Percentage"}});
    draw_sample_fields(c, 31, 19, 37, 19, 37, 20);
}

}  // namespace

void edit_simple_durations(ModelScreenContext& c) {
    run_durations_screen(c, [&c] {
        formats::SimpleModelData& data = c.block().simple();
        DurationsScreen s;
        s.draw = [&c] { draw_simple_durations(c); };
        add_mtp_fields(s.form.fields, data.durations[1], {20, 9, 27, 9, 27, 10});
        add_mtp_fields(s.form.fields, data.durations[2], {48, 9, 55, 9, 55, 10});
        // Ctrl-Left / Ctrl-Right of fields 1..6.
        constexpr int kCtrl[6][2] = {{6, 2}, {1, 3}, {1, 4}, {2, 5}, {4, 1}, {5, 1}};
        // Links hold field numbers counted from 1 while the vector counts from 0, so row 0 belongs
        // to field 1: Ctrl-Left leads to 6 and Ctrl-Right to 2. Both add_mtp_fields calls must
        // come first, because the loop indexes six existing fields.
        for (int f = 0; f < 6; ++f) {
            s.form.fields[static_cast<std::size_t>(f)].links.ctrl_left = kCtrl[f][0];
            s.form.fields[static_cast<std::size_t>(f)].links.ctrl_right = kCtrl[f][1];
        }
        s.form.help_keys = MovementKeys::up_down;
        s.form.help_place = HelpPlace::lower_right;
        s.transitions.push_back(transition_slots(data, 1));
        s.transitions.push_back(transition_slots(data, 2));
        return s;
    });
}

}  // namespace naturalhistory
