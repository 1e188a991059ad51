/*
 * Puts each driver message through show_driver_message with a scripted console and a recording
 * speaker, then checks the screen, the abandoned mark and the beep. The state, console and speaker
 * last through all cases of the loop, so each case first resets what the one before left behind.
 */
#include "shell/file_message.h"

#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace shell {
namespace {

class DriverMessages : public ::testing::Test, public ShellFixture {};

TEST_F(DriverMessages, EachMessageIsCentredInItsColoursAndAbandonsTheSimulation) {
    struct Case {
        DriverMessage message;
        std::string headline, first_line, second_line;
    };
    const Case cases[] = {
        {missing_files("Run Data"), "  ***   No Run Data files found!   ***  ",
         "Please select Change Data Files (Option 2) from Main Menu",
         "to create a new file of this type "},
        {no_patient_state_outputs(), "  ***   No Patient State output files found!   ***  ",
         "Please select Option Run from the Main Menu",
         "and save the output to create a file of this type "},
        {insufficient_disk_space(), "  ***   Insufficient disk space!!   ***  ",
         "There is not enough space available in the current",
         "disk drive to create the cost and resource files."},
    };
    const ui::TextColour alert{ui::kYellow, ui::kRed};
    const ui::TextColour advice{ui::kBlack, ui::kLightGray};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        // Without this reset the mark left by the case before would let the check below pass by
        // itself.
        state.run.simulation_abandoned = false;
        speaker.tones.clear();
        // The key is queued first because the call reads one before it returns.
        console.key('k');
        CommandContext shell_context = context();
        show_driver_message(shell_context, c.message);
        // Reads count from 0, so this is the screen as it stood at the latest read.
        const ui::Screen& shown = console.seen_at_read(console.reads() - 1);
        const std::pair<int, std::string> lines[] = {{18, c.headline},
                                                     {20, c.first_line},
                                                     {21, c.second_line},
                                                     {23, " Press any key to continue "}};
        for (const auto& [row, line] : lines) {
            const int length = static_cast<int>(line.size());
            // In 80 columns the 27 characters of the key line start at 1 + (80 - 27) / 2 = 27.
            const int col = 1 + (ui::kColumns - length) / 2;
            EXPECT_EQ(shown.text(col, row, length), line) << shown.dump();
            EXPECT_EQ(shown.cell(col, row).colour, row == 20 || row == 21 ? advice : alert);
        }
        EXPECT_TRUE(state.run.simulation_abandoned);
        EXPECT_EQ(speaker.tones, (std::vector<ui::Tone>{{800, 150}, {600, 100}}));
    }
    // One key was queued for each message, so none left means that each took its own.
    EXPECT_EQ(console.keys_left(), 0u);
}

}  // namespace
}  // namespace shell
