/*
 * Runs the print dialog against scripted keys and a fake printer that reports a given series of
 * statuses. The tests compare the screen as it stood at a chosen key read, how often the status
 * was asked, and what reached the printer. The fixture first saves the output and link files that
 * the printout is made from, and leaves text where the window will open, to show that closing it
 * restores the screen.
 */
#include "output/screens/print_dialog.h"

#include <gtest/gtest.h>

#include "formats/text_lines.h"
#include "output_test_support.h"
#include "ui/keys.h"

namespace output {
namespace {

using ui::PrinterStatus;

/// Text on the screen the user saw at one key read.
struct Seen {
    // Counted from 0. Read 0 is the key that starts printing, so the first prompt caused by a
    // status is seen at read 1.
    std::size_t read;
    int col;
    int row;
    std::string text;
};

class PrintDialogTest : public OutputScreenTest {
  protected:
    // The printout is read from these files, so both must exist before a test prints. The text
    // covers columns 1 to 16 of row 14, and the window, which starts at column 4, overwrites most
    // of it.
    PrintDialogTest() {
        formats::save_output_series(path("TEMP.HIS"), output.series);
        output.output_file = path("TEMP.HIS");
        formats::save_text_lines(path("TEMP.LNK"), std::vector<std::string>{"THE SUMMARY"});
        screen.write(1, 14, "UNDER THE WINDOW");
    }

