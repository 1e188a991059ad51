/*
 * Runs the prompts against a scripted console: each test queues its keys first, then asks, and
 * compares the answer, the cells on the screen and the tones of a recording speaker. Where a
 * window has already gone when the prompt returns, the test looks at the screen as it stood at a
 * given read, counted from 0.
 */
#include "ui/prompts.h"

#include <gtest/gtest.h>

#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace ui {
namespace {

// Gives each test a yellow on blue screen, a console that answers from queued keys and a speaker
// that records its tones.
class PromptTest : public ::testing::Test {
  protected:
    PromptTest() : console(screen) {
        screen.set_colour(kYellow, kBlue);
        screen.clear();
    }
    // Must be declared before `console`, which is built from it: members are constructed in the
    // order they are declared.
    Screen screen;
    ScriptedConsole console;
    RecordingSpeaker speaker;
};

TEST_F(PromptTest, StringPromptReadsANameAtItsPlace) {
    const StringPrompt prompt{.text = "New Run Data File name (do not give extension .RDT):- ",
                              .col = 10,
                              .row = 3,
                              .max_length = 8};
    console.type("RUN1").key(kReturn);
    EXPECT_EQ(ask_string(screen, console, prompt), "RUN1");
    EXPECT_EQ(screen.text(10, 3, 54), prompt.text);
    // The text is 54 characters long, so the answer begins at column 10 + 54 = 64; blanks fill the
    // rest of its 8 cells.
    EXPECT_EQ(screen.text(64, 3, 8), "RUN1    ");
}

TEST_F(PromptTest, StringPromptLimitsOffersAndCancels) {
    struct Case {
        const char* name;
        std::string initial;
        std::string typed;
        int last_key;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"at most max_length characters", "", "ABCDEFGHIJ", kReturn, "ABCDEFGH"},
        {"Return keeps the offered name", "OLDNAME", "", kReturn, "OLDNAME"},
        {"typing replaces the offered name", "OLDNAME", "NEW", kReturn, "NEW"},
        {"an empty answer is returned empty", "", "", kReturn, ""},
        {"Esc gives nothing", "OLDNAME", "XY", kEsc, std::nullopt},
    };
    for (const Case& c : cases) {
        console.type(c.typed).key(c.last_key);
        StringPrompt prompt{.text = "Name of output file:-  ",
                            .col = 20,
                            .row = 15,
                            .max_length = 8,
                            .initial = c.initial};
        EXPECT_EQ(ask_string(screen, console, prompt), c.answer) << c.name;
    }
}

TEST_F(PromptTest, AFileNamePromptRefusesACharacterBeyondAscii) {
    const StringPrompt prompt{
        .text = "Name:- ", .col = 10, .row = 3, .max_length = 8, .speaker = &speaker};
    // Character 130 is refused between F and E, and typing simply goes on: CAFE.
    console.type("CAF").key(typed_character(130)).type("E").key(kReturn);
    EXPECT_EQ(ask_string(screen, console, prompt), "CAFE");
    // One refusal sounds two tones, so this is a single beep.
    EXPECT_EQ(speaker.tones, (std::vector<Tone>{{800, 150}, {600, 100}}));
}

TEST_F(PromptTest, IntegerPromptOffersTheCurrentValueMovedIntoRange) {
    struct Case {
        const char* name;
        int current;
        std::string typed;
        int last_key;
        int answer;
        std::string shown;
    };
    // The range is 1..4. In the Esc case 9 is offered as 4, and the 2 typed over it must give way
    // to the 4 again, in the answer and on the screen.
    const Case cases[] = {
        {"in range: offered as it is", 3, "", kReturn, 3, "3"},
        {"above the range: the maximum", 7, "", kReturn, 4, "4"},
        {"below the range: the minimum", 0, "", kReturn, 1, "1"},
        {"Esc keeps the offered value", 9, "2", kEsc, 4, "4"},
        {"an emptied entry keeps it", 2, "\b", kReturn, 2, "2"},
        {"a typed value replaces it", 2, "3", kReturn, 3, "3"},
    };
    for (const Case& c : cases) {
        IntegerPrompt prompt{.text = "Selection:-  ",
                             .col = 50,
                             .row = 9,
                             .digits = 1,
                             .min = 1,
                             .max = 4,
                             .current = c.current};
        console.type(c.typed).key(c.last_key);
        EXPECT_EQ(ask_integer(screen, console, prompt), c.answer) << c.name;
        // The text takes 13 cells from column 50, which puts the answer at column 63.
        EXPECT_EQ(screen.text(63, 9, 1), c.shown) << c.name;
    }
}

