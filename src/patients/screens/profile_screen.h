#pragma once

#include <cstddef>
#include <string>

#include "formats/model_kind.h"
#include "formats/natural_history.h"
#include "ui/console.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace patients {

/// The colours of the profile editor on one kind of display.
struct ProfileColours {
    ui::TextColour area{ui::kYellow, ui::kBlue};  // the screens of the file choices
    ui::TextColour frame{ui::kLightCyan, ui::kBlue};
    ui::TextColour label{ui::kWhite, ui::kBlue};
    ui::TextColour title{ui::kYellow, ui::kRed};
    ui::TextColour footer{ui::kWhite, ui::kMagenta};
    ui::TextColour heading{ui::kLightMagenta, ui::kBlue};
    ui::TextColour caption{ui::kYellow, ui::kBlue};
    ui::TextColour question{ui::kLightGreen, ui::kBlue};
    ui::TextColour help{ui::kWhite, ui::kGreen};
    ui::TextColour error_frame{ui::kYellow, ui::kRed};
    ui::TextColour error_text{ui::kWhite, ui::kRed};
    ui::FormColours form{};
};

/// The colour scheme, or white, light grey and black on a monochrome display.
ProfileColours profile_colours(bool monochrome);

/// What the profile screen shows besides the form's fields.
struct ProfileScreen {
    formats::ModelKind model = formats::ModelKind::none;
    const formats::PatientGroupNames& patient_group_names;
    const formats::AgeGroupNames& age_group_names;
    std::string file_name;
};

/// The whole screen of the editor: frame, title, group names, state legend, the file's
/// name and patient count, and the captions of the fields.
void draw_profile_screen(ui::Screen& screen, const ProfileColours& colours,
                         const ProfileScreen& shown, std::size_t patients);

/// Rewrites the patient count at column 41 of row 13.
void write_patient_count(ui::Screen& screen, const ProfileColours& colours, std::size_t patients);

/// The F1 window of the editor; any key closes it.
void show_profile_help(ui::Screen& screen, ui::Console& console, const ProfileColours& colours);

/// The beep and the window that names the first invalid patient, until a key.
void show_invalid_patient(ui::Screen& screen, ui::Console& console, ui::Speaker& speaker,
                          const ProfileColours& colours, std::size_t patient_number);

/// The message shown in place of the picker when the model has no natural history file,
/// until a key.
void show_no_natural_history(ui::Screen& screen, ui::Console& console);

}  // namespace patients