    // For tests on the fixture's own console. A key left over would mean that the dialog ended
    // early or skipped a prompt.
    void print(ui::FakePrinter& printer) {
        print_output(context, printer, path("TEMP.LNK"));
        EXPECT_EQ(console.keys_left(), 0u);
        EXPECT_EQ(screen.text(1, 14, 16), "UNDER THE WINDOW") << "the window is closed";
    }
};

TEST_F(PrintDialogTest, AReadyPrinterPrintsTheSummaryAndTheTables) {
    ui::FakePrinter printer;
    console.key(' ');
    print(printer);

    const ui::Screen& start = console.seen_at_read(0);
    // The two cells are opposite corners of the window, which pins down its position and size.
    EXPECT_EQ(start.cell(4, 14).ch, 201);
    EXPECT_EQ(start.cell(77, 20).ch, 188);
    EXPECT_TRUE(shows(start, 12, 16, "First check your printer is switched on and is on line. "));
    EXPECT_TRUE(shows(start, 25, 18, "Press any key to start printing."));
    EXPECT_EQ(start.cell(12, 16).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    // A cell without text, so the window's background is checked as well as its writing.
    EXPECT_EQ(start.cell(40, 17).colour, (ui::TextColour{ui::kYellow, ui::kRed}));

    const ui::Screen& printing = console.shown();
    EXPECT_TRUE(shows(printing, 30, 18, "Printing in progress..."));
    EXPECT_EQ(printing.cell(30, 18).colour, (ui::TextColour{ui::kYellow, ui::kRed, true}));
    // Columns 8 to 68, the 61 cells the dialog clears once the first key is read.
    EXPECT_EQ(printing.text(8, 16, 61), std::string(61, ' '));
    // Columns 25 to 29 lie left of the new message, which starts at 30, so they are blank only if
    // the row was cleared first.
    EXPECT_EQ(printing.text(25, 18, 5), "     ") << "the start message is gone";

    ASSERT_EQ(printer.printouts.size(), 1u);
    const std::vector<std::string>& lines = printer.printouts[0];
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "THE SUMMARY");
    EXPECT_EQ(lines[2], "     Number of HIV positive patients,");  // a WHO output
}

// Each case lists the statuses in the order they are reported and the keys that answer them. With
// out of paper then ready, "Y" answers read 1, the space answers read 2, and the second status
// read leads to printing. Cases that end the dialog stop after a single status read.
TEST_F(PrintDialogTest, WhatEachStatusAsksAndWhetherItPrints) {
    struct Case {
        const char* name;
        std::vector<PrinterStatus> statuses;
        std::string keys;  // after the key that starts printing
        std::vector<Seen> seen;
        std::size_t status_reads;
        bool printed;
    };
    const Case cases[] = {
        {"off line, then ready once reset",
         {PrinterStatus::off_line, PrinterStatus::ready},
         " ",
         {{1, 8, 18, "Printer offline: reset and press any key when ready"}},
         2,
         true},
        {"off line twice",
         {PrinterStatus::off_line, PrinterStatus::off_line, PrinterStatus::ready},
         "  ",
         {{2, 8, 18, "Printer offline: reset and press any key when ready"}},
         3,
         true},
        {"out of paper, reloaded",
         {PrinterStatus::out_of_paper, PrinterStatus::ready},
         "Y ",
         {{1, 8, 18, "Printer out of paper: reload and carry on? (Y/N) "},
          {2, 8, 18, "Reload the printer and press any key when ready."}},
         2,
         true},
        {"out of paper, given up", {PrinterStatus::out_of_paper}, "n",
         {{1, 8, 18, "Printer out of paper: reload and carry on? (Y/N) "}}, 1, false},
        {"error", {PrinterStatus::error}, " ",
         {{1, 15, 18, "Printer error. Press any key to continue."}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A console for each case, so that reads are counted from 0 again and no keys carry over.
        ui::ScriptedConsole keys(screen);
        keys.key(' ').type(c.keys);
        OutputContext on_keys = context_on(keys);
        ui::FakePrinter printer(c.statuses);
        print_output(on_keys, printer, path("TEMP.LNK"));
        EXPECT_EQ(keys.keys_left(), 0u);
        for (const Seen& seen : c.seen) {
            EXPECT_TRUE(shows(keys.seen_at_read(seen.read), seen.col, seen.row, seen.text));
        }
        EXPECT_EQ(printer.status_reads(), c.status_reads);
        EXPECT_EQ(printer.printouts.size(), c.printed ? 1u : 0u);
    }
}

// The only key is the one that starts printing. Forty busy answers and one ready make 41 status
// reads, with one pause after each busy answer.
TEST_F(PrintDialogTest, ABusyPrinterKeepsTheDialogWaitingWithoutAKey) {
    std::vector<PrinterStatus> statuses(40, PrinterStatus::busy);
    statuses.push_back(PrinterStatus::ready);
    ui::FakePrinter printer(statuses);
    console.key(' ');
    print(printer);
    EXPECT_EQ(printer.status_reads(), 41u);
    EXPECT_EQ(console.waits().size(), 40u) << "the printer is asked again after a pause";
    EXPECT_EQ(printer.printouts.size(), 1u);
}

TEST_F(PrintDialogTest, EscGivesUpOnAPrinterThatStaysBusy) {
    ui::FakePrinter printer({PrinterStatus::busy});
    // The first key is taken by the start prompt, so Esc is still waiting when the printer reports
    // busy and ends the dialog at that first check.
    console.key(' ').key(ui::kEsc);
    print(printer);
    EXPECT_TRUE(printer.printouts.empty());
}

TEST_F(PrintDialogTest, APrintoutThePrinterRefusesIsReportedAndTheUserStaysInTheMenu) {
    ui::FakePrinter printer;
    printer.failure = "the job was refused";
    // The second key closes the error report, which is therefore the screen seen at read 1.
    console.key(' ').key(' ');
    print(printer);
    ASSERT_EQ(console.reads(), 2u);
    const ui::Screen& report = console.seen_at_read(1);
    bool named = false;
    // Searches every row, so the test does not depend on where the error window places the reason.
    for (int row = 1; row <= ui::kRows; ++row) {
        named = named || report.row_text(row).find("Reason:    the job was refused") !=
                             std::string::npos;
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{kBeepHigh, kBeepLow}));
}

}  // namespace
}  // namespace output