TEST_F(PromptTest, IntegerPromptShowsTheOfferedValueBeforeAnyKey) {
    IntegerPrompt prompt{.text = "How many runs do you wish to make with this data?  ",
                         .col = 10,
                         .row = 18,
                         .digits = 3,
                         .min = 1,
                         .max = 200,
                         .current = 0};
    console.key(kReturn);
    EXPECT_EQ(ask_integer(screen, console, prompt), 1);
    // Looks at what the console was shown, not at the screen left after the answer. The text of 51
    // characters puts the field at column 61.
    EXPECT_EQ(console.shown().text(61, 18, 3), "1  ");
}

// Offers 10 in the range 1..200, with the answer at column 61 of row 18. The prompt keeps a
// pointer to the speaker, which must live until the question is answered.
IntegerPrompt runs_prompt(Speaker& speaker) {
    IntegerPrompt prompt{.text = "How many runs do you wish to make with this data?  ",
                         .col = 10,
                         .row = 18,
                         .digits = 3,
                         .min = 1,
                         .max = 200,
                         .current = 10};
    prompt.speaker = &speaker;
    return prompt;
}

TEST_F(PromptTest, IntegerPromptRefusesAValueOutOfRangeInsideTheFrameAndTheNextKeyMendsIt) {
    screen.frame({2, 1, 79, 25}, Border::double_line);
    // 500 is refused. The first Backspace closes the window and makes it 50, the second makes it
    // 5, and Return enters that.
    console.type("500").key(kReturn);
    console.keys({kBackspace, kBackspace, kReturn});  // the first also closes the refusal
    EXPECT_EQ(ask_integer(screen, console, runs_prompt(speaker)), 5);
    EXPECT_EQ(speaker.tones, (std::vector<Tone>{{800, 150}, {600, 100}}));
    EXPECT_EQ(console.keys_left(), 0u);

    // 5, 0, 0 and Return are reads 0 to 3, so read 4 is the one made while the window is open.
    const Screen& refusal = console.seen_at_read(4);
    // The message fills columns 37 to 77, so the window's right edge is at 78, just inside the
    // frame at 79.
    EXPECT_EQ(refusal.text(37, 20, 41), " Please enter a number between 1 and 200 ");
    EXPECT_EQ(refusal.cell(78, 19).ch, 0xBB);  // the window's corner, inside the frame
    EXPECT_EQ(refusal.cell(79, 20).ch, 0xBA);  // the frame itself untouched
    // The closing key has already deleted a 0 before the next key is read.
    EXPECT_EQ(console.seen_at_read(5).text(61, 18, 3), "50 ");
}

