/*
 * Paints the fixed parts of the patient profile editor on a text screen addressed by column and
 * row, and shows its help and error messages. One set of colours, made for a colour or a
 * monochrome display, is passed through most of the drawing. The full draw puts the frame down
 * first and the texts over it, and leaves the patient count to a function that can also run alone
 * when the number changes. The help and input error windows last for one key press.
 */
#include "patients/screens/profile_screen.h"

#include <fmt/format.h>

#include "formats/patient_record.h"
#include "patients/screens/data_entry_frame.h"
#include "patients/screens/model_labels.h"
#include "ui/model_title.h"
#include "ui/window.h"

namespace patients {

namespace {

using formats::ModelKind;

// Column 65 lines up with the "States" heading; the WHO and CDC legends start four and five
// columns further left.
int legend_col(ModelKind model) {
    switch (model) {
        case ModelKind::who:
            return 61;
        case ModelKind::cdc:
            return 60;
        default:
            return 65;
    }
}

/// Writes in a colour and puts the screen's colour back.
void write_in(ui::Screen& screen, int col, int row, const std::string& text,
              ui::TextColour colour) {
    // Has to be made before set_colour, or it would keep the new colour instead of the one to put
    // back.
    ui::KeptColour kept(screen);
    screen.set_colour(colour);
    screen.write(col, row, text);
}

}  // namespace

ProfileColours profile_colours(bool monochrome) {
    if (!monochrome) {
        return {};
    }
    const ui::TextColour grey{ui::kLightGray, ui::kBlack};
    const ui::TextColour white{ui::kWhite, ui::kBlack};
    const ui::TextColour inverse{ui::kBlack, ui::kLightGray};
    // Starts out with the defaults of the colour scheme, so a field added to ProfileColours must
    // also be assigned here or it keeps its colour default on a monochrome display.
    ProfileColours mono;
    mono.area = grey;
    mono.frame = grey;
    mono.label = grey;
    mono.title = inverse;
    mono.footer = inverse;
    mono.heading = white;
    mono.caption = white;
    mono.question = white;
    mono.help = inverse;
    mono.error_frame = inverse;
    mono.error_text = inverse;
    mono.form = ui::data_entry_colours(true).form;
    return mono;
}

// Blanks columns 41 to 60 first, since a shorter number would leave an old digit behind: 99
// written over 100 would read 990. The label colour stays set on the screen afterwards.
void write_patient_count(ui::Screen& screen, const ProfileColours& colours, std::size_t patients) {
    screen.set_colour(colours.label);
    screen.clear({41, 13, 60, 13});
    write_in(screen, 41, 13, std::to_string(patients), colours.label);
}

void draw_profile_screen(ui::Screen& screen, const ProfileColours& colours,
                         const ProfileScreen& shown, std::size_t patients) {
    draw_data_entry_frame(screen, colours.frame, colours.label);
    write_in(screen, 1, 25, ui::cursor_keys_line(), colours.footer);
    screen.set_colour(colours.title);
    screen.write_centred(1, ui::model_title(shown.model));

    // The age groups start one blank after the longest patient group name (30 characters
    // after "4.  " at column 5), so no name is cut short.
    constexpr int kAgeGroupCol = 40;
    write_in(screen, 5, 3, "Patient Groups", colours.heading);
    write_in(screen, kAgeGroupCol, 3, "Age Groups", colours.heading);
    write_in(screen, 65, 3, "States", colours.heading);
    // Names are indexed from 1 and group g goes on row 4 + g, so group 1 is on row 5. A seventh
    // group would land on row 11, on top of the file name line.
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        write_in(screen, 5, 4 + g, fmt::format("{}.  {}", g, shown.patient_group_names[g]),
                 colours.label);
    }
    for (int a = 1; a <= formats::kAgeGroups; ++a) {
        write_in(screen, kAgeGroupCol, 4 + a, fmt::format("{}.  {}", a, shown.age_group_names[a]),
                 colours.label);
    }
    int row = 5;
    for (const std::string& line :
         state_legend(shown.model, formats::max_initial_state(shown.model))) {
        write_in(screen, legend_col(shown.model), row++, line, colours.label);
    }

