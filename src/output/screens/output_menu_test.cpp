#include "output/screens/output_menu.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "formats/text_lines.h"
#include "output_test_support.h"
#include "test_folder.h"
#include "ui/interrupt_cleanup.h"
#include "ui/keys.h"

namespace output {
namespace {

using formats::read_output_series;
using formats::read_text_lines;
using ui::kEsc;
using ui::kReturn;

int centred_col(const std::string& text) {
    return 1 + (ui::kColumns - static_cast<int>(text.size())) / 2;
}

class OutputMenuTest : public OutputScreenTest {
  protected:
    OutputMenuTest() { cov = write_temp_cov(); }

    /// The first screen read with a row holding `text`.
    const ui::Screen* error_window_with(const std::string& text) const {
        for (std::size_t i = 0; i < console.reads(); ++i) {
            const ui::Screen& seen = console.seen_at_read(i);
            for (int row = 1; row <= ui::kRows; ++row) {
                if (seen.text(1, row, ui::kColumns).find(text) != std::string::npos) {
                    return &seen;
                }
            }
        }
        return nullptr;
    }
    void run_menu() {
        show_output_menu(context);
        EXPECT_EQ(console.keys_left(), 0u);
    }

    formats::Bytes cov;
};

TEST_F(OutputMenuTest, EndOfRunScreenThenTheMenuOnTheWorkingFile) {
    std::vector<formats::OutputSeriesRecord> in_menu;
    int interval_in_menu = 0;
    context.viewers.text = [&](OutputContext& c) {
        in_menu = read_output_series(path("TEMP.HIS"));
        interval_in_menu = c.output.output_interval_weeks;
    };
    console.key(' ').key(kReturn).type("QY");
    run_menu();

    const ui::Screen& end = console.seen_at_read(0);
    EXPECT_EQ(end.text(5, 10, 31), "Simulation over after  5 years.");
    EXPECT_EQ(end.text(5, 12, 25), "Press any key to continue");
    EXPECT_EQ(end.cell(5, 10).colour, (ui::TextColour{ui::kYellow, ui::kBlue}));
    EXPECT_EQ(end.cell(2, 1).ch, 201);
    EXPECT_EQ(end.cell(79, 25).ch, 188);
    EXPECT_EQ(end.cell(40, 24).colour.bg, ui::kBlue);
    ASSERT_GE(speaker.tones.size(), 2u);
    EXPECT_EQ(speaker.tones[0], kBeepHigh);
    EXPECT_EQ(speaker.tones[1], kBeepLow);

    const ui::Screen& menu = console.seen_at_read(1);
    const std::string heading = "Please select the required option.";
    EXPECT_EQ(menu.text(centred_col(heading), 3, 34), heading);
    const std::string help = output_menu_help_line();
    EXPECT_EQ(help,
              "Use arrow keys (\x18,\x19) or type initial letter of option to select menu item");
    EXPECT_EQ(menu.text(centred_col(help), 22, static_cast<int>(help.size())), help);
    EXPECT_EQ(menu.cell(2, 1).ch, 201);
    EXPECT_EQ(menu.cell(40, 3).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));

