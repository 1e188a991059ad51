/*
 * Checks windows and messages on a Screen without a terminal, and the test doubles for console and
 * speaker. ScriptedConsole supplies the keys and remembers the screen last shown, so a test can
 * compare what the user saw with what is left afterwards.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include "ui/scripted_console.h"
#include "ui/speaker.h"

namespace ui {
namespace {

TEST(Window, OpensFramedAndClearedAndCloseBringsBackWhatWasUnder) {
    Screen screen;
    screen.set_colour(kYellow, kBlue);
    screen.fill(kWholeScreen, 'x');
    const Screen before = screen;
    {
        // The block ends the window's life, so the checks after it see what the destructor
        // restored.
        Window window(screen, {10, 5, 20, 8}, Border::double_line, {kWhite, kRed});
        window.write(2, 1, "hello world and more");
        EXPECT_EQ(screen.text(9, 5, 13), "x\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBBx");
        // The inside is nine cells wide; writing from the second leaves room for eight characters,
        // "hello wo".
        EXPECT_EQ(screen.text(10, 6, 11), "\xBA hello wo\xBA");
        EXPECT_EQ(screen.text(11, 7, 9), std::string(9, ' '));
        EXPECT_EQ(screen.cell(15, 7).colour, (TextColour{kWhite, kRed}));
        // Drawing in the window's colour must not change the colour the screen writes with.
        EXPECT_EQ(screen.colour(), (TextColour{kYellow, kBlue}));
        screen.write(1, 1, "outside");
    }
    EXPECT_EQ(screen.text(10, 6, 11), before.text(10, 6, 11));
    EXPECT_EQ(screen.text(1, 1, 7), "outside");  // only the window's cells come back
}

TEST(Window, MessageWaitsForAKeyThenDisappears) {
    Screen screen;
    ScriptedConsole console(screen, {'q'});
    Message message{
        20, 5, {"Just Imagine I did something!"}, {kWhite, kRed}, Border::double_vertical};
    EXPECT_EQ(message_rect(message), (Rect{20, 5, 52, 7}));
    EXPECT_EQ(show_message(screen, console, message), 'q');
    // The console still holds the screen with the message, while the screen itself is blank again.
    EXPECT_EQ(console.shown().text(22, 6, 29), "Just Imagine I did something!");
    EXPECT_EQ(console.shown().text(20, 5, 1), "\xD6");
    EXPECT_EQ(screen.text(20, 5, 33), std::string(33, ' '));
}

TEST(ScriptedConsole, RunningOutOfKeysThrowsWithTheWaitingScreen) {
    Screen screen;
    ScriptedConsole console(screen);
    console.type("ab").click(5, 6, kMouseRight);
    screen.write(1, 3, "waiting here");
    EXPECT_EQ(console.read_key(), 'a');
    EXPECT_EQ(console.read_key(), 'b');
    // The right click queued after "ab" is read as Escape.
    EXPECT_EQ(console.read_key(), kEsc);
    EXPECT_FALSE(console.key_waiting());
    try {
        // With the script used up, a further read throws instead of waiting forever, and the
        // exception's text carries the screen, which shows where the test got stuck.
        console.read_key();
        FAIL() << "no exception";
    } catch (const ScriptExhausted& e) {
        EXPECT_NE(std::string(e.what()).find("waiting here"), std::string::npos);
    }
    console.wait_ms(300);
    EXPECT_EQ(console.waits(), std::vector<int>{300});
}

TEST(Speaker, WarningBeepIsTwoTones) {
    RecordingSpeaker speaker;
    warning_beep(speaker);
    // Each pair is a frequency and a duration; the order of the tones counts too.
    EXPECT_EQ(speaker.tones, (std::vector<Tone>{{800, 150}, {600, 100}}));
}

}  // namespace
}  // namespace ui
