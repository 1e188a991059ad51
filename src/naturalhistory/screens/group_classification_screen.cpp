/*
 * Lets the user edit the patient group names and the age group names on one page. The form fields
 * hold pointers straight into the history, so there is no copy to write back afterwards, and the
 * key that ends the form is not looked at.
 */
#include "naturalhistory/screens/group_classification_screen.h"

#include <string>

#include "naturalhistory/natural_history_checks.h"
#include "naturalhistory/screens/editor_help_screens.h"
#include "ui/form.h"

namespace naturalhistory {

void edit_group_names(ui::Screen& screen, ui::Console& console, formats::NaturalHistory& history) {
    draw_editor_page(screen);
    screen.write_centred(2, " *** Classification of Patient Groups and Age Groups ***  ");
    screen.write_centred(4, "PATIENT GROUPS");
    screen.write_centred(14, "AGE GROUPS");
    ui::FormOptions options;
    // The names count from 1, so g is index, printed number and row offset at once: group 1 stands
    // on row 7, group 4 on row 10.
    for (int g = 1; g <= 4; ++g) {
        screen.write(15, 6 + g, std::to_string(g) + ".");
        options.fields.push_back(ui::text_field(20, 6 + g, kMaxPatientGroupNameLength,
                                                &history.patient_group_names[g]));
    }
    // Same scheme further down: the age groups take rows 17 to 19.
    for (int a = 1; a <= 3; ++a) {
        screen.write(25, 16 + a, std::to_string(a) + ".");
        options.fields.push_back(
            ui::text_field(30, 16 + a, kMaxAgeGroupNameLength, &history.age_group_names[a]));
    }
    screen.write(60, 1, " F10 to Continue ");
    screen.frame({10, 22, 70, 24}, ui::Border::single);
    screen.write_centred(23, "Press <ret> or arrow keys (\x18\x19) to move between fields ");
    ui::Form(screen, console, std::move(options)).run();
}

}  // namespace naturalhistory