    EXPECT_EQ(in_menu, output.series);
    EXPECT_EQ(interval_in_menu, 4);
}

TEST_F(OutputMenuTest, SaveWritesTheWholeFamilyAndLeavesWithoutAQuestion) {
    console.key(' ').type("S").type("RUN1").key(kReturn).type("Q");
    run_menu();

    const ui::Screen* dialog = console.first_seen_with(20, 15, "Name of output file:-  ");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(8, 12, 62),
              " All output files are automatically given the extension  .PS2.");
    EXPECT_EQ(dialog->text(8, 13, 66),
              " Therefore please do not give any extension, just the filename.   ");
    EXPECT_EQ(dialog->cell(20, 15).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    EXPECT_EQ(dialog->cell(5, 10).ch, 201);
    EXPECT_EQ(dialog->cell(75, 18).ch, 188);

    EXPECT_EQ(read_output_series(path("RUN1.PS2")), output.series);
    std::vector<std::string> link = read_text_lines(path("RUN1.LN2"));
    ASSERT_EQ(link.size(), 19u);
    EXPECT_EQ(link[3].substr(0, 41), "    Output filename :-  RUN1.PS2  created");
    EXPECT_EQ(link[6], "    Natural History file     :-   LONDON.AD2");
    EXPECT_EQ(link[15], "      Gamma distribution for transition times");
    EXPECT_EQ(bytes_of("RUN1.COV"), cov);
    EXPECT_EQ(bytes_of("TEMP.COV"), cov);
    EXPECT_TRUE(exists("TEMP.HIS"));  // a saved run leaves it for the next run to rewrite
    EXPECT_TRUE(output_saved);
    EXPECT_EQ(output.base_name, "RUN1");
    EXPECT_EQ(output.simulation_link_text, files.path("RUN1.LN2"));
    EXPECT_EQ(speaker.tones.size(), 2u);  // the end of the run only
}

TEST_F(OutputMenuTest, TwoSavesUnderTwoNamesGiveTwoCompleteFamilies) {
    console.key(' ').type("S").type("RUN1").key(kReturn).type("S").type("RUN2").key(kReturn);
    console.type("Q");
    run_menu();
    for (const char* base : {"RUN1", "RUN2"}) {
        std::string name(base);
        EXPECT_EQ(read_output_series(path(name + ".PS2")), output.series) << base;
        EXPECT_EQ(read_text_lines(path(name + ".LN2"))[3].substr(0, 41),
                  "    Output filename :-  " + name + ".PS2  created")
            << base;
        EXPECT_EQ(bytes_of(name + ".COV"), cov) << base;
    }
}

TEST_F(OutputMenuTest, ANameInAnyCaseFindsTheFileOnDiskAndANewOneIsUpperCase) {
    write_file("DUP.PS2", patterned_bytes(100, 3));
    console.key(' ').type("S").type("dup").key(kReturn).type("Y");  // the overwrite question
    console.type("S").type("fresh").key(kReturn).type("Q");
    run_menu();
    EXPECT_EQ(files.list("*.*"), (std::vector<std::string>{"DUP.COV", "DUP.LN2", "DUP.PS2",
                                                           "FRESH.COV", "FRESH.LN2", "FRESH.PS2",
                                                           "TEMP.COV", "TEMP.HIS"}));
    EXPECT_EQ(read_output_series(path("DUP.PS2")), output.series);
    EXPECT_EQ(read_text_lines(path("DUP.LN2"))[3].substr(0, 40),
              "    Output filename :-  DUP.PS2  created");
    EXPECT_EQ(read_text_lines(path("FRESH.LN2"))[3].substr(0, 42),
              "    Output filename :-  FRESH.PS2  created");
    EXPECT_EQ(output.base_name, "FRESH");
}

TEST_F(OutputMenuTest, ASaveFailingBetweenTheFilesLeavesTheOldFamilyWhole) {
    // An older RUN1 whose covariance file, the second of the three, cannot be replaced.
    const formats::Bytes old_series = patterned_bytes(100, 3);
    const formats::Bytes old_link = patterned_bytes(40, 5);
    write_file("RUN1.PS2", old_series);
    write_file("RUN1.LN2", old_link);
    std::filesystem::create_directories(path("RUN1.COV") / "inside");
    std::vector<std::string> names_after_failure;  // hidden ones too: no temporary file
    bool saved_after_failure = true;
    context.viewers.text = [&](OutputContext&) {
        saved_after_failure = output_saved;
        for (const auto& entry : std::filesystem::directory_iterator(files.folder())) {
            names_after_failure.push_back(entry.path().filename().string());
        }
    };
    // The failure is reported, the menu comes back with the output unsaved (looked at
    // from the text viewer), and a save under another name then succeeds.
    console.key(' ').type("S").type("RUN1").key(kReturn).type("Y").key(' ');
    console.key(kReturn).type("S").type("RUN2").key(kReturn).type("Q");
    run_menu();

    EXPECT_NE(error_window_with("Reason:    it is a folder"), nullptr);
    EXPECT_NE(error_window_with("*** F I L E   E R R O R ***"), nullptr);
    EXPECT_EQ(bytes_of("RUN1.PS2"), old_series);
    EXPECT_EQ(bytes_of("RUN1.LN2"), old_link);
    EXPECT_FALSE(saved_after_failure);
    std::sort(names_after_failure.begin(), names_after_failure.end());
    EXPECT_EQ(names_after_failure, (std::vector<std::string>{"RUN1.COV", "RUN1.LN2", "RUN1.PS2",
                                                             "TEMP.COV", "TEMP.HIS"}));
    EXPECT_EQ(read_output_series(path("RUN2.PS2")), output.series);
    EXPECT_EQ(bytes_of("RUN2.COV"), cov);
    EXPECT_TRUE(output_saved);
}

TEST_F(OutputMenuTest, ACostSaveThatFailsKeepsTheOldLinkFileAndTheWorkingFile) {
    output_is_costing = true;
    save_output_series(path("TEMP.HIS"), output.series);
    const formats::Bytes working = bytes_of("TEMP.HIS");
    formats::save_text_lines(path("RUN1.LN2"), std::vector<std::string>(14, "line"));
    output.simulation_link_text = files.path("RUN1.LN2");
    const formats::Bytes old_link = patterned_bytes(40, 5);
    write_file("C1.LA2", old_link);
    std::filesystem::create_directories(path("C1.CR2") / "inside");  // the series file's place
    formats::Bytes working_after_failure;
    context.viewers.text = [&](OutputContext& c) {
        working_after_failure = bytes_of("TEMP.HIS");
        EXPECT_EQ(c.output.output_file, files.path("TEMP.HIS"));
        EXPECT_FALSE(c.output_saved);
    };
    // Back in the menu, the costing is still there to be saved, and then saved.
    console.type("S").type("C1").key(kReturn).type("Y").key(' ');
    console.key(kReturn).type("S").type("C2").key(kReturn).type("Q");
    run_menu();

    EXPECT_NE(error_window_with("Reason:    it is a folder"), nullptr);
    EXPECT_EQ(bytes_of("C1.LA2"), old_link);
    EXPECT_EQ(working_after_failure, working);
    EXPECT_EQ(bytes_of("C2.CR2"), working);
    EXPECT_TRUE(exists("C2.LA2"));
    EXPECT_FALSE(exists("TEMP.HIS"));
    EXPECT_TRUE(output_saved);
}

TEST_F(OutputMenuTest, OverwriteQuestion) {
    const formats::Bytes old_bytes = patterned_bytes(100, 3);
    struct Case {
        const char* keys_after_question;  // the name "RUN1" is typed and Return pressed first
        bool overwritten;
    };
    const Case cases[] = {
        {"N\x1b", false},  // asked again, then left with Esc
        {"N\rY", true},    // asked again with the name kept, then Y
        {"Y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys_after_question);
        write_file("RUN1.PS2", old_bytes);
        files.remove("RUN1.LN2");
        output_saved = false;
        output.overwrite_answer = false;
        speaker.tones.clear();
        ui::ScriptedConsole script(screen);
        OutputContext dialog = context_on(script);
        script.type("RUN1").key(kReturn).type(c.keys_after_question);
        save_output(dialog);
        EXPECT_EQ(script.keys_left(), 0u);

        const ui::Screen& question = script.seen_at_read(5);
        EXPECT_EQ(question.text(15, 17, 41), "WARNING: FILE EXISTS. OVERWRITE (Y/N) ?  ");
        EXPECT_EQ(question.text(56, 17, 1), "N");  // the answer offered first
        ASSERT_GE(speaker.tones.size(), 2u);
        EXPECT_EQ(speaker.tones[0], kBeepHigh);
        if (script.reads() > 6) {  // the name was asked for again
            const ui::Screen& asked_again = script.seen_at_read(6);
            EXPECT_EQ(asked_again.text(43, 15, 4), "RUN1");
            EXPECT_EQ(asked_again.text(7, 17, 64), std::string(64, ' '));
        }
        if (script.reads() > 7) {  // asked again: the previous answer is offered
            EXPECT_EQ(script.seen_at_read(7).text(56, 17, 1), "N");
        }
        if (c.overwritten) {
            EXPECT_EQ(read_output_series(path("RUN1.PS2")), output.series);
            EXPECT_TRUE(exists("RUN1.LN2"));
            EXPECT_TRUE(output_saved);
        } else {
            EXPECT_EQ(bytes_of("RUN1.PS2"), old_bytes);
            EXPECT_FALSE(exists("RUN1.LN2"));
            EXPECT_FALSE(output_saved);
        }
    }

    // The last answer was Y: a later save offers Y, so Return overwrites.
    write_file("RUN1.PS2", old_bytes);
    console.type("RUN1").keys({kReturn, kReturn});
    save_output(context);
    EXPECT_EQ(console.seen_at_read(5).text(56, 17, 1), "Y");
    EXPECT_EQ(read_output_series(path("RUN1.PS2")), output.series);
}

TEST_F(OutputMenuTest, LeavingAnUnsavedOutputAsksFirst) {
    int viewed_with_working_file = 0;
    context.viewers.text = [&](OutputContext&) {
        viewed_with_working_file += read_output_series(path("TEMP.HIS")) == output.series;
    };
    // N returns to the menu with the output intact; Y leaves and deletes the working file.
    console.key(' ').type("QN").key(kReturn).type("QY");
    run_menu();

    const ui::Screen* question =
        console.first_seen_with(20, 12, "Output not saved! Quit anyway? (Y/N)  ");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->cell(20, 12).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    EXPECT_EQ(question->cell(15, 10).ch, 201);
    EXPECT_EQ(question->cell(65, 14).ch, 188);
    EXPECT_EQ(viewed_with_working_file, 1);
    EXPECT_FALSE(exists("TEMP.HIS"));
    EXPECT_TRUE(exists("TEMP.COV"));  // the run driver's, not the menu's
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow, kBeepHigh, kBeepLow,
                                                    kBeepHigh, kBeepLow}));
}

