/*
 * Drives the patient profile editor with scripted keys and checks the file it leaves and the
 * screens it showed. The fixture's prepare writes the input files and queues the keys that pick
 * them, a test adds the keys for the form, and run plays the script to its end. Screens are looked
 * up by the number of the key read, from 0: form_start_ is the first read in the form and reads()
 * - 1 the last of the script. Tests with several cases replace the console for each case, because
 * these numbers and the counts of seen texts start with it.
 */
#include "patients/screens/profile_editor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "sim/example_data.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace patients {
namespace {

using formats::ModelKind;
using formats::PatientRecord;
using Patients = std::vector<PatientRecord>;

const std::string kInvalid = " has an invalid data entry !!";
const std::string kAddQuestion = " Do you want to add a new patient? (Y/N) ";
const ui::TextColour kCurrentField{ui::kWhite, ui::kRed};

// The fields are patient group, age group, initial state and start time. The states are 1 or 2, so
// the three stay within the limit of the two-state model too, and the groups 1, 2 and 4 differ, so
// the group cell tells which patient is on the screen.
const PatientRecord kFirst{1, 1, 1, 0};
const PatientRecord kSecond{2, 3, 2, 12};
const PatientRecord kThird{4, 2, 1, 520};

class ProfileEditorTest : public ::testing::Test, public testsupport::EditorFixture {
  protected:
    /// A natural history file of the model, and a profile file when `patients` is given;
    /// the keys then pick both (a new file is named NEW).
    formats::PatientGroupNames group_names{{"Gay men", "Drug users", "Blood", "Others"}};
    formats::AgeGroupNames age_names{{"Young", "Middle", "Old"}};

    // The group and age names are saved from the members, so a test that wants others sets them
    // before this call.
    void prepare(ModelKind model, const std::optional<Patients>& patients) {
        model_ = model;
        digit_ = std::string(1, formats::model_digit(model));
        formats::NaturalHistory history{sim::example::natural_history(model), {}, {}};
        history.patient_group_names = group_names;
        history.age_group_names = age_names;
        formats::save_natural_history(folder / ("HIST.AD" + digit_), history);
        console.key(ui::kReturn);
        if (patients) {
            formats::save_patients(profile(), *patients);
            console.key(ui::kReturn);
        } else {
            // With no patient file of this model in the folder the name is asked for at once, so
            // the letters come right after the first Return.
            console.type("NEW").key(ui::kReturn);
        }
        // The keys queued so far are the ones read before the form, so on a fresh console their
        // number is also the index of the form's first read: 2 with an existing file, 5 with NEW
        // typed.
        form_start_ = console.keys_left();
    }

    std::filesystem::path profile() const { return folder / ("PEOPLE.PT" + digit_); }
    std::filesystem::path new_profile() const { return folder / ("NEW.PT" + digit_); }

    void run() {
        ProfileEditor editor{screen, console, speaker, files, model_};
        edit_patient_profile(editor);
        // A key left over means the editor returned earlier than the script expected, so this
        // check guards the order of keys in the tests.
        EXPECT_EQ(console.keys_left(), 0u);
    }

    /// The screen when the form first waited for a key.
    const ui::Screen& first_form() const { return console.seen_at_read(form_start_); }

    int times_seen(const std::string& text) const { return console.times_seen(text); }

    /// The read at which the text was first seen, or the number of reads.
    std::size_t first_seen(const std::string& text) const {
        return console.first_read_showing(text);
    }

