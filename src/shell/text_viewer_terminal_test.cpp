// The text viewer and printing in the real program on a real terminal (tmux): after a run,
// the table of a state shows the means that were saved, the same numbers that aidssim
// export prints; "Print all output" and the viewer's print question write the summary and
// the tables to the printer that AIDSSIM_PRINTER names.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "binary_run.h"
#include "terminal_journeys.h"

namespace shell {
namespace {

using testsupport::TmuxSession;

class TextViewerTerminal : public testsupport::TerminalTest {
  protected:
    void set_up() override {
        testsupport::save_simple_run_files(folder / "", false);
        TmuxSession::Options options;
        options.environment = {"AIDSSIM_PRINTER=" + printer_file().string()};
        ASSERT_NO_FATAL_FAILURE(start(options));
    }

    /// Model 1, "Run" on the only files, no new patients, 5 runs of Weibull times, saved as
    /// RUN1: the output menu stays open.
    void run_and_save() {
        ASSERT_NO_FATAL_FAILURE(select_model("Enter", "Model 1 selected"));
        ASSERT_NO_FATAL_FAILURE(run_to_output_menu(5));
        ASSERT_NO_FATAL_FAILURE(save_output("RUN1"));
    }

    /// The means that aidssim export prints for a series of RUN1.PS1.
    std::vector<double> exported_means(int series) {
        testsupport::BinaryResult result = testsupport::run_binary(
            folder / "", {"export", "RUN1.PS1", "--series", std::to_string(series)});
        EXPECT_EQ(result.exit_code, 0) << result.err;
        std::vector<double> means;
        std::istringstream rows(result.out);
        std::string row;
        std::getline(rows, row);  // the header
        while (std::getline(rows, row)) {
            std::vector<std::string> fields;
            std::istringstream cells(row);
            for (std::string field; std::getline(cells, field, ',');) {
                fields.push_back(field);
            }
            means.push_back(std::stod(fields.at(4)));
        }
        return means;
    }

    std::filesystem::path printer_file() const { return folder / "printer.txt"; }

    /// The lines written to the printer file once it holds `count` or more.
    std::vector<std::string> printed_lines(std::size_t count) {
        std::vector<std::string> lines;
        TmuxSession::wait_until([&] {
            lines.clear();
            std::ifstream in(printer_file(), std::ios::binary);
            for (std::string line; std::getline(in, line);) {
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                lines.push_back(line);
            }
            return lines.size() >= count;
        });
        return lines;
    }

    /// Presses the key that starts printing in the printer window.
    void start_printing() {
        ASSERT_TRUE(tmux->wait_for_text("Press any key to start printing.")) << tmux->screen();
        EXPECT_EQ(tmux->text(12, 16, 56),
                  "First check your printer is switched on and is on line. ");
        tmux->keys("Space");
    }

    void wait_for_the_printer_window_to_close() {
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return tmux->screen().find("Printing in progress") == std::string::npos;
        })) << tmux->screen();
    }

    /// The first MEAN line of a printed table whose first heading is `title`.
    static std::string first_mean_after(const std::vector<std::string>& lines,
                                        const std::string& title) {
        for (std::size_t i = 0; i + 5 < lines.size(); ++i) {
            if (lines[i] == title) {
                return lines[i + 5];
            }
        }
        return "no table headed \"" + title + "\"";
    }
};

// A patient table on paper: a blank, two headings, two blanks, then its rows of 9 intervals;
// 39 intervals make 5 row groups of 4 lines each.
constexpr std::size_t kPrintedTableLines = 5 + 5 * 4;
// The summary of a run without new patients.
constexpr std::size_t kSummaryLines = 19;