// An interrupt (Ctrl-C, a signal) is stood in for by its clean-up, called from a viewer
// while the menu is open.
TEST_F(OutputMenuTest, AnInterruptDeletesTheWorkingFileOfAnUnsavedOutputOnly) {
    struct Case {
        const char* keys;  // after the end-of-run key; Return on the first item opens the viewer
        bool working_file_kept;
        std::vector<std::string> files_after;
    };
    const Case cases[] = {
        {"\rQY", false, {"TEMP.COV"}},
        {"SRUN1\r\rQ", true, {"RUN1.COV", "RUN1.LN2", "RUN1.PS2", "TEMP.COV", "TEMP.HIS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        for (const std::string& name : files.list("*.*")) {
            files.remove(name);
        }
        cov = write_temp_cov();
        std::optional<bool> kept_at_interrupt;
        context.viewers.text = [&](OutputContext&) {
            ui::remove_files_on_interrupt();
            kept_at_interrupt = exists("TEMP.HIS");
        };
        console.key(' ').type(c.keys);
        run_menu();
        EXPECT_EQ(kept_at_interrupt, c.working_file_kept);
        // Once the menu has closed, an interrupt deletes nothing.
        ui::remove_files_on_interrupt();
        EXPECT_EQ(files.list("*.*"), c.files_after);
        EXPECT_EQ(bytes_of("TEMP.COV"), cov);
    }
}

TEST_F(OutputMenuTest, NameRulesOfTheSaveDialog) {
    // An empty name is asked again; a name with a folder or an extension, or a ninth
    // character, is refused with a beep and a message; the key that closes a refusal goes
    // on editing the name; Esc leaves the dialog and nothing is saved.
    console.key(' ').type("S").key(kReturn).type("A/B").key(kReturn);
    console.key(ui::kBackspace).key(ui::kBackspace).key(ui::kBackspace).type("A.B").key(kReturn);
    console.key(' ').key(ui::kBackspace).key(ui::kBackspace).type("BCDEFGHI").key(ui::kBackspace);
    console.key(kEsc).type("QY");
    run_menu();
    const ui::Screen* refused =
        console.first_seen_with(15, 17, "The name may not contain a folder");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->cell(15, 17).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    EXPECT_NE(console.first_seen_with(43, 15, "A/      "),
              nullptr);  // Backspace closed it and edited
    EXPECT_NE(console.first_seen_with(15, 17, "Type the name without an extension"), nullptr);
    const ui::Screen* too_long = nullptr;
    for (std::size_t i = 0; i < console.reads() && too_long == nullptr; ++i) {
        if (console.seen_at_read(i).dump().find("A name has at most 8 characters") !=
            std::string::npos) {
            too_long = &console.seen_at_read(i);
        }
    }
    ASSERT_NE(too_long, nullptr);
    EXPECT_EQ(too_long->text(43, 15, 8), "ABCDEFGH");  // the ninth is refused, not cut
    EXPECT_NE(console.first_seen_with(43, 15, "ABCDEFG "), nullptr);
    EXPECT_EQ(files.list("*.*"), (std::vector<std::string>{"TEMP.COV"}));
    EXPECT_EQ(speaker.tones.size(), 10u);  // end of run, three refusals, the leave question
}

TEST_F(OutputMenuTest, TempIsNotASimulationName) {
    console.key(' ').type("S").type("TEMP").key(kReturn).key(' ').key(kEsc).type("QY");
    run_menu();
    EXPECT_NE(console.first_seen_with(15, 17, "TEMP is the name of the program's work files"),
              nullptr);
    EXPECT_FALSE(exists("TEMP.PS2"));
    EXPECT_FALSE(exists("TEMP.LN2"));
    EXPECT_EQ(bytes_of("TEMP.COV"), cov);
}

TEST_F(OutputMenuTest, ANameWhoseCovariancesAnotherModelsOutputOwnsIsRefused) {
    write_file("RUN1.PS3", {1, 2, 3});
    write_file("RUN1.COV", {4, 5, 6});
    console.key(' ').type("S").type("run1").key(kReturn).key(' ').key(kEsc).type("QY");
    run_menu();
    EXPECT_NE(
        console.first_seen_with(15, 17, "RUN1.PS3 already uses RUN1.COV: choose another name"),
        nullptr);
    EXPECT_FALSE(exists("RUN1.PS2"));
    EXPECT_EQ(bytes_of("RUN1.COV"), (formats::Bytes{4, 5, 6}));
}

TEST_F(OutputMenuTest, PrintAllOutputWritesTemporaryLinkFileAndDeletesIt) {
    std::vector<std::vector<std::string>> printed;
    context.viewers.print = [&](OutputContext&, const std::filesystem::path& link) {
        EXPECT_EQ(link, files.path("TEMP.LNK"));
        printed.push_back(read_text_lines(link));
    };
    console.key(' ').type("P").type("S").type("RUN1").key(kReturn).type("PQ");
    run_menu();

    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0][3].substr(0, 34), "    Output from simulation run  at");
    EXPECT_EQ(printed[1][3].substr(0, 41), "    Output filename :-  RUN1.PS2  created");
    EXPECT_EQ(printed[0][6], "    Natural History file     :-   LONDON.AD2");
    EXPECT_FALSE(exists("TEMP.LNK"));
    // The output's own link text stays the saved one.
    EXPECT_EQ(output.simulation_link_text, files.path("RUN1.LN2"));
}

