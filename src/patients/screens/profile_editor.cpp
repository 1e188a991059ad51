/*
 * Edits one patient file: two choices of file, then a form that is opened again until the stored
 * patients pass validation or the file is gone. The form's fields point straight into the
 * session's patient number and record buffer, and the callbacks for keys and for leaving a field
 * carry that buffer to and from the open file. Patient numbers on the screen count from 1 and
 * records in the file from 0, so a number loses 1 on its way to the file. The number one past the
 * stored count stands for a patient still to be added.
 */
#include "patients/screens/profile_editor.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "patients/profile_file.h"
#include "patients/screens/profile_screen.h"
#include "ui/existing_or_new_file.h"
#include "ui/file_picker.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/prompts.h"

namespace patients {

namespace {

using formats::PatientFile;
using formats::PatientRecord;

constexpr int kPatientNoField = 1;

/// One profile file open in the editor, and the patient on the screen.
class ProfileSession {
  public:
    ProfileSession(ProfileEditor& editor, const ProfileColours& colours,
                   const formats::NaturalHistory& history, const ui::ChosenFile& chosen)
        : e_(editor),
          colours_(colours),
          shown_{editor.model, history.patient_group_names, history.age_group_names,
                 chosen.name},
          path_(editor.files.path(chosen.name)),
          largest_state_(formats::max_initial_state(editor.model)) {
        if (chosen.is_new) {
            file_ = PatientFile::create(path_);
        } else {
            file_ = PatientFile::open(path_);
            // An existing file without records leaves the buffer blank, and patient number 1 then
            // means one still to be added.
            if (count() > 0) {
                buffer_ = file_->read(0);
            }
        }
    }

    /// The form until every patient of the file is valid, or until the file is deleted.
    void run() {
        for (;;) {
            run_form();
            // After a deletion file_ is empty, so this return must come before anything that
            // counts, reads or writes.
            if (deleted_) {
                return;
            }
            // The form has ended, so there is no range to update; the next one is built from the
            // fresh count. A patient numbered one past the end is appended here even when blank,
            // and validation then looks at it too.
            store_shown(nullptr);
            std::optional<std::size_t> invalid = first_invalid();
            if (!invalid) {
                return;
            }
            patient_no_ = static_cast<std::int16_t>(*invalid);
            buffer_ = file_->read(*invalid - 1);
            show_invalid_patient(e_.screen, e_.console, e_.speaker, colours_, *invalid);
        }
    }

  private:
    std::size_t count() const { return file_->count(); }

    // Gives the patient number, not the record index: a bad record at index 1 gives 2. It stops at
    // the first, so later ones surface on later passes.
    std::optional<std::size_t> first_invalid() {
        for (std::size_t k = 0; k < count(); ++k) {
            if (!formats::is_valid_patient(file_->read(k), e_.model)) {
                return k + 1;
            }
        }
        return std::nullopt;
    }

    /// The patient on the screen into its record, appended when it is a new one; the
    /// count and the largest patient number follow the file.
    void store_shown(ui::Form* form) {
        // Taken before the write to tell an append from an overwrite: with 2 stored, writing
        // number 3 makes the count 3, and the highest number accepted becomes 4.
        const std::size_t before = count();
        file_->write(static_cast<std::size_t>(patient_no_ - 1), buffer_);
        if (count() != before && form != nullptr) {
            follow_count(*form);
        }
    }

    void follow_count(ui::Form& form) {
        write_patient_count(e_.screen, colours_, count());
        form.set_range(kPatientNoField, 1, static_cast<long double>(count() + 1));
    }

    void show_patient(ui::Form& form) {
        buffer_ = file_->read(static_cast<std::size_t>(patient_no_ - 1));
        form.request_redraw();
    }

    // The number field must not save: when it is left, patient_no_ already names the next patient
    // while buffer_ still holds the previous one.
    void on_leave(ui::Form& form, int left) {
        if (left != kPatientNoField) {
            store_shown(&form);
        } else if (static_cast<std::size_t>(patient_no_) <= count()) {
            show_patient(form);
        }
        // A number one past the last patient keeps what is shown: that becomes the new
        // patient as soon as one of its fields is left.
    }

    // Saves first, so a new patient is already counted when the test below asks whether it is the
    // last: number 3 of 3 leads to the question, 2 of 3 just moves on.
    void save_and_move_on(ui::Form& form) {
        store_shown(&form);
        if (static_cast<std::size_t>(patient_no_) < count()) {
            ++patient_no_;
            show_patient(form);
        } else {
            const bool add = ui::ask_yes_no(e_.screen, e_.console,
                                            {.text = " Do you want to add a new patient? (Y/N) ",
                                             .col = 34,
                                             .row = 17,
                                             .offered = false,
                                             .colours = {colours_.question, colours_.question}});
            if (add) {
                ++patient_no_;
                buffer_ = PatientRecord{};
            }
            e_.screen.set_colour(colours_.label);
            e_.screen.clear({33, 16, 79, 18});
            form.request_redraw();
        }
        follow_count(form);
    }