    ModelKind model_ = ModelKind::who;
    std::string digit_;
    std::size_t form_start_ = 0;  // the read at which the form first waits
};

TEST_F(ProfileEditorTest, ANewFileLeftAtOnceNamesPatientOneAsInvalid) {
    prepare(ModelKind::who, std::nullopt);
    // F10 stores the blank patient and finds it invalid; the space closes the error window.
    console.key(ui::kF10).key(' ');
    // Back in the form on patient 1: F5 deletes the only patient and with it the file.
    console.key(ui::kF5);
    run();
    EXPECT_EQ(times_seen(" Patient Number 1" + kInvalid), 1);
    // The window is on the screen while its closing key is awaited, so the read that first shows
    // the text is the space, and the read after it is the form again.
    const ui::Screen& error = console.seen_at_read(first_seen(kInvalid));
    EXPECT_EQ(error.text(12, 14, 1), "\xC9");
    EXPECT_EQ(error.text(68, 20, 1), "\xBC");
    EXPECT_EQ(error.text(25, 14, 31), " *** I N P U T   E R R O R *** ");
    EXPECT_EQ(error.cell(25, 14).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    EXPECT_EQ(error.text(25, 16, 31), "  You have made an input error.");
    EXPECT_EQ(error.cell(27, 16).colour, (ui::TextColour{ui::kWhite, ui::kRed}));
    EXPECT_EQ(error.text(23, 19, 34), "Press any key and input data again");
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{{800, 150}, {600, 100}}));
    const ui::Screen& again = console.seen_at_read(first_seen(kInvalid) + 1);
    EXPECT_EQ(again.text(41, 13, 2), "1 ") << "the blank patient was written";
    EXPECT_FALSE(std::filesystem::exists(new_profile()));
}

TEST_F(ProfileEditorTest, ThePickersShowNothingOfTheScreenUnderThem) {
    // The main menu's box stands in column 1 when the editor is picked.
    screen.write(1, 1, std::string(80, 'X'));
    // The marks in columns 1 and 80 would survive a clear of columns 2..79.
    for (int row = 2; row <= 25; ++row) {
        screen.write(1, row, "X");
        screen.write(80, row, "X");
    }
    prepare(ModelKind::who, Patients{kFirst});
    console.key(ui::kF10);
    run();
    // Read 0 is the history picker and read 1 the patient file picker.
    for (const std::size_t picker : {std::size_t{0}, std::size_t{1}}) {
        const ui::Screen& s = console.seen_at_read(picker);
        for (int row = 1; row <= 25; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(s.text(1, row, 1), " ");
            EXPECT_EQ(s.text(80, row, 1), " ");
        }
    }
}

TEST_F(ProfileEditorTest, PatientsTypedInANewFileAreWrittenAsTheyAreTyped) {
    // Needs the ten-state model, since states 10 and 8 are typed.
    prepare(ModelKind::cdc, std::nullopt);
    console.key(ui::kDown).type("2").key(ui::kReturn).type("3").key(ui::kReturn);
    console.type("10").key(ui::kReturn).type("12").key(ui::kReturn);  // back on field 1
    // Patient 1 is the last one stored, so F4 asks and Y opens a blank patient 2.
    console.key(ui::kF4).key('Y');
    console.key(ui::kDown).type("4").key(ui::kReturn).type("1").key(ui::kReturn);
    // The 8 is followed by F10 with no Return, so the end of the form must take typed text too.
    // The start time of patient 2 is not visited and keeps 0.
    console.type("8").key(ui::kF10);
    run();
    EXPECT_EQ(formats::read_patients(new_profile()),
              (Patients{{2, 3, 10, 12}, {4, 1, 8, 0}}));
    EXPECT_EQ(times_seen(kInvalid), 0);
}

TEST_F(ProfileEditorTest, F4MovesOnAndOnTheLastPatientAsksToAdd) {
    prepare(ModelKind::who, Patients{kFirst, kSecond});
    const formats::Bytes before = formats::read_whole_file(profile());
    // Reads counted from form_start_: 0 is patient 1, 1 patient 2, 2 the question, 3 patient 2
    // after N, 4 the question again, 5 the blank patient 3 and 6 the error.
    console.key(ui::kF4);         // patient 2
    console.key(ui::kF4).key('N');  // the last: no new patient
    console.key(ui::kF4).key('Y');  // now a blank patient 3
    console.key(ui::kF10).key(' ');  // it is invalid: back to it
    // The blank patient was appended by F10, so deleting it must bring back the file byte for
    // byte.
    console.key(ui::kF5).key(ui::kF10);
    run();
    EXPECT_EQ(formats::read_whole_file(profile()), before);

    const ui::Screen& second = console.seen_at_read(form_start_ + 1);
    EXPECT_EQ(second.text(26, 17, 4), "2   ");
    EXPECT_EQ(second.text(9, 21, 4), "2   ");
    EXPECT_EQ(second.text(27, 21, 4), "3   ");
    EXPECT_EQ(second.text(68, 21, 4), "12  ");
    const ui::Screen& asked = console.seen_at_read(form_start_ + 2);
    EXPECT_EQ(asked.text(34, 17, static_cast<int>(kAddQuestion.size())), kAddQuestion);
    EXPECT_EQ(asked.cell(34, 17).colour, (ui::TextColour{ui::kLightGreen, ui::kBlue}));
    const ui::Screen& declined = console.seen_at_read(form_start_ + 3);
    // The 47 cells are columns 33 to 79, the width wiped after the question.
    EXPECT_EQ(declined.text(33, 17, 47), std::string(47, ' '));
    EXPECT_EQ(declined.text(26, 17, 4), "2   ");
    EXPECT_EQ(declined.text(41, 13, 2), "2 ");
    const ui::Screen& added = console.seen_at_read(form_start_ + 5);
    EXPECT_EQ(added.text(26, 17, 4), "3   ");
    EXPECT_EQ(added.text(9, 21, 4), "0   ");
    EXPECT_EQ(times_seen(" Patient Number 3" + kInvalid), 1);
}