TEST_F(OutputMenuTest, ScreensNotBuiltYetSayJustImagine) {
    // View as text, view as graphs and print, with no viewer or printer plugged in.
    console.key(' ').key(kReturn).key(' ').keys({ui::kDown, kReturn}).key(' ');
    console.type("P").key(' ').type("QY");
    run_menu();
    int shown = 0;
    for (std::size_t i = 0; i < console.reads(); ++i) {
        shown += console.seen_at_read(i).text(22, 6, 29) == "Just Imagine I did something!";
    }
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(exists("TEMP.LNK"));
}

TEST_F(OutputMenuTest, InputInformationOfEachKindOfOutput) {
    console.key(' ').type("D").key(' ').type("QY");
    run_menu();
    EXPECT_NE(console.first_seen_with(10, 6, "Natural History file     :- LONDON.AD2"), nullptr);

    output_is_costing = true;
    save_output_series(path("TEMP.HIS"), output.series);
    output.resource_list_file_name = "LIST.RES";
    ui::ScriptedConsole script(screen);
    OutputContext costing = context_on(script);
    script.type("D").key(' ').type("QY");
    show_output_menu(costing);
    EXPECT_EQ(script.seen_at_read(1).text(7, 8, 36), "Resource List file       :- LIST.RES");
}

