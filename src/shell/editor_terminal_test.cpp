// The data file editors in the real program on a real terminal (tmux): files typed by keys
// alone, read back with the program's own readers.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "formats/allocation_record.h"
#include "formats/file_io.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/real6.h"
#include "formats/resource_table.h"
#include "formats/run_data.h"
#include "sim/example_data.h"
#include "terminal_journeys.h"

namespace shell {
namespace {

using testsupport::TmuxSession;

// Drives the program through its menus to one editor. An ASSERT_ that fails returns only from the
// helper it stands in, so the tests wrap these helpers in ASSERT_NO_FATAL_FAILURE; without it a
// test would go on typing into the wrong screen.
class EditorTerminal : public testsupport::TerminalTest {
  protected:
    /// A model from "Select Model", then an item of "Data Files" by its first letter.
    void open_data_file_item(const std::string& model_keys, const std::string& item_letter) {
        // model_keys move the bar in the list of models before Enter takes an item: an empty
        // string leaves it on the Simple model, "Down" reaches the WHO model and "Down Down" the
        // CDC model.
        ASSERT_NO_FATAL_FAILURE(select_model(model_keys + " Enter", "selected"));
        tmux->keys("D");
        // "Simulation Run" is an item of "Data Files", so the letter is typed only once that menu
        // is open to take it.
        ASSERT_TRUE(tmux->wait_for_text("Simulation Run")) << tmux->screen();
        tmux->keys(item_letter);
    }

    /// The Simple model, "Data Files", "Resources" and an item of it by its first letter.
    void open_resources_item(const std::string& letter) {
        ASSERT_NO_FATAL_FAILURE(open_data_file_item("", "R"));
        // "Allocation" shows that the inner menu has opened; the "R" before it went to "Data
        // Files".
        ASSERT_TRUE(tmux->wait_for_text("Allocation")) << tmux->screen();
        tmux->keys(letter);
    }

    /// A natural history file whose group names the profile editor shows.
    void write_natural_history(formats::ModelKind model, const std::string& name) {
        formats::NaturalHistory history{sim::example::natural_history(model), {}, {}};
        testsupport::name_the_groups(history);
        formats::save_natural_history(folder / name, history);
    }

};

TEST_F(EditorTerminal, ARunDataFileTypedByKeysIsItsFourBytes) {
    {
        SCOPED_TRACE("the WHO model's run data, a new file TYPED");
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(open_data_file_item("Down", "S"));
        ASSERT_TRUE(tmux->wait_for_text("New Run Data File name")) << tmux->screen();
        tmux->keys("TYPED Enter");
        ASSERT_TRUE(tmux->wait_for_text("Run Data File Name:  TYPED.RDT")) << tmux->screen();
        // The arguments are column, row and length, counted from 1. The title has 19 characters,
        // so centred in 80 columns it starts at 1 + (80 - 19) / 2 = 31.
        EXPECT_EQ(tmux->text(31, 1, 19), " *** WHO Model *** ");
    }
    {
        SCOPED_TRACE("an interval of 4 over 10 years is refused");
        // The first field is the years and the second the interval in weeks. It is the pair that
        // is refused: the same interval of 4 is accepted with 5 years in the next test.
        tmux->keys("10 Enter 4 F10");
        ASSERT_TRUE(tmux->wait_for_text("I N P U T   E R R O R")) << tmux->screen();
        tmux->keys("Space");
        // wait_for_text can only wait for a text to appear. Here the error box has to be gone
        // before the next keys, so the screen is polled until the text is no longer found.
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return tmux->screen().find("I N P U T") == std::string::npos;
        })) << tmux->screen();
    }
    {
        SCOPED_TRACE("13 weeks is saved and the program left");
        // Down leads to the interval, where 13 replaces the refused 4. The 10 years typed before
        // the error are still in their field.
        tmux->keys("Down 13 F10");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
    // Each number takes two bytes, the low one first: 10 years are 10, 0 and 13 weeks are 13, 0.
    EXPECT_EQ(formats::read_whole_file(folder / "TYPED.RDT"), (formats::Bytes{10, 0, 13, 0}));
}