TEST_F(ProfileEditorTest, F5DeletesTheShownPatient) {
    struct Case {
        const char* name;
        Patients file;
        const char* number;  // typed in field 1 before F5
        Patients left;
        const char* shown;   // the patient number shown after F5
        PatientRecord shown_record;
    };
    // The number shown stays the same when a later patient moves into it, and drops by one when
    // the last patient went: 3 of 3 leaves 2.
    const Case cases[] = {
        {"patient 1 of 2", {kFirst, kSecond}, "1", {kSecond}, "1   ", kSecond},
        {"patient 3 of 3", {kFirst, kSecond, kThird}, "3", {kFirst, kSecond}, "2   ", kSecond},
        {"patient 2 of 3", {kFirst, kSecond, kThird}, "2", {kFirst, kThird}, "2   ", kThird},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console = ui::ScriptedConsole(screen);
        prepare(ModelKind::who, c.file);
        // Return leaves the number field, which loads the patient; Up goes back, because F5 works
        // only from that field.
        console.type(c.number).key(ui::kReturn).key(ui::kUp).key(ui::kF5).key(ui::kF10);
        run();
        EXPECT_EQ(formats::read_patients(profile()), c.left);
        const ui::Screen& after = console.seen_at_read(console.reads() - 1);
        EXPECT_EQ(after.text(26, 17, 4), c.shown);
        EXPECT_EQ(after.text(9, 21, 1), std::to_string(c.shown_record.patient_group));
        EXPECT_EQ(after.text(41, 13, 2), std::to_string(c.left.size()) + " ");
    }
}