TEST_F(OutputMenuTest, SavingACostOutputCopiesTheWorkingFileAndDeletesIt) {
    output_is_costing = true;
    model = formats::ModelKind::cdc;
    std::vector<formats::OutputSeriesRecord> cost_series = numbered_series(model, 260, 4);
    cost_series.resize(69, cost_series.back());
    save_output_series(path("TEMP.HIS"), cost_series);
    const formats::Bytes working = bytes_of("TEMP.HIS");
    std::vector<std::string> run_link = {
        "run",    "",       "", "line 4", "", "", "    Natural History file     :-       NH.AD3",
        "line 8", "line 9", "", "",       "", "", "line 14"};
    formats::save_text_lines(path("RUN1.LN3"), run_link);
    output.simulation_link_text = files.path("RUN1.LN3");
    output.resource_list_file_name = "LIST.RES";
    output.allocation_file_name = "ALLOC.ST3";
    output.patient_state_output_name = "RUN1.PS3";

    console.type("S").type("C1").key(kReturn).type("Q");
    run_menu();

    EXPECT_EQ(console.seen_at_read(1).text(8, 12, 62),
              " All output files are automatically given the extension  .CR3.");
    EXPECT_EQ(bytes_of("C1.CR3"), working);
    EXPECT_FALSE(exists("TEMP.HIS"));
    EXPECT_FALSE(exists("TEMP1.HIS"));
    EXPECT_FALSE(exists("C1.COV"));
    std::vector<std::string> link = read_text_lines(path("C1.LA3"));
    ASSERT_EQ(link.size(), 9u + run_link.size() - 6);
    EXPECT_EQ(link[3].substr(0, 39), "    Output filename :-  C1.CR3  created");
    EXPECT_EQ(link[6], "    Resource List file       :-     LIST.RES");
    EXPECT_EQ(link[9], "    Natural History file     :-       NH.AD3");
    EXPECT_EQ(link.back(), "line 14");
    EXPECT_EQ(output.output_file, files.path("C1.CR3"));
    EXPECT_EQ(output.cost_link_text, files.path("C1.LA3"));
    EXPECT_TRUE(speaker.tones.empty());  // no end-of-run screen for a costing
}

TEST_F(OutputMenuTest, LeavingAnUnsavedCostingDeletesOnlyTheWorkingFile) {
    // The output file of an earlier command is a saved output, not this costing's.
    output_is_costing = true;
    save_output_series(path("OLD.CR2"), output.series);
    save_output_series(path("TEMP.HIS"), output.series);
    output.output_file = files.path("OLD.CR2");
    console.type("QY");
    run_menu();
    EXPECT_FALSE(exists("TEMP.HIS"));
    EXPECT_TRUE(exists("OLD.CR2"));
}

}  // namespace
}  // namespace output