TEST_F(PromptTest, IntegerPromptBeepsAtAKeyNoNumberTakesAndRefusesADecimalPoint) {
    struct Case {
        const char* name;
        std::string typed;
        int answer;
        std::size_t beeps;
        std::string shown_after_first_key;
    };
    // In the third case the first Backspace closes the window and leaves "1.", the second leaves
    // "1". In the last case the refused minus sign does not touch the offered 10, so the 7 still
    // replaces it.
    const Case cases[] = {
        {"a letter first keeps the offered value", "x\r", 10, 1, "10 "},
        {"a letter later keeps what was typed", "4x2\r", 42, 1, "4  "},
        {"1.5 is refused, then mended", "1.5\r\b\b\r", 1, 1, "1  "},
        {"a minus sign where none is allowed", "-7\r", 7, 1, "10 "},
    };
    for (const Case& c : cases) {
        speaker.tones.clear();
        // Reads are counted across all the cases. Read number reads() takes this case's first key,
        // and the one after it sees what that key did.
        const std::size_t first = console.reads() + 1;
        for (char ch : c.typed) {
            console.key(ch == '\r' ? kReturn : ch == '\b' ? kBackspace : ch);
        }
        EXPECT_EQ(ask_integer(screen, console, runs_prompt(speaker)), c.answer) << c.name;
        // Two tones to a beep.
        EXPECT_EQ(speaker.tones.size(), 2 * c.beeps) << c.name;
        EXPECT_EQ(console.seen_at_read(first).text(61, 18, 3), c.shown_after_first_key) << c.name;
        EXPECT_EQ(console.keys_left(), 0u) << c.name;
    }
    console.type("1.5").key(kReturn).key(kSpace).key(kEsc);  // Space only closes the refusal
    // Esc gives back the offered 10, not the refused 1.5.
    EXPECT_EQ(ask_integer(screen, console, runs_prompt(speaker)), 10);
    // The last read took Esc, so the one before it took Space and saw the window.
    EXPECT_NE(console.seen_at_read(console.reads() - 2)
                  .dump()
                  .find("Please enter a whole number between 1 and 200"),
              std::string::npos);
}

TEST_F(PromptTest, StringPromptRefusesACharacterTooManyAndGoesOnEditing) {
    StringPrompt prompt{.text = "Name of output file:-  ", .col = 20, .row = 15, .max_length = 8};
    prompt.overflow_message = "A name has at most 8 characters";
    prompt.speaker = &speaker;
    console.type("ABCDEFGHI").key(kBackspace).type("X").key(kReturn);
    EXPECT_EQ(ask_string(screen, console, prompt), "ABCDEFGX");
    EXPECT_EQ(speaker.tones.size(), 2u);
    // The nine letters are reads 0 to 8, so read 9 sees the window.
    EXPECT_NE(console.seen_at_read(9).dump().find("A name has at most 8 characters"),
              std::string::npos);

    // After the caller's own refusal: the name is mended, starting with the key that closed it.
    prompt.initial = "MY*RUN";
    prompt.edit_initial = true;
    prompt.first_key = kBackspace;
    // Backspace comes through first_key and deletes N, so only S and Return are queued.
    console.type("S").key(kReturn);
    EXPECT_EQ(ask_string(screen, console, prompt), "MY*RUS");
}

TEST_F(PromptTest, YesNoTakesEitherCaseAndReturnTakesTheOfferedAnswer) {
    struct Case {
        bool offered;
        std::vector<int> keys;
        bool answer;
    };
    // The case with x and 1 shows that other keys are passed over without ending the question.
    const Case cases[] = {
        {true, {'y'}, true},
        {true, {'N'}, false},
        {false, {'Y'}, true},
        {false, {'n'}, false},
        {true, {kReturn}, true},
        {false, {kReturn}, false},
        {false, {'x', '1', 'y'}, true},
        {true, {kEsc}, true},
    };
    for (const Case& c : cases) {
        for (int key : c.keys) {
            console.key(key);
        }
        const YesNoPrompt prompt{.text = "Do you wish to continue with these files?  (Y/N) ",
                                 .col = 10,
                                 .row = 14,
                                 .offered = c.offered,
                                 .colours = {.text = TextColour{kRed, kLightGray}}};
        EXPECT_EQ(ask_yes_no(screen, console, prompt), c.answer);
        EXPECT_EQ(console.keys_left(), 0u);
        // The letter shown must be the one returned, at column 10 + 49 = 59.
        EXPECT_EQ(screen.text(59, 14, 1), c.answer ? "Y" : "N");
        EXPECT_EQ(screen.cell(10, 14).colour, (TextColour{kRed, kLightGray}));
    }
}

}  // namespace
}  // namespace ui