TEST_F(TextViewerTerminal, PrintAllOutputWritesTheSummaryAndTheTablesAndRemovesItsLinkText) {
    {
        SCOPED_TRACE("a run of 5 saved as RUN1");
        ASSERT_NO_FATAL_FAILURE(run_and_save());
    }
    std::vector<std::string> lines;
    {
        SCOPED_TRACE("Print all output");
        tmux->keys("P");
        ASSERT_NO_FATAL_FAILURE(start_printing());
        lines = printed_lines(kSummaryLines + 3 * kPrintedTableLines);
        ASSERT_EQ(lines.size(), kSummaryLines + 3 * kPrintedTableLines) << tmux->screen();
        ASSERT_NO_FATAL_FAILURE(wait_for_the_printer_window_to_close());
    }

    EXPECT_EQ(lines[0], std::string(25, ' ') + "SUMMARY OF SIMULATION RUN");
    EXPECT_EQ(lines[3].substr(0, 41), "    Output filename :-  RUN1.PS1  created");
    EXPECT_EQ(lines[6], "    Natural History file     :-     HIST.AD1");
    EXPECT_EQ(lines[17], "");  // no new patients
    EXPECT_EQ(lines[18], "      Total number of new patients = 0");
    EXPECT_EQ(lines[kSummaryLines + 1], "     Number of HIV positive patients ");
    EXPECT_EQ(lines[kSummaryLines + 2], "                  averaged over   4-week periods ");
    EXPECT_EQ(lines[kSummaryLines + kPrintedTableLines + 1], "     Number of patients with AIDS,  ");
    EXPECT_EQ(lines[kSummaryLines + 2 * kPrintedTableLines + 1], "  Cumulative number of deaths, ");

    std::vector<double> means = exported_means(1);
    std::string mean = "MEAN  ";
    for (std::size_t k = 0; k < 9; ++k) {
        mean += fmt::format("{:6.2f}  ", means.at(k));
    }
    EXPECT_EQ(first_mean_after(lines, "     Number of HIV positive patients "), mean);
    EXPECT_TRUE(TmuxSession::wait_until(
        [&] { return !std::filesystem::exists(folder / "TEMP.LNK"); }))
        << "the summary composed for printing is deleted afterwards";

    {
        SCOPED_TRACE("the output menu left and the program with it");
        tmux->keys("Q");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
}

TEST_F(TextViewerTerminal, TheSavedOutputViewerPrintsWithItsLinkFileOnYes) {
    {
        SCOPED_TRACE("a run of 5 saved as RUN1, the output menu left at once");
        ASSERT_NO_FATAL_FAILURE(run_and_save());
        tmux->keys("Q");  // saved: the menu is left at once
        ASSERT_TRUE(tmux->wait_for_text("MAIN")) << tmux->screen();
    }
    {
        SCOPED_TRACE("View Output, Patient States Only, Text: RUN1.PS1");
        ASSERT_NO_FATAL_FAILURE(open_saved_output_picker("T", "RUN1.PS1"));
        tmux->keys("Enter");
        ASSERT_TRUE(tmux->wait_for_text("Please select the output data you wish to see."))
            << tmux->screen();
    }
    {
        SCOPED_TRACE("Esc, then Y to print");
        tmux->keys("Escape");
        ASSERT_TRUE(tmux->wait_for_text("Would you like to print these results? (Y/N)"))
            << tmux->screen();
        tmux->keys("Y");
        ASSERT_NO_FATAL_FAILURE(start_printing());
        std::vector<std::string> lines = printed_lines(kSummaryLines + 3 * kPrintedTableLines);
        ASSERT_EQ(lines.size(), kSummaryLines + 3 * kPrintedTableLines) << tmux->screen();
        EXPECT_EQ(lines[3].substr(0, 41), "    Output filename :-  RUN1.PS1  created");
        EXPECT_EQ(lines[kSummaryLines + 2 * kPrintedTableLines + 1],
                  "  Cumulative number of deaths, ");
        ASSERT_NO_FATAL_FAILURE(wait_for_the_printer_window_to_close());
    }
    {
        SCOPED_TRACE("out with Alt-X");
        tmux->keys("M-x");
        EXPECT_EQ(tmux->wait_for_exit(), 0);
    }
}

TEST_F(TextViewerTerminal, StateTableShowsTheSavedMeansThatExportPrints) {
    {
        SCOPED_TRACE("a run of 5 saved as RUN1");
        ASSERT_NO_FATAL_FAILURE(run_and_save());
    }
    {
        SCOPED_TRACE("View output as text, patient numbers, State HIV+");
        tmux->keys("Enter");  // "View output as text"
        ASSERT_TRUE(tmux->wait_for_text("Please select the output data you wish to see."))
            << tmux->screen();
        tmux->keys("Enter");  // "Patient numbers data"
        ASSERT_TRUE(tmux->wait_for_text("Please select the state for which you wish to see"))
            << tmux->screen();
        tmux->keys("Enter");  // "State HIV+"
        ASSERT_TRUE(tmux->wait_for_text("Press any key to continue")) << tmux->screen();
    }

    EXPECT_EQ(tmux->text(1, 1, 61), "  No of HIV positive patients, averaged over 4-week periods");
    std::vector<double> means = exported_means(1);
    ASSERT_EQ(means.size(), 39u);  // 3 years of 4-week intervals
    for (int group = 0; group < 2; ++group) {
        std::string time = "TIME";
        std::string mean = "MEAN  ";
        for (int k = 9 * group; k < 9 * group + 9; ++k) {
            time += fmt::format("{:6}  ", k + 1);
            mean += fmt::format("{:6.2f}  ", means[static_cast<std::size_t>(k)]);
        }
        // The terminal drops the blanks that end a row.
        EXPECT_EQ(tmux->text(1, 4 + 3 * group, 74), time.substr(0, 74));
        EXPECT_EQ(tmux->text(1, 5 + 3 * group, 76), mean.substr(0, 76));
    }
    EXPECT_NE(means.front(), means[17]) << "patients leave HIV+ over the first 18 intervals";

    {
        SCOPED_TRACE("back through the state and output menus and out");
        tmux->keys("Space");  // the table's only page: back to the state menu
        ASSERT_TRUE(tmux->wait_for_text("Please select the state for which you wish to see"))
            << tmux->screen();
        tmux->keys("Escape Escape");
        ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
        tmux->keys("Q");
        ASSERT_NO_FATAL_FAILURE(quit_from_main());
    }
}

}  // namespace
}  // namespace shell
