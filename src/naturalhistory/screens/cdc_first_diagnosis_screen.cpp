/*
 * Runs the entry screen on which the patients first diagnosed in the fourth stage are split into
 * three classes. Each pass of the loop draws the page, binds three fields straight to the stored
 * percentages and runs the form, whose leave handler applies the path rule and so may alter fields
 * other than the one just left. The function returns only when the stored values total 100;
 * otherwise it shows an error window and starts the pass again.
 */
#include "naturalhistory/screens/cdc_first_diagnosis_screen.h"

#include "naturalhistory/path_rules.h"
#include "ui/window.h"

namespace naturalhistory {

namespace {

void draw_first_diagnosis(ModelScreenContext& c) {
    const ModelScreenStyle style = c.style();
    draw_model_screen(c, 5);
    write_centred_in(c.screen, style.entry.help, 1, ui::kColumns, 3,
                     "Initial Diagnosis of Stage IV disease");
    write_centred_in(c.screen, style.entry.state_name, 1, ui::kColumns, 7,
                     " Please give the percentages of patients who are first diagnosed ");
    write_centred_in(c.screen, style.entry.state_name, 1, ui::kColumns, 8,
                     " in CDC Group IV under the following classifications:- ");
    // Each heading is centred on its field: seven characters within columns 3 to 37 start at 17,
    // two to the left of the field at 19. The other two start at 37 and 57.
    write_centred_in(c.screen, style.category, 3, 37, 10, "  ARC  ");
    write_centred_in(c.screen, style.category, 1, ui::kColumns, 10, " IV C1 ");
    write_centred_in(c.screen, style.category, 43, 77, 10, " IV D  ");
    draw_help_box(c, {23, 14, 56, 16}, {{0, 15, " The Numbers MUST Add Up To 100 "}});
    draw_help_box(
        c, {2, 17, 78, 23},
        {{3, 18, " * ARC (AIDS Related Complex) : symptoms include night sweats, fever,"},
         {35, 19, "diarrhoea,weight loss."},
         {3, 20, " * IV C1 : one or more of 12 specified diseases, eg PCP, toxoplasmosis,"},
         {14, 21, "CMV infection."},
         {3, 22, " * IV D : secondary cancers, eg Kaposi's sarcoma and non-Hodgkin lymphoma."}});
}

void show_total_message(ModelScreenContext& c) {
    const bool mono = c.console.monochrome();
    ui::warning_beep(c.speaker);
    // This is the rectangle of the reminder box drawn under the fields, so the message covers that
    // text and leaves the percentages visible.
    ui::Window window(c.screen, {23, 14, 56, 16}, ui::Border::double_line,
                      mono ? c.style().error : ui::TextColour{ui::kYellow, ui::kGreen});
    write_centred_in(c.screen, mono ? c.style().error : ui::TextColour{ui::kWhite, ui::kGreen}, 23,
                     56, 15, " ARC + IV C1 + IV D = 100 ");
    ui::show_and_read_key(c.console, c.screen);
}

}  // namespace

void edit_cdc_first_diagnosis(ModelScreenContext& c) {
    for (;;) {
        auto& percent = c.block().cdc().stage_iv_first_percent;
        draw_first_diagnosis(c);
        ModelForm form;
        form.fields = {ui::integer_field(19, 12, "####", 0, 100, &percent[1]),
                       ui::integer_field(39, 12, "####", 0, 100, &percent[2]),
                       ui::integer_field(59, 12, "####", 0, 100, &percent[3])};
        form.help_keys = MovementKeys::with_ctrl_arrows;
        // The rule edits the stored array: 70 and 20 make the third value 10, while 70 and 40 are
        // refused and all three become 0. The redraw brings the other fields on screen into line
        // with the array.
        form.on_leave = [&c, &percent](ui::Form& f, int left) {
            const FirstDiagnosisRuleResult result = apply_first_diagnosis_rule(percent, left);
            if (result.refused) {
                show_total_message(c);
            }
            if (result.changed) {
                f.request_redraw();
            }
        };
        run_model_form(c, std::move(form));
        // The form can end with the total still short, for example with all three at 0, so it is
        // tested here as well.
        if (percent[1] + percent[2] + percent[3] == 100) {
            return;
        }
        show_error_window(c, {12, 14, 68, 20},
                          {{0, 14, "*** I N P U T   E R R O R ***"},
                           {0, 16, "  You have made an input error."},
                           {0, 17, " Each box must contain a number between 0 and 100, "},
                           {0, 18, " and all the numbers must add up to 100."},
                           {0, 19, "PRESS ANY KEY AND INPUT DATA AGAIN"}},
                          false);
    }
}

}  // namespace naturalhistory