    void delete_shown(ui::Form& form) {
        if (count() == 0) {
            return;
        }
        if (static_cast<std::size_t>(patient_no_) > count()) {
            // A patient not yet in the file: nothing stored to delete; the last one returns.
            patient_no_ = static_cast<std::int16_t>(count());
            show_patient(form);
            return;
        }
        // Without its only patient the file goes too. The open PatientFile is destroyed before its
        // file is removed, and the form is ended from here because no patient is left to show.
        if (count() == 1) {
            file_.reset();
            e_.files.remove(shown_.file_name);
            deleted_ = true;
            form.end(ui::kF10);
            return;
        }
        // remove_patient works on the path, so the open PatientFile is dropped before it and a new
        // one opened after it. Later patients move down one: deleting 2 of 3 shows the former 3 as
        // 2, while deleting 3 of 3 steps back to 2.
        file_.reset();
        remove_patient(path_, static_cast<std::size_t>(patient_no_ - 1));
        file_ = PatientFile::open(path_);
        if (static_cast<std::size_t>(patient_no_) > count()) {
            patient_no_ = static_cast<std::int16_t>(count());
        }
        show_patient(form);
        follow_count(form);
    }

    bool on_key(ui::Form& form, int key) {
        if (key == ui::kF1) {
            show_profile_help(e_.screen, e_.console, colours_);
            return true;
        }
        if (form.current() != kPatientNoField || (key != ui::kF4 && key != ui::kF5)) {
            return false;
        }
        // F4 and F5 act on the patient whose number the field shows, typed or not: a
        // number typed and not yet left would otherwise save or delete the patient before.
        const std::int16_t before = patient_no_;
        if (!form.take_typed()) {
            return true;
        }
        // A changed number loads its patient before F4 writes the buffer; otherwise the former
        // patient's data would overwrite the record just named.
        if (patient_no_ != before) {
            on_leave(form, kPatientNoField);
        }
        if (key == ui::kF4) {
            save_and_move_on(form);
        } else {
            delete_shown(form);
        }
        return true;
    }

    void run_form() {
        draw_profile_screen(e_.screen, colours_, shown_, count());
        ui::FormField patient_no = ui::integer_field(
            26, 17, "####", 1, static_cast<int>(count() + 1), &patient_no_);
        patient_no.message = " ***  F4 : save patient data      F5 : delete patient data *** ";
        patient_no.message_col = 10;
        // Links use the position in the field list below, counted from 1: here Ctrl-Left goes to
        // the group and Ctrl-Right to the start time. With the links of those two fields the row
        // closes into a ring that leaves this field out.
        patient_no.links.ctrl_left = 2;
        patient_no.links.ctrl_right = 5;
        ui::FormField group = ui::integer_field(9, 21, "####", 1, 4, &buffer_.patient_group);
        group.message = " ***  Enter 1,2,3 or 4  *** ";
        group.message_col = 4;
        group.links.ctrl_left = 5;
        ui::FormField age = ui::integer_field(27, 21, "####", 1, 3, &buffer_.age_group);
        age.message = " ***  Enter 1,2 or 3  *** ";
        age.message_col = 14;
        ui::FormField state =
            ui::integer_field(50, 21, "####", 1, largest_state_, &buffer_.initial_state);
        state.message = fmt::format(" ***  Enter an integer between 1 and {}  *** ", largest_state_);
        state.message_col = 24;
        ui::FormField start = ui::real_field(68, 21, "####", 0, 9999, &buffer_.start_time);
        start.message = " ***  Enter a number between 0 and 9999  *** ";
        start.message_col = 34;
        start.links.ctrl_right = 2;

        ui::FormOptions options;
        options.fields = {patient_no, group, age, state, start};
        options.message_row = 23;
        options.colours = colours_.form;
        options.speaker = &e_.speaker;
        options.on_key = [this](ui::Form& form, int key) { return on_key(form, key); };
        options.on_leave = [this](ui::Form& form, int left) { on_leave(form, left); };
        ui::Form(e_.screen, e_.console, std::move(options)).run();
    }

    ProfileEditor& e_;
    const ProfileColours& colours_;
    ProfileScreen shown_;
    std::filesystem::path path_;
    int largest_state_;
    std::optional<PatientFile> file_;
    std::int16_t patient_no_ = 1;
    PatientRecord buffer_{};
    bool deleted_ = false;
};

void draw_area(ui::Screen& screen, const ProfileColours& colours) {
    // The whole screen, not only columns 2..79: the main menu's box stands in column 1.
    screen.set_colour(colours.area);
    screen.clear();
}

}  // namespace

void edit_patient_profile(ProfileEditor& e) {
    const ProfileColours colours = profile_colours(e.console.monochrome());
    const std::string digit(1, formats::model_digit(e.model));
    draw_area(e.screen, colours);
    e.screen.write_centred(3, "Please select Natural History file for patient group names");
    const ui::PickedFile history_file =
        ui::pick_file(e.screen, e.console, e.files, {.mask = "*.AD" + digit});
    if (history_file.code == ui::kPickNoFile) {
        show_no_natural_history(e.screen, e.console);
        return;
    }
    if (history_file.code != ui::kPickChosen || history_file.name.empty()) {
        return;
    }
    const formats::NaturalHistory history =
        formats::load_natural_history(e.files.path(history_file.name), e.model);

    draw_area(e.screen, colours);
    const std::optional<ui::ChosenFile> chosen = ui::choose_existing_or_new_file(
        e.screen, e.console, e.files,
        {.mask = "*.pt" + digit,
         .new_name_prompt = "New Patient Profile File name (do not give extension .PT" + digit +
                            "):-",
         .prompt_col = 10,
         .extension = ".PT" + digit,
         .speaker = &e.speaker});
    if (!chosen) {
        return;
    }
    // A new file is created in this constructor, after both choices, so giving up at either one
    // leaves the folder as it was. The session keeps a reference to colours, which must outlive
    // it.
    ProfileSession session(e, colours, history, *chosen);
    session.run();
}

}  // namespace patients