TEST_F(EditorTerminal, AnExistingRunDataFileIsEditedAndEscStartsANewOneBesideIt) {
    formats::save_run_data(folder / "OLD.RDT", {10, 13});
    {
        SCOPED_TRACE("OLD.RDT picked and shown");
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(open_data_file_item("", "S"));
        // With a run data file in the folder the editor offers a list first. In the test above the
        // folder had none, and the prompt for a new name came at once.
        ASSERT_TRUE(tmux->wait_for_text("OLD.RDT")) << tmux->screen();
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Run Data File Name:  OLD.RDT")) << tmux->screen();
        EXPECT_EQ(tmux->text(70, 5, 2), "10");
        EXPECT_EQ(tmux->text(65, 7, 2), "13");
    }
    {
        SCOPED_TRACE("OLD.RDT edited to 40 years of 26 weeks");
        // What is typed replaces the value shown and is not added to it: 10 becomes 40 and 13
        // becomes 26.
        tmux->keys("40 Enter 26 F10");
        ASSERT_TRUE(tmux->wait_for_text("MAIN")) << tmux->screen();
    }
    {
        SCOPED_TRACE("Esc at the file list starts FRESH.RDT");
        tmux->keys("D");
        ASSERT_TRUE(tmux->wait_for_text("Simulation Run")) << tmux->screen();
        tmux->keys("S");
        ASSERT_TRUE(tmux->wait_for_text("OLD.RDT")) << tmux->screen();
        tmux->keys("Escape");
        ASSERT_TRUE(tmux->wait_for_text("New Run Data File name")) << tmux->screen();
        tmux->keys("FRESH Enter");
        ASSERT_TRUE(tmux->wait_for_text("Run Data File Name:  FRESH.RDT")) << tmux->screen();
    }
    {
        SCOPED_TRACE("FRESH.RDT saved and the program left");
        tmux->keys("5 Enter 4 F10");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
    // OLD.RDT is read after FRESH.RDT was saved, so this also shows that the new file left the
    // earlier edit alone.
    EXPECT_EQ(formats::read_whole_file(folder / "OLD.RDT"), (formats::Bytes{40, 0, 26, 0}));
    EXPECT_EQ(formats::read_whole_file(folder / "FRESH.RDT"), (formats::Bytes{5, 0, 4, 0}));
}

TEST_F(EditorTerminal, AnExistingProfileLosesAPatientToF5AndKeepsTheEdits) {
    // The digit in an extension goes with the model: .AD2 and .PT2 belong to WHO, .AD3 and .PT3 to
    // CDC. The editor asks for the natural history file before the profile.
    write_natural_history(formats::ModelKind::who, "HIST.AD2");
    // The four numbers of a record stand in the order of the fields on the screen.
    formats::save_patients(folder / "PEOPLE.PT2", {{1, 1, 1, 0}, {2, 3, 2, 12}, {4, 2, 5, 520}});
    {
        SCOPED_TRACE("HIST.AD2 and PEOPLE.PT2 picked and shown");
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(open_data_file_item("Down", "P"));
        ASSERT_TRUE(tmux->wait_for_text("HIST.AD2")) << tmux->screen();
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("PEOPLE.PT2")) << tmux->screen();
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Patient Profile File:-  PEOPLE.PT2")) << tmux->screen();
        EXPECT_EQ(tmux->text(41, 13, 1), "3");
        EXPECT_EQ(tmux->text(61, 9, 16), "5. Terminal AIDS");
    }
    {
        SCOPED_TRACE("patient 2 removed with F5");
        // Patient 2, then F5: the former patient 3 takes its place.
        tmux->keys("F4 F5");
        // The number of patients is drawn at column 41 of row 13. Its change from 3 to 2 tells
        // that F5 has been carried out, so the checks below do not read the old screen.
        ASSERT_TRUE(TmuxSession::wait_until([&] { return tmux->text(41, 13, 1) == "2"; }))
            << tmux->screen();
        // The position stays at patient 2, while the first field now shows the 4 of the former
        // third record {4, 2, 5, 520}.
        EXPECT_EQ(tmux->text(26, 17, 1), "2");
        EXPECT_EQ(tmux->text(9, 21, 1), "4");
    }
    {
        SCOPED_TRACE("the new patient 2 edited, saved and the program left");
        // Down leads to the first field, where 3 replaces 4. The other fields keep 2, 5 and 520,
        // which gives the {3, 2, 5, 520} expected below.
        tmux->keys("Down 3 F10");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
    EXPECT_EQ(formats::read_patients(folder / "PEOPLE.PT2"),
              (std::vector<formats::PatientRecord>{{1, 1, 1, 0}, {3, 2, 5, 520}}));
}

TEST_F(EditorTerminal, AProfileTypedByKeysReadsBackAsItsThreePatients) {
    write_natural_history(formats::ModelKind::cdc, "HIST.AD3");
    {
        SCOPED_TRACE("HIST.AD3 picked, a new profile COHORT");
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(open_data_file_item("Down Down", "P"));
        ASSERT_TRUE(tmux->wait_for_text("Please select Natural History file")) << tmux->screen();
        tmux->keys("Enter");
        // No .PT3 file exists yet, so the prompt for a new name follows the natural history file
        // directly, without a list of profiles.
        ASSERT_TRUE(tmux->wait_for_text("New Patient Profile File name")) << tmux->screen();
        tmux->keys("COHORT Enter");
        ASSERT_TRUE(tmux->wait_for_text("Patient Profile File:-  COHORT.PT3")) << tmux->screen();
        EXPECT_EQ(tmux->text(60, 14, 18), "10. Term C1 plus D");
        EXPECT_EQ(tmux->text(5, 5, 11), "1.  Gay men");
    }
    // Patient 1, then F4 and Y for each of the next two.
    {
        SCOPED_TRACE("patient 1, then F4 for a second");
        tmux->keys("Down 1 Enter 2 Enter 3 Enter 0 Enter");
        // F4 on the last patient asks before it adds another. In the test above it moved to
        // patient 2 without a question, because that patient existed.
        tmux->keys("F4");
        ASSERT_TRUE(tmux->wait_for_text("Do you want to add a new patient?")) << tmux->screen();
    }
    {
        SCOPED_TRACE("patient 2, then F4 for a third");
        tmux->keys("Y Down 4 Enter 3 Enter 10 Enter 520 Enter F4");
        ASSERT_TRUE(tmux->wait_for_text("Do you want to add a new patient?")) << tmux->screen();
    }
    {
        SCOPED_TRACE("patient 3 typed, saved and the program left");
        // Ctrl-Right first jumps to the fourth field, which takes 26, and then to the first, where
        // 2, 1 and 7 are typed in turn. The record is therefore {2, 1, 7, 26} although its last
        // number was typed first.
        tmux->keys("Y C-Right 26 C-Right 2 Enter 1 Enter 7 F10");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
    EXPECT_EQ(formats::read_patients(folder / "COHORT.PT3"),
              (std::vector<formats::PatientRecord>{{1, 2, 3, 0}, {4, 3, 10, 520}, {2, 1, 7, 26}}));
}

TEST_F(EditorTerminal, AResourceListTypedByKeys) {
    {
        SCOPED_TRACE("a new resource list TYPED");
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(open_resources_item("L"));
        ASSERT_TRUE(tmux->wait_for_text("New Resource List File name")) << tmux->screen();
        tmux->keys("TYPED Enter");
        ASSERT_TRUE(tmux->wait_for_text("Resource List File Menu")) << tmux->screen();
    }
    {
        SCOPED_TRACE("a clinic among the facilities");
        tmux->keys("F");
        ASSERT_TRUE(tmux->wait_for_text("Facilities available")) << tmux->screen();
        EXPECT_EQ(tmux->text(55, 4, 16), "Cost per session");
        // Down leaves the first facility for the second, and Ctrl-Right goes from the name to its
        // cost.
        tmux->keys("Down Clinic C-Right 999.99 F10");
        ASSERT_TRUE(tmux->wait_for_text("Resource List File Menu")) << tmux->screen();
    }
    {
        SCOPED_TRACE("saved and the program left");
        tmux->keys("S");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
    formats::ResourceTable expected;
    // The second facility is entry 12 of the table, which holds the resources of all kinds in one
    // array; the first drug, typed in the next test, is entry 21.
    expected.entries[12] = {"Clinic", 999.99L};
    // 999.99 has no exact binary form. The expected cost goes through to_real6 to get the rounding
    // of the stored number, as the plain long double could compare unequal.
    expected.entries[12].unit_cost = formats::to_real6(999.99L);
    EXPECT_EQ(formats::load_resource_table(folder / "TYPED.RES"), expected);
}

TEST_F(EditorTerminal, ANameTypedInUtf8IsStoredInTheCodePage) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(open_resources_item("L"));
    ASSERT_TRUE(tmux->wait_for_text("New Resource List File name")) << tmux->screen();
    tmux->keys("UTF Enter");
    ASSERT_TRUE(tmux->wait_for_text("Resource List File Menu")) << tmux->screen();
    tmux->keys("D");
    ASSERT_TRUE(tmux->wait_for_text("Drugs available")) << tmux->screen();
    // Blanks separate the keys and the word Space types one. A hex escape takes in every hex digit
    // that follows, so a letter from a to f directly after one would become part of it; here a
    // blank or an "o" ends each.
    tmux->keys("Caf\xc3\xa9 Space \xc2\xa3 Space Ni\xc3\xb1o");
    // The terminal gets the letters back as UTF-8, two bytes each, while the file below holds one
    // byte for each.
    ASSERT_TRUE(tmux->wait_for_text("Caf\xc3\xa9 \xc2\xa3 Ni\xc3\xb1o")) << tmux->screen();
    tmux->keys("F10");
    ASSERT_TRUE(tmux->wait_for_text("Resource List File Menu")) << tmux->screen();
    tmux->keys("S");
    ASSERT_NO_FATAL_FAILURE(quit_from_main());
    // e-acute 130, the pound sign 156, n-tilde 164 of code page 437.
    EXPECT_EQ(formats::load_resource_table(folder / "UTF.RES").entries[21].name,
              "Caf\x82 \x9C Ni\xA4o");
}

TEST_F(EditorTerminal, AnAllocationTypedByKeys) {
    formats::ResourceTable list;
    // One named resource is enough to give the hours screen a row to type in.
    list.entries[1] = {"Nurse", 10};
    formats::save_resource_table(folder / "LIST.RES", list);
    {
        SCOPED_TRACE("LIST.RES picked, a new allocation TYPED");
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(open_resources_item("A"));
        ASSERT_TRUE(tmux->wait_for_text("Press any key to continue")) << tmux->screen();
        tmux->keys("Space");
        ASSERT_TRUE(tmux->wait_for_text("LIST.RES")) << tmux->screen();
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("New Allocation File name")) << tmux->screen();
        tmux->keys("TYPED Enter");
    }
    // A new allocation goes through both states' three screens before the menu.
    for (const char* state : {"State HIV+", "State AIDS"}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(tmux->wait_for_text("Hours per month")) << tmux->screen();
        ASSERT_TRUE(tmux->wait_for_text(state)) << tmux->screen();
        EXPECT_EQ(tmux->text(5, 6, 11), " 1.   Nurse");
        tmux->keys("40 F10");
        ASSERT_TRUE(tmux->wait_for_text("Sessions per month")) << tmux->screen();
        tmux->keys("F10");
        ASSERT_TRUE(tmux->wait_for_text("Drug Regime")) << tmux->screen();
        // The 1 puts the first drug into the first regime, and Up goes to the percentages. With
        // the other three at 0, a first percentage of 60 is refused.
        tmux->keys("1 Up 60 F10");
        ASSERT_TRUE(tmux->wait_for_text("I N P U T   E R R O R")) << tmux->screen();
        tmux->keys("Space");
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return tmux->screen().find("I N P U T") == std::string::npos;
        })) << tmux->screen();
        // Up is needed again to reach the percentage, where 100 replaces 60. The 1 typed before
        // the error remains.
        tmux->keys("Up 100 F10");
    }
    {
        SCOPED_TRACE("the state menu left and the program with it");
        ASSERT_TRUE(tmux->wait_for_text("Please select the state")) << tmux->screen();
        // Two Downs pass the two states and reach the item that leaves the menu.
        tmux->keys("Down Down Enter");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
    formats::AllocationRecord expected;
    for (int s = 1; s <= 2; ++s) {
        // States and resources count from 1, but the kinds of resource count from 0, so the 40
        // hours of the nurse are at [s][0][1].
        expected.monthly_amount[s][0][1] = 40;
        expected.regime_includes[s][1][1] = 1;
        expected.regime_percent[s] = {{100, 0, 0, 0}};
    }
    EXPECT_EQ(formats::read_whole_file(folder / "TYPED.ST1").size(), 328u);
    EXPECT_EQ(formats::load_allocation(folder / "TYPED.ST1", formats::ModelKind::simple), expected);
}

}  // namespace
}  // namespace shell
