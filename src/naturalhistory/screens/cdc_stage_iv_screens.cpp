/*
 * Draws one path diagram and lays two different entry forms over it: percentages for the paths, or
 * M, T, P and terminal days for the transitions. The form fields write straight into the CDC data
 * of the current block, so there is no separate save step and refused values stay in place while
 * the user corrects them. The percentages screen runs its own loop until every group passes the
 * total check; the durations screen hands a builder to run_durations_screen, which owns the loop.
 * Both number their fields from 1 in the order they are added, and the leave hooks depend on those
 * numbers.
 */
#include "naturalhistory/screens/cdc_stage_iv_screens.h"

#include "naturalhistory/path_rules.h"
#include "naturalhistory/screens/durations_screen.h"

namespace naturalhistory {

namespace {

// These are code page 437 bytes, one per screen cell, so a corner or junction can be put over a
// single cell of a line already drawn.
constexpr std::uint8_t kTeeLeft = 180;   // ┤
constexpr std::uint8_t kTeeUp = 193;     // ┴
constexpr std::uint8_t kCornerDownRight = 218;  // ┌
constexpr std::uint8_t kCornerUpRight = 192;    // └
constexpr std::uint8_t kCornerDownLeft = 191;   // ┐
constexpr std::uint8_t kCornerUpLeft = 217;     // ┘

// Works in layers, since later writes replace earlier ones: lines first, then the corners and
// junctions on them, then the state labels and the legend.
void draw_stage_iv_diagram(ModelScreenContext& c) {
    const ModelScreenStyle style = c.style();
    draw_model_screen(c, 0);
    write_centred_in(c.screen, style.title, 1, ui::kColumns, 1, " Patients with stage IV disease ");
    write_centred_in(c.screen, style.category, 1, ui::kColumns, 2, "  " + category_line(c.editor));
    // ARC to ARC (stays), C1 and D.
    draw_horizontal(c, 8, 6, 1, Arrow::none);
    // Sixteen cells from row 3 end on row 18, exactly where the two corners go. The corners and
    // the crossing on row 6 must follow this call or the plain line would cover them.
    draw_vertical(c, 9, 3, 16, Arrow::none);
    put_char(c, 9, 3, kCornerDownRight);
    put_char(c, 9, 6, 197);  // ┼
    put_char(c, 9, 18, kCornerUpRight);
    for (int row : {3, 6, 18}) {
        draw_horizontal(c, 10, row, 14, Arrow::right);
    }
    // C1 down and D up to C1 & D.
    draw_vertical(c, 27, 7, 4, Arrow::down);
    draw_vertical(c, 27, 14, 4, Arrow::up);
    // C1, C1 & D and D to their Term boxes, each with a branch straight to Death.
    for (int row : {6, 12, 18}) {
        draw_horizontal(c, 30, row, 18, Arrow::right);
        put_char(c, 37, row, kTeeUp);
    }
    // Two cells fill rows 4 and 5, between the corner on row 3 and the tee on row 6. The other two
    // branches repeat this six and twelve rows lower.
    draw_vertical(c, 37, 4, 2, Arrow::none);
    draw_vertical(c, 37, 10, 2, Arrow::none);
    draw_vertical(c, 37, 16, 2, Arrow::none);
    for (int row : {3, 9, 15}) {
        put_char(c, 37, row, kCornerDownRight);
        // Thirty-two cells from column 38 reach column 69, so the branch just touches the line
        // down column 70.
        draw_horizontal(c, 38, row, 32, Arrow::none);
    }
    // Each Term box to Death: one line down column 70 into Death.
    for (int row : {6, 12, 18}) {
        draw_horizontal(c, 55, row, 15, Arrow::none);
    }
    draw_vertical(c, 70, 3, 16, Arrow::none);
    put_char(c, 70, 3, kCornerDownLeft);
    put_char(c, 70, 18, kCornerUpLeft);
    // Lines end here from the left on rows 6, 9 and 15. Rows 3 and 18 are the ends of the vertical
    // and have corners instead, and row 12 needs a crossing because it continues to the right.
    for (int row : {6, 9, 15}) {
        put_char(c, 70, row, kTeeLeft);
    }
    put_char(c, 70, 12, 197);  // ┼: Term C1 & D joins and goes on to Death
    put_char(c, 71, 12, 16);  // ►
    draw_state(c, 3, 6, " ARC ");
    draw_state(c, 25, 3, " ARC ");
    draw_state(c, 25, 6, " C1  ");
    draw_state(c, 22, 12, " C1 & D ");
    draw_state(c, 25, 18, "  D  ");
    for (int row : {6, 12, 18}) {
        draw_state(c, 49, row, " Term ");
    }
    draw_state(c, 72, 12, "  Death ");
    // The callers put their own box on the same rows at the left, reaching column 45 on the
    // durations screen, so this legend has to start to the right of that.
    draw_help_box(c, {48, 19, 79, 24},
                  {{49, 20, " ARC  : AIDS Related Complex"},
                   {49, 21, " C1   : PCP, other infections"},
                   {49, 22, " D    : KS, other cancers"},
                   {49, 23, " Term : Terminal illness"}});
}

// Any value other than arc or c1 gives D, including none, so callers must rule out none first.
const char* group_name(StageIvGroup group) {
    switch (group) {
        case StageIvGroup::arc:
            return " ARC ";
        case StageIvGroup::c1:
            return " C1 ";
        default:
            return " D ";
    }
}

// Gives the number of the first field in a group, following the order of kPlaces in
// edit_cdc_stage_iv_paths: 1 to 3 leave ARC, 4 and 5 leave C1, 6 to 8 leave D. Reordering kPlaces
// means changing these numbers too.
int first_field(StageIvGroup group) {
    switch (group) {
        case StageIvGroup::arc:
            return 1;
        case StageIvGroup::c1:
            return 4;
        default:
            return 6;
    }
}

// Uses the same rectangle as the instructions box of the percentages screen, so that screen has to
// be drawn again afterwards.
void show_stage_iv_paths_error(ModelScreenContext& c, StageIvGroup group) {
    show_error_window(c, {2, 19, 33, 24},
                      {{0, 19, "*** E R R O R ***"},
                       {0, 20, "All Paths From"},
                       {0, 21, group_name(group)},
                       {0, 22, "MUST add up to"},
                       {0, 23, "100"}},
                      false);
}

}  // namespace

// Checks twice: the leave hook applies the rule for the field just left, and the check after the
// form has ended looks at the percentages as a whole. Only the second one lets the function
// return.
void edit_cdc_stage_iv_paths(ModelScreenContext& c) {
    for (;;) {
        auto& percent = c.block().cdc().stage_iv_percent;
        draw_stage_iv_diagram(c);
        draw_help_box(c, {2, 19, 33, 24},
                      {{0, 20, "Please give the percentage   "},
                       {0, 21, "of patients who follow each  "},
                       {0, 22, "path. The numbers leaving    "},
                       {0, 23, "each state must total 100.  "}});
        ModelForm form;
        // Column and row of each field; the order here is the field numbering. The places lie on
        // the lines they describe: column 14, row 3 is on the line from ARC that covers columns 10
        // to 23.
        constexpr int kPlaces[8][2] = {{14, 3},  {14, 6},  {14, 18}, {32, 6},
                                       {26, 8},  {26, 14}, {39, 15}, {39, 18}};
        add_percent_fields(form.fields, kPlaces, "###", percent);
        // The captured references stay valid because the form finishes before this pass of the
        // loop ends. A refusal for C1, for example, shows the error, asks for a redraw and moves
        // to field 4.
        form.on_leave = [&c, &percent](ui::Form& f, int left) {
            const StageIvGroup refused = apply_stage_iv_rule(percent, left);
            if (refused != StageIvGroup::none) {
                show_stage_iv_paths_error(c, refused);
                f.request_redraw();
                f.move_to(first_field(refused));
            }
        };
        // The form is moved away here, which is why each pass builds a new one.
        run_model_form(c, std::move(form));
        const StageIvGroup short_group = stage_iv_group_not_totalling(percent);
        if (short_group == StageIvGroup::none) {
            return;
        }
        // Say which paths do not total 100, rather than only showing the screen again.
        show_stage_iv_paths_error(c, short_group);
    }
}

// The builder runs again for every showing. Its draw and on_leave functions are called after it
// has returned, so they capture only the context and the block's data, never the local s.
void edit_cdc_stage_iv_durations(ModelScreenContext& c) {
    run_durations_screen(c, [&c] {
        formats::CdcModelData& data = c.block().cdc();
        DurationsScreen s;
        s.draw = [&c] {
            draw_stage_iv_diagram(c);
            draw_help_box(c, {2, 19, 45, 24},
                          {{4, 20, "Give the mean M and a time T (in MONTHS)"},
                           {4, 21, "and the percentage  P of people who have "},
                           {4, 22, "made the transition"},
                           {4, 23, "by time T."}});
            draw_sample_fields(c, 33, 22, 38, 22, 38, 23);
            const ui::TextColour label = c.style().entry.label;
            // The labels leave columns 63 and 64 free for the two-digit fields. The Max rows 6, 12
            // and 18 lie on the lines to Death, so the labels must be written after the diagram.
            for (int row : {5, 11, 17}) {
                write_in(c.screen, label, 59, row, "Min ");
                write_in(c.screen, label, 65, row, " days");
                write_in(c.screen, label, 59, row + 1, "Max ");
                write_in(c.screen, label, 65, row + 1, " days");
            }
        };
        constexpr MtpPlaces kPlaces[5] = {{12, 5, 17, 5, 17, 6},    {12, 17, 17, 17, 17, 18},
                                          {20, 14, 25, 14, 25, 15}, {35, 14, 40, 14, 40, 15},
                                          {35, 17, 40, 17, 40, 18}};
        // Transitions 8 to 12 take three fields each, numbers 1 to 15. This must come before the
        // day fields are added, or those would not start at 16.
        add_transitions(s, data, 8, kPlaces);
        // Term C1, Term C1 plus D and Term D: minimum and maximum days, fields 16..21.
        constexpr int kDayRows[3] = {5, 11, 17};
        // Index 0 of terminal_days is not used here. Each state adds its minimum and then its
        // maximum, so state 2 gets fields 18 and 19.
        for (int t = 1; t <= 3; ++t) {
            formats::TerminalDays& days = data.terminal_days[t];
            s.form.fields.push_back(
                ui::integer_field(63, kDayRows[t - 1], "##", 0, 99, &days.terminal_min_days));
            s.form.fields.push_back(
                ui::integer_field(63, kDayRows[t - 1] + 1, "##", 0, 99, &days.terminal_max_days));
        }
        // Called once all 21 fields are in the list, so that the day fields are linked as well.
        link_side_by_side(s.form.fields);
        s.form.on_leave = [&c, &data](ui::Form&, int left) {
            if (left >= 16 && left <= 21) {
                // Integer division pairs the fields: 16 and 17 give state 1, 18 and 19 give 2, 20
                // and 21 give 3. Leaving either one of a pair checks both values.
                warn_if_min_above_max(c, data.terminal_days[static_cast<std::size_t>((left - 16) / 2 + 1)]);
            }
        };
        return s;
    });
}

}  // namespace naturalhistory