TEST_F(ProfileEditorTest, F4AndF5ActOnTheNumberTypedWithoutLeavingTheField) {
    struct Case {
        const char* name;
        const char* typed;  // in field 1, then F4 or F5 at once
        int key;
        Patients left;
        const char* shown;  // the patient number shown after the key
        std::int16_t shown_group;
        int refusals;  // range windows seen
    };
    const Patients three{kFirst, kSecond, kThird};
    // Three patients make 4 the highest number accepted, so 9 is refused and F5 deletes nothing.
    // In the other cases the typed patient is loaded before the key acts: F4 on 2 saves 2
    // unchanged and shows 3.
    const Case cases[] = {
        {"F5 on patient 3 typed", "3", ui::kF5, {kFirst, kSecond}, "2   ", 2, 0},
        {"F5 on patient 2 typed", "2", ui::kF5, {kFirst, kThird}, "2   ", 4, 0},
        {"F4 from patient 2 typed", "2", ui::kF4, three, "3   ", 4, 0},
        {"F5 on a number past the end", "9", ui::kF5, three, "1   ", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console = ui::ScriptedConsole(screen);
        prepare(ModelKind::who, three);
        console.type(c.typed).key(c.key);
        // The space closes the range window; the 1 then puts an accepted number in the field for
        // F10.
        if (c.refusals > 0) {
            console.key(' ').type("1");
        }
        console.key(ui::kF10);
        run();
        EXPECT_EQ(formats::read_patients(profile()), c.left);
        const ui::Screen& after = console.seen_at_read(console.reads() - 1);
        EXPECT_EQ(after.text(26, 17, 4), c.shown);
        EXPECT_EQ(after.text(9, 21, 1), std::to_string(c.shown_group));
        EXPECT_EQ(after.text(41, 13, 2), std::to_string(c.left.size()) + " ");
        EXPECT_EQ(times_seen("Please enter a number between 1 and 4"), c.refusals);
    }
}

// The blank record would fail validation, so the absence of error text and tones shows that the
// deletion ended the editor before the check.
TEST_F(ProfileEditorTest, F5OnTheOnlyPatientDeletesTheFileWithoutValidation) {
    prepare(ModelKind::who, Patients{PatientRecord{}});  // invalid, and never reported
    console.key(ui::kF5);
    run();
    EXPECT_FALSE(std::filesystem::exists(profile()));
    EXPECT_EQ(times_seen(kInvalid), 0);
    EXPECT_TRUE(speaker.tones.empty());
}

TEST_F(ProfileEditorTest, F5OnAPatientNotYetInTheFileDeletesNothing) {
    prepare(ModelKind::who, Patients{kFirst});
    // With one patient stored, 2 is the highest number accepted, and leaving the field with it
    // keeps kFirst's values. The run must still end with kFirst alone in the file and patient 1
    // shown.
    console.type("2").key(ui::kReturn).key(ui::kUp).key(ui::kF5).key(ui::kF10);
    run();
    EXPECT_EQ(formats::read_patients(profile()), Patients{kFirst});
    EXPECT_EQ(console.seen_at_read(console.reads() - 1).text(26, 17, 4), "1   ");
}

TEST_F(ProfileEditorTest, TheNumberAfterTheLastPatientAndAnEditedFieldAppend) {
    prepare(ModelKind::who, Patients{kFirst, kSecond});
    console.key(ui::kF4);  // patient 2 shown
    // Number 3 has no record yet, so the values of patient 2 stay on the screen; changing the
    // group to 4 and leaving that field appends them as a new patient, {4, 3, 2, 12}.
    console.type("3").key(ui::kReturn).type("4").key(ui::kReturn).key(ui::kF10);
    run();
    PatientRecord appended = kSecond;
    appended.patient_group = 4;
    EXPECT_EQ(formats::read_patients(profile()), (Patients{kFirst, kSecond, appended}));
    EXPECT_EQ(console.seen_at_read(console.reads() - 1).text(41, 13, 2), "3 ");
}

TEST_F(ProfileEditorTest, TheLargestStateFollowsTheModel) {
    struct Case {
        ModelKind model;
        bool five_accepted;
        const char* message;
    };
    // The limits are 2, 5 and 10, and state 5 is typed under each, so one value separates refusal
    // from acceptance.
    const Case cases[] = {
        {ModelKind::simple, false, " ***  Enter an integer between 1 and 2  *** "},
        {ModelKind::who, true, " ***  Enter an integer between 1 and 5  *** "},
        {ModelKind::cdc, true, " ***  Enter an integer between 1 and 10  *** "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        console = ui::ScriptedConsole(screen);
        prepare(c.model, std::nullopt);
        console.key(ui::kDown).type("1").key(ui::kReturn).type("1").key(ui::kReturn);
        console.type("5").key(ui::kReturn);
        if (!c.five_accepted) {
            console.key(' ').type("2").key(ui::kReturn);
        }
        console.key(ui::kF10);
        run();
        // The window says "a number" where the field's own message says "an integer", so the two
        // searches don't find each other's text.
        EXPECT_EQ(times_seen("Please enter a number between 1 and 2"), c.five_accepted ? 0 : 1);
        EXPECT_GT(times_seen(c.message), 0) << "the field's message";
        const std::int16_t state = c.five_accepted ? 5 : 2;
        EXPECT_EQ(formats::read_patients(new_profile()), (Patients{{1, 1, state, 0}}));
        std::filesystem::remove(new_profile());
    }
}

TEST_F(ProfileEditorTest, ValidationSendsTheUserBackToTheFirstInvalidPatient) {
    // State 7 is above the two-state model's limit and the last record is blank, so two patients
    // are bad, yet the first F10 names only patient 2.
    prepare(ModelKind::simple, Patients{kFirst, {2, 1, 7, 0}, {0, 0, 0, 0}});
    console.key(ui::kF10).key(' ');
    // Down and two Returns reach the state field, where 1 mends patient 2; the second F10 then
    // gets as far as patient 3.
    console.key(ui::kDown).key(ui::kReturn).key(ui::kReturn).type("1").key(ui::kF10).key(' ');
    console.key(ui::kF5).key(ui::kF10);
    run();
    EXPECT_EQ(times_seen(" Patient Number 2" + kInvalid), 1);
    EXPECT_EQ(times_seen(" Patient Number 3" + kInvalid), 1);
    EXPECT_EQ(formats::read_patients(profile()), (Patients{kFirst, {2, 1, 1, 0}}));
    const ui::Screen& back = console.seen_at_read(first_seen(kInvalid) + 1);
    EXPECT_EQ(back.text(26, 17, 4), "2   ");
    EXPECT_EQ(back.text(50, 21, 4), "7   ");
}

TEST_F(ProfileEditorTest, AFileThatARunRefusesOpensToBePutRight) {
    // A start time before the run, which no run takes: shown as it is, and F10 goes back
    // to it until it is mended.
    prepare(ModelKind::simple, Patients{kFirst, {2, 1, 1, -1}});
    console.key(ui::kF10).key(' ');
    console.key(ui::kDown).key(ui::kReturn).key(ui::kReturn).key(ui::kReturn).type("5");
    console.key(ui::kF10);
    run();
    EXPECT_EQ(times_seen(" Patient Number 2" + kInvalid), 1);
    const ui::Screen& back = console.seen_at_read(first_seen(kInvalid) + 1);
    EXPECT_EQ(back.text(26, 17, 4), "2   ");
    // The stored -1 is shown although the field takes only 0 to 9999 when typed.
    EXPECT_EQ(back.text(68, 21, 4), "-1  ");
    EXPECT_EQ(formats::read_patients(profile()), (Patients{kFirst, {2, 1, 1, 5}}));
}

TEST_F(ProfileEditorTest, CtrlArrowsMoveAlongTheRowOfPatientFields) {
    struct Case {
        std::vector<int> keys;
        int col;  // of the field in hand afterwards
        int row;
    };
    // From the number field Ctrl-Right goes to the start time and Ctrl-Left to the group, and from
    // there the same key wraps to the other end of the row. Up and Return run through the number
    // field as well: the fifth Return is back on it.
    const Case cases[] = {
        {{ui::kCtrlRight}, 68, 21},
        {{ui::kCtrlLeft}, 9, 21},
        {{ui::kCtrlLeft, ui::kCtrlLeft}, 68, 21},
        {{ui::kCtrlRight, ui::kCtrlRight}, 9, 21},
        {{ui::kUp}, 68, 21},
        {{ui::kDown, ui::kDown, ui::kCtrlRight}, 50, 21},
        {{ui::kReturn, ui::kReturn, ui::kReturn, ui::kReturn, ui::kReturn}, 26, 17},
    };
    for (const Case& c : cases) {
        console = ui::ScriptedConsole(screen);
        prepare(ModelKind::who, Patients{kFirst});
        for (int key : c.keys) {
            console.key(key);
        }
        console.key(ui::kF10);
        run();
        const ui::Screen& seen = console.seen_at_read(console.reads() - 1);
        EXPECT_EQ(seen.cell(c.col, c.row).colour, kCurrentField) << seen.dump();
    }
}

TEST_F(ProfileEditorTest, TheScreenStandsAtItsCellsInEitherScheme) {
    struct Case {
        bool monochrome;
        ui::TextColour frame;
        ui::TextColour title;
        ui::TextColour heading;
        ui::TextColour current;
    };
    const Case cases[] = {
        {false, {ui::kLightCyan, ui::kBlue}, {ui::kYellow, ui::kRed},
         {ui::kLightMagenta, ui::kBlue}, kCurrentField},
        {true, {ui::kLightGray, ui::kBlack}, {ui::kBlack, ui::kLightGray},
         {ui::kWhite, ui::kBlack}, {ui::kBlack, ui::kLightGray}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monochrome ? "monochrome" : "colour");
        console = ui::ScriptedConsole(screen);
        console.set_monochrome(c.monochrome);
        // The ten-state model has the longest legend, which starts at column 60 and fills rows 5
        // to 14.
        prepare(ModelKind::cdc, Patients{kFirst, kSecond});
        console.key(ui::kF10);
        run();
        const ui::Screen& s = first_form();
        EXPECT_EQ(s.text(1, 1, 1), "\xC9");
        EXPECT_EQ(s.cell(1, 1).colour, c.frame);
        EXPECT_EQ(s.text(80, 24, 1), "\xBC");
        EXPECT_EQ(s.text(4, 1, 13), " F1 for Help ");
        EXPECT_EQ(s.text(60, 1, 17), " F10 to Continue ");
        EXPECT_EQ(s.text(31, 1, 19), " *** CDC Model *** ");
        EXPECT_EQ(s.cell(31, 1).colour, c.title);
        EXPECT_EQ(s.row_text(25), ui::cursor_keys_line());
        EXPECT_EQ(s.text(5, 3, 14), "Patient Groups");
        EXPECT_EQ(s.cell(5, 3).colour, c.heading);
        EXPECT_EQ(s.text(40, 3, 10), "Age Groups");
        EXPECT_EQ(s.text(65, 3, 6), "States");
        EXPECT_EQ(s.text(5, 5, 11), "1.  Gay men");
        EXPECT_EQ(s.text(5, 8, 10), "4.  Others");
        EXPECT_EQ(s.text(40, 5, 9), "1.  Young");
        EXPECT_EQ(s.text(40, 7, 7), "3.  Old");
        EXPECT_EQ(s.text(60, 5, 6), "1.  II");
        EXPECT_EQ(s.text(60, 11, 16), "7.  IV C1 plus D");
        EXPECT_EQ(s.text(60, 14, 18), "10. Term C1 plus D");
        EXPECT_EQ(s.text(5, 11, 24), "Patient Profile File:-  ");
        EXPECT_EQ(s.text(29, 11, 10), "PEOPLE.PT3");
        EXPECT_EQ(s.text(5, 13, 35), "Total number of patients in file:- ");
        EXPECT_EQ(s.text(41, 13, 1), "2");
        EXPECT_EQ(s.text(5, 17, 20), "Current Patient no. ");
        EXPECT_EQ(s.text(26, 17, 4), "1   ");
        EXPECT_EQ(s.cell(26, 17).colour, c.current);
        EXPECT_EQ(s.text(5, 19, 13), "Patient Group");
        EXPECT_EQ(s.text(25, 19, 9), "Age Group");
        EXPECT_EQ(s.text(45, 19, 13), "Initial State");
        EXPECT_EQ(s.text(65, 19, 10), "Start time");
        EXPECT_EQ(s.text(10, 23, 63),
                  " ***  F4 : save patient data      F5 : delete patient data *** ");
    }
}

TEST_F(ProfileEditorTest, TheLongestGroupNamesShowWholeBesideTheAgeGroups) {
    // 30 characters of patient group, 10 of age group: all that the names screen takes.
    group_names[1] = std::string(30, 'G');
    age_names[1] = std::string(10, 'A');
    for (const ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        SCOPED_TRACE(static_cast<int>(model));
        console = ui::ScriptedConsole(screen);
        prepare(model, Patients{kFirst});
        console.key(ui::kF10);
        run();
        const ui::Screen& s = first_form();
        // Four characters of number and 30 of name fill columns 5 to 38; the 35th cell is the one
        // blank before the age groups at column 40.
        EXPECT_EQ(s.text(5, 5, 35), "1.  " + group_names[1] + " ");
        EXPECT_EQ(s.text(40, 3, 10), "Age Groups");
        EXPECT_EQ(s.text(40, 5, 15), "1.  " + age_names[1] + " ");
        EXPECT_EQ(s.text(40, 7, 7), "3.  Old");
    }
}

TEST_F(ProfileEditorTest, TheStateLegendOfEachModel) {
    struct Case {
        ModelKind model;
        int col;
        std::vector<std::string> lines;
    };
    // The legend starts at a different column for each model; the ten-state one, at 60, is checked
    // with the full screen above.
    const Case cases[] = {
        {ModelKind::simple, 65, {"1.  HIV+", "2.  AIDS"}},
        {ModelKind::who, 61, {"1. HIV+", "2. PGL", "3. ARC", "4. AIDS", "5. Terminal AIDS"}},
    };
    for (const Case& c : cases) {
        console = ui::ScriptedConsole(screen);
        prepare(c.model, Patients{kFirst});
        console.key(ui::kF10);
        run();
        int row = 5;
        for (const std::string& line : c.lines) {
            EXPECT_EQ(first_form().text(c.col, row++, static_cast<int>(line.size())), line);
        }
        // The row below the last line is blank, so no name too many was drawn.
        EXPECT_EQ(first_form().text(c.col, row, 10), std::string(10, ' '));
    }
}

TEST_F(ProfileEditorTest, F1ShowsTheHelpInAnyField) {
    prepare(ModelKind::who, Patients{kFirst});
    console.key(ui::kDown).key(ui::kF1).key('x').key(ui::kF10);
    run();
    // The form reads Down, then F1, then the x with the help on the screen, which is read 2
    // counted from form_start_.
    const ui::Screen& help = console.seen_at_read(form_start_ + 2);
    EXPECT_EQ(help.text(5, 6, 1), "\xC9");
    EXPECT_EQ(help.text(75, 22, 1), "\xBC");
    EXPECT_EQ(help.cell(8, 8).colour, (ui::TextColour{ui::kWhite, ui::kGreen}));
    EXPECT_EQ(help.text(32, 6, 17), " ***   HELP  *** ");
    EXPECT_EQ(help.text(8, 8, 56), "PATIENT NO.    = index number of current patient in file");
    EXPECT_EQ(help.text(25, 11, 45), "simulation when current patient first appears");
    EXPECT_EQ(help.text(9, 13, 62), std::string(62, '-'));
    EXPECT_EQ(help.text(14, 16, 52), "selected when the Patient Number box is highlighted)");
    EXPECT_EQ(help.text(8, 18, 15), "F10 : save file");
    EXPECT_EQ(help.text(27, 21, 26), "Press any key to quit Help");
    EXPECT_EQ(formats::read_patients(profile()), Patients{kFirst}) << "'x' only closed the help";
}

TEST_F(ProfileEditorTest, EscAtAPickerOrTheNewNameEndsWithNothingWritten) {
    struct Case {
        const char* name;
        std::vector<int> keys;
    };
    // The keys are queued here instead of by prepare. In the second case Return picks the history,
    // the first Esc turns from the existing files to a new name, and the last Esc gives that up
    // after NEW was typed.
    const Case cases[] = {
        {"the natural history picker", {ui::kEsc}},
        {"the new file's name", {ui::kReturn, ui::kEsc, 'N', 'E', 'W', ui::kEsc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console = ui::ScriptedConsole(screen);
        model_ = ModelKind::who;
        formats::save_patients(folder / "PEOPLE.PT2", Patients{kFirst});
        formats::save_natural_history(folder / "HIST.AD2",
                                      {sim::example::natural_history(model_), {}, {}});
        for (int key : c.keys) {
            console.key(key);
        }
        run();
        EXPECT_EQ(formats::read_patients(folder / "PEOPLE.PT2"), Patients{kFirst});
        // Two files were written before the run, so a count of 2 shows that NEW.PT2 was not
        // created.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder / "")) {
            ++files;
        }
        EXPECT_EQ(files, 2u);
    }
}

TEST_F(ProfileEditorTest, WithoutANaturalHistoryFileTheEditorSaysSoAndEnds) {
    digit_ = "2";
    // One key is enough: the picker finds no file and takes none, so read 0 is the one that closes
    // the message.
    console.key(' ');
    run();
    const ui::Screen& s = console.seen_at_read(0);
    EXPECT_EQ(s.text(7, 20, 68),
              "ERROR: No Natural History file has been created. Please select this ");
    EXPECT_EQ(s.text(7, 21, 32), "option from the Data Files Menu.");
    EXPECT_EQ(s.text(30, 23, 25), "Press any key to continue");
    EXPECT_EQ(s.cell(7, 20).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
    // The heading is 58 wide and centred on 80 columns: (80 - 58) / 2 = 11 blanks put it at column
    // 12.
    EXPECT_EQ(s.text(12, 3, 58), "Please select Natural History file for patient group names");
    EXPECT_TRUE(std::filesystem::is_empty(folder / ""));
}

}  // namespace
}  // namespace patients
