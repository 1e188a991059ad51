#include "ui/prompts.h"

#include <gtest/gtest.h>

#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace ui {
namespace {

class PromptTest : public ::testing::Test {
  protected:
    PromptTest() : console(screen) {
        screen.set_colour(kYellow, kBlue);
        screen.clear();
    }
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

TEST_F(PromptTest, IntegerPromptOffersTheCurrentValueMovedIntoRange) {
    struct Case {
        const char* name;
        int current;
        std::string typed;
        int last_key;
        int answer;
        std::string shown;
    };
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
    EXPECT_EQ(console.shown().text(61, 18, 3), "1  ");
}

TEST_F(PromptTest, IntegerPromptRefusesAValueOutOfRange) {
    IntegerPrompt prompt{.text = "How many runs do you wish to make with this data?  ",
                         .col = 10,
                         .row = 18,
                         .digits = 3,
                         .min = 1,
                         .max = 200,
                         .current = 10};
    prompt.speaker = &speaker;
    console.type("500").key(kReturn);
    console.key(kSpace);  // closes the refusal
    console.keys({kBackspace, kBackspace, kReturn});
    EXPECT_EQ(ask_integer(screen, console, prompt), 5);
    EXPECT_EQ(speaker.tones, (std::vector<Tone>{{800, 150}, {600, 100}}));
    EXPECT_EQ(console.keys_left(), 0u);
}

TEST_F(PromptTest, YesNoTakesEitherCaseAndReturnTakesTheOfferedAnswer) {
    struct Case {
        bool offered;
        std::vector<int> keys;
        bool answer;
    };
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
        EXPECT_EQ(screen.text(59, 14, 1), c.answer ? "Y" : "N");
        EXPECT_EQ(screen.cell(10, 14).colour, (TextColour{kRed, kLightGray}));
    }
}

}  // namespace
}  // namespace ui