    write_in(screen, 5, 11, "Patient Profile File:-  ", colours.heading);
    // The caption takes 24 characters from column 5, so the name follows it directly at column 29.
    write_in(screen, 29, 11, shown.file_name, colours.label);
    write_in(screen, 5, 13, "Total number of patients in file:- ", colours.heading);
    write_patient_count(screen, colours, patients);

    write_in(screen, 5, 17, "Current Patient no. ", colours.caption);
    write_in(screen, 5, 19, "Patient Group", colours.caption);
    write_in(screen, 25, 19, "Age Group", colours.caption);
    write_in(screen, 45, 19, "Initial State", colours.caption);
    write_in(screen, 65, 19, "Start time", colours.caption);
    screen.set_colour(colours.label);
}

void show_profile_help(ui::Screen& screen, ui::Console& console, const ProfileColours& colours) {
    const ui::Rect rect{5, 6, 75, 22};
    // Locals go in reverse order: after the key, the kept colour comes back first and then the
    // window ends.
    ui::Window window(screen, rect, ui::Border::double_line, colours.help);
    ui::KeptColour kept(screen);
    screen.set_colour(colours.help);
    screen.write_centred(rect.left, rect.right, 6, " ***   HELP  *** ");
    screen.write(8, 8, "PATIENT NO.    = index number of current patient in file");
    screen.write(8, 9, "INITIAL STATE  = patient's state when first entering simulation");
    screen.write(8, 10, "START TIME     = the time (in WEEKS) after the beginning of the ");
    // Column 25 continues the explanation under its first word: the entry starts at column 8 and
    // its part up to the equals sign and blank takes 17 characters.
    screen.write(25, 11, "simulation when current patient first appears");
    screen.write_centred(rect.left, rect.right, 13, std::string(62, '-'));
    screen.write(8, 15, "F4  : save current data and view next patient (this can only be ");
    screen.write(14, 16, "selected when the Patient Number box is highlighted)");
    screen.write(8, 17, "F5  : delete current patient from file (ditto)");
    screen.write(8, 18, "F10 : save file");
    screen.write(8, 19, "Arrow keys or <return> : move cursor to edit current patient data");
    screen.write_centred(rect.left, rect.right, 21, "Press any key to quit Help");
    ui::show_and_read_key(console, screen);
}

// The number is printed as passed, with nothing added, so the caller must already count patients
// the way the user sees them.
void show_invalid_patient(ui::Screen& screen, ui::Console& console, ui::Speaker& speaker,
                          const ProfileColours& colours, std::size_t patient_number) {
    ui::warning_beep(speaker);
    const ui::Rect rect{12, 14, 68, 20};
    ui::Window window(screen, rect, ui::Border::double_line, colours.error_frame);
    ui::KeptColour kept(screen);
    screen.set_colour(colours.error_frame);
    screen.write_centred(rect.left, rect.right, 14, " *** I N P U T   E R R O R *** ");
    screen.set_colour(colours.error_text);
    screen.write_centred(rect.left, rect.right, 16, "  You have made an input error.");
    screen.write_centred(
        rect.left, rect.right, 17,
        fmt::format(" Patient Number {} has an invalid data entry !!", patient_number));
    screen.write_centred(rect.left, rect.right, 19, "Press any key and input data again");
    ui::show_and_read_key(console, screen);
}

// Opens no window and sets no colour: the text appears in the screen's current colour and is not
// erased here after the key.
void show_no_natural_history(ui::Screen& screen, ui::Console& console) {
    screen.write(7, 20, "ERROR: No Natural History file has been created. Please select this ");
    screen.write(7, 21, "option from the Data Files Menu.");
    screen.write(30, 23, "Press any key to continue");
    ui::show_and_read_key(console, screen);
}

}  // namespace patients
