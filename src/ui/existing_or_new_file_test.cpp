/*
 * Drives choose_existing_or_new_file with scripted keys and checks both the returned choice and
 * the screens recorded at each key read. Keys are queued before the call, in the order in which
 * the picker, the name prompt and any question will read them. A folder without a matching file
 * makes the picker read no key, so in those tests the first key goes to the name prompt.
 */
#include "ui/existing_or_new_file.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace ui {
namespace {

const std::string kPromptText = "New Run Data File name (do not give extension .RDT):- ";
const std::string kChoiceLine =
    "Press <return> to select an existing file or <Esc> to create a new one";

class ExistingOrNewFileTest : public ::testing::Test, public testsupport::EditorFixture {
  protected:
    ExistingOrNewFileTest() {
        screen.set_colour(kYellow, kBlue);
        screen.clear();
    }

    std::optional<ChosenFile> choose() {
        return choose_existing_or_new_file(
            screen, console, files,
            {.mask = "*.rdt", .new_name_prompt = kPromptText, .extension = ".RDT",
             .speaker = &speaker});
    }
};

TEST_F(ExistingOrNewFileTest, ReturnPicksAnExistingFileUnderTheChoiceLine) {
    folder.write("TENYEARS.RDT", {0, 0, 0, 0});
    console.key(kReturn);
    EXPECT_EQ(choose(), (ChosenFile{"TENYEARS.RDT", false}));
    const Screen& seen = console.seen_at_read(0);
    // The line has 70 characters, so centred on 80 columns it starts at column 6.
    EXPECT_EQ(seen.text(6, 3, static_cast<int>(kChoiceLine.size())), kChoiceLine);
    EXPECT_EQ(seen.cell(6, 3).colour, (TextColour{kYellow, kBlue}));
}

TEST_F(ExistingOrNewFileTest, EscOrNoFileAsksANewNameInPlaceOfTheChoiceLine) {
    // The order matters: the first round needs the folder still without a match, and the second
    // adds one. RUN5 is free in both rounds because choosing a name creates no file.
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "Esc in the picker" : "no matching file");
        if (existing) {
            folder.write("OLD.RDT", {0, 0, 0, 0});
            console.key(kEsc);
        }
        console.type("RUN5").key(kReturn);
        EXPECT_EQ(choose(), (ChosenFile{"RUN5.RDT", true}));
        const Screen& asked = console.seen_at_read(console.reads() - 1);
        EXPECT_EQ(asked.text(10, 3, static_cast<int>(kPromptText.size())), kPromptText);
        EXPECT_EQ(asked.text(3, 3, 7), "       ") << "the choice line is cleared";
        // The prompt has 54 characters from column 10, so the answer field starts at column 64.
        EXPECT_EQ(asked.text(64, 3, 8), "RUN5    ");
    }
}

TEST_F(ExistingOrNewFileTest, TheNameOfAnExistingFileIsTakenOnlyToOverwriteIt) {
    folder.write("OLD.RDT", {0, 0, 0, 0});
    // N (and Return, which takes the offered No) asks the name again; Y takes it.
    console.key(kEsc).type("old").key(kReturn).key('n');
    // The first Return accepts the name offered again and the second takes the offered No. The
    // next line accepts the name once more and answers Y, which makes three questions in all.
    console.key(kReturn).key(kReturn);
    console.key(kReturn).key('y');
    // The name keeps the case in which it was typed, although the file on disk is OLD.RDT.
    EXPECT_EQ(choose(), (ChosenFile{"old.RDT", true}));
    const std::string question = "WARNING: FILE EXISTS. OVERWRITE (Y/N) ?  ";
    int asked = 0;
    for (std::size_t read = 0; read < console.reads(); ++read) {
        asked += console.seen_at_read(read).text(10, 3, static_cast<int>(question.size())) ==
                 question;
    }
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(speaker.tones.size(), 3 * 2u) << "each question beeps its two tones";
}

TEST_F(ExistingOrNewFileTest, AnUnusableNameIsRefusedAndAskedAgain) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"", "A file name is needed"},
        {"../X", "The name may not contain \"..\""},
        {"A/B", "The name may not contain a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        speaker.tones.clear();
        console.type(c.typed).key(kReturn).key(' ').type("GOOD").key(kReturn);
        // Counts from the reads already made: one for each typed character and one for Return come
        // before the read that waits on the refusal. For "../X" in a fresh console that is read 5.
        const std::size_t refusal_read = console.reads() + std::string(c.typed).size() + 1;
        EXPECT_EQ(choose(), (ChosenFile{"GOOD.RDT", true}));
        EXPECT_NE(console.seen_at_read(refusal_read).dump().find(c.message), std::string::npos)
            << console.seen_at_read(refusal_read).dump();
        EXPECT_FALSE(speaker.tones.empty()) << "the refusal beeps";
    }
}

TEST_F(ExistingOrNewFileTest, EscAtTheNameLeavesWithNothing) {
    console.type("HALF").key(kEsc);
    EXPECT_EQ(choose(), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(folder / ""));
}

}  // namespace
}  // namespace ui
