/*
 * Checks how a CUPS state and its reasons become a printer status, what a CUPS printer does
 * without a server, and which bytes a file printer appends. Two of the tests get their printer
 * from printer_for_setting, so the choice by setting is tested on the way.
 */
#include "ui/printer.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "test_folder.h"
#include "ui/cups_printer.h"
#include "ui/file_printer.h"

namespace ui {
namespace {

TEST(CupsPrinterStatus, FromTheStateAndItsReasons) {
    struct Case {
        const char* state;
        const char* reasons;
        PrinterStatus status;
    };
    // With no reason given, 3 is ready, 4 busy and 5 off line. The ending of a reason matters for
    // some faults only: cover-open-report leaves the printer ready and cover-open-error does not,
    // yet media-empty-warning already means out of paper.
    const Case cases[] = {
        {"3", "none", PrinterStatus::ready},
        {"3", "", PrinterStatus::ready},
        {"3", "toner-low-warning,cover-open-report", PrinterStatus::ready},
        {"4", "none", PrinterStatus::busy},
        {"5", "none", PrinterStatus::off_line},
        {"5", "paused", PrinterStatus::off_line},
        {"3", "offline-report", PrinterStatus::off_line},
        {"4", "media-empty-error", PrinterStatus::out_of_paper},
        {"3", "media-needed", PrinterStatus::out_of_paper},
        // Paper comes before off line, off line before busy, busy before other faults.
        {"5", "offline-report,media-empty-warning", PrinterStatus::out_of_paper},
        {"4", "offline-report", PrinterStatus::off_line},
        {"4", "cover-open-error", PrinterStatus::busy},
        {"3", "toner-low-warning,cover-open-error", PrinterStatus::error},
        {"3", "media-jam-error", PrinterStatus::error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.reasons);
        EXPECT_EQ(cups_printer_status(c.state, c.reasons), c.status);
    }
}

TEST(CupsPrinter, WithoutADestinationTheStatusIsAnErrorAndNothingIsTakenForPrinted) {
    testsupport::TestFolder folder;
    // A CUPS server that is not there, and no destination named in the environment.
    ::setenv("CUPS_SERVER", (folder / "no-cups.sock").c_str(), 1);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
    // An unset setting and a named destination must fail alike.
    for (const std::optional<std::string>& setting :
         {std::optional<std::string>(), std::optional<std::string>("cups:NOWHERE")}) {
        SCOPED_TRACE(setting.value_or("(unset)"));
        std::unique_ptr<Printer> printer = printer_for_setting(setting);
        EXPECT_EQ(printer->status(), PrinterStatus::error);
        EXPECT_THROW(printer->print({"lost"}), formats::FileError);
    }
    ::unsetenv("CUPS_SERVER");
}

TEST(FilePrinter, AppendsEachPrintoutAsCodePage437LinesEndedByCrLf) {
    testsupport::TestFolder folder;
    const std::filesystem::path path = folder / "printer.txt";
    // The old line must still stand first at the end, which shows that printing appends and does
    // not overwrite.
    formats::save_whole_file(path, formats::Bytes{'o', 'l', 'd', '\n'});
    std::unique_ptr<Printer> printer = printer_for_setting(path.string());
    EXPECT_EQ(printer->status(), PrinterStatus::ready);
    // The byte 9C must reach the file as it is, not turned into UTF-8, and the empty line must
    // still get its CR LF.
    printer->print({"Cost in \x9c", "", "  TIME"});
    printer->print({"next"});
    const formats::Bytes bytes = formats::read_whole_file(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "old\nCost in \x9c\r\n\r\n  TIME\r\nnext\r\n");
}

TEST(FilePrinter, AFileThatCannotBeOpenedIsAnErrorAndPrintingToItThrows) {
    testsupport::TestFolder folder;
    // The first path lies in a folder that does not exist; the second adds no file name to the
    // folder.
    for (const std::filesystem::path& path :
         {folder / "no such folder" / "printer.txt", folder / ""}) {
        SCOPED_TRACE(path);
        FilePrinter printer(path);
        EXPECT_EQ(printer.status(), PrinterStatus::error);
        testsupport::expect_file_error([&] { printer.print({"lost"}); }, path, "");
    }
}

}  // namespace
}  // namespace ui
