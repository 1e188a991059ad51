/*
 * Plays scripted keys into the arrival dialogue and checks the screens, the tones, the returned
 * set-up and the patient file. A test queues its keys first, then runs the dialogue, and
 * afterwards looks back with seen_at_read, which gives the screen as it stood when a given key was
 * about to be read. Reads are counted from 0 over the life of the console, so tests that loop over
 * cases add the reads of the earlier rounds. A changed number of keys therefore shifts every later
 * read index.
 */
#include "patients/screens/arrival_screens.h"

#include <gtest/gtest.h>

#include "formats/patient_record.h"
#include "test_folder.h"
#include "ui/keys.h"
#include "ui/scripted_console.h"

namespace patients {
namespace {

using formats::ModelKind;

struct ArrivalFixture : ::testing::Test {
    // The screen is declared before the console because members are built in order of declaration
    // and the console is given the screen.
    ui::Screen screen;
    ui::ScriptedConsole console{screen};
    ui::RecordingSpeaker speaker;
    // Groups and ages are numbered from 1, like the loops that draw them.
    formats::PatientGroupNames groups;
    formats::AgeGroupNames ages;

    ArrivalFixture() {
        groups[1] = "Homosexual";
        groups[2] = "Drug users";
        groups[3] = "Haemophiliacs";
        groups[4] = "Heterosexual";
        ages[1] = "Young";
        ages[2] = "Middle";
        ages[3] = "45 or over";  // reaches column 79 on the classification screen
    }

    // The result refers to members of the fixture, so it must not outlive the test. The
    // initialisers follow the order of the members in ArrivalScreens.
    ArrivalScreens screens(ModelKind model, int years) {
        return {screen, console, speaker, model, years, groups, ages};
    }

    // A script that is too short ends in a reported failure with the last screen, not in an
    // escaping exception. The test then goes on with a default set-up, so further failures may
    // follow from the first.
    ArrivalSetUp ask(ModelKind model, int years) {
        ArrivalScreens s = screens(model, years);
        try {
            return ask_arrival_set_up(s);
        } catch (const ui::ScriptExhausted& e) {
            ADD_FAILURE() << "keys ran out at\n" << e.screen_dump();
            return {};
        }
    }

    /// Category 5 (patient group 2, age group 2) takes every new patient.
    void all_in_category_5() {
        // The cursor starts on category 1, so four moves to the right reach category 5.
        console.keys({ui::kCtrlRight, ui::kCtrlRight, ui::kCtrlRight, ui::kCtrlRight})
            .type("100")
            .key(ui::kF10);
    }
};

TEST_F(ArrivalFixture, RuleMenuPicksByReturnArrowsOrInitialLetter) {
    struct Case {
        std::vector<int> keys;
        ArrivalRule rule;
    };
    // A letter that begins one item picks it at once, in either case, so 'd' needs no Return. Two
    // items begin with "Random": there 'R' moves the bar, first to the one and then to the other,
    // and Return picks. Up from the first item wraps to the last.
    const Case cases[] = {
        {{ui::kReturn}, ArrivalRule::constant},
        {{'d'}, ArrivalRule::constant},
        {{ui::kDown, ui::kReturn}, ArrivalRule::poisson},
        {{'R', 'R', ui::kReturn}, ArrivalRule::time_dependent_poisson},
        {{ui::kUp, ui::kReturn}, ArrivalRule::none},
        {{ui::kEsc, 'N'}, ArrivalRule::none},  // Esc leaves the menu up
    };
    for (const Case& c : cases) {
        for (int key : c.keys) {
            console.key(key);
        }
        if (c.rule != ArrivalRule::none) {
            // Past the rule: a parameter, then 100 % in category 1 and state 1.
            if (c.rule == ArrivalRule::time_dependent_poisson) {
                // The yearly rates start at an accepted value, so F10 alone passes that screen; an
                // interval starts at the refused 0 and needs a number.
                console.key(ui::kF10);
            } else {
                console.type("7").key(ui::kF10);
            }
            // These keys are queued just for rules that create patients. Together with the check
            // that no keys are left, this shows that "No new cases" skips the percentage screens
            // and the other rules do not.
            console.type("100").key(ui::kF10).type("100").key(ui::kF10);
        }
        EXPECT_EQ(ask(ModelKind::simple, 2).arrival_rule, c.rule) << c.keys.size();
        EXPECT_EQ(console.keys_left(), 0u);
    }
}

TEST_F(ArrivalFixture, RuleMenuScreenTexts) {
    console.key('N');
    ask(ModelKind::simple, 1);
    // Read 0 is the wait for the first key, so this is the menu before 'N' has acted.
    const ui::Screen& seen = console.seen_at_read(0);
    EXPECT_NE(seen.row_text(6).find("Please select the method of generating new patients."),
              std::string::npos);
    EXPECT_NE(seen.row_text(22).find("Use arrow keys (\x18,\x19) or type initial letter"),
              std::string::npos);
    EXPECT_NE(seen.dump().find("Deterministic (constant) arrival rate."), std::string::npos);
    // Column 2 of row 1 is the top left corner of the area that the menu clears.
    EXPECT_EQ(seen.cell(2, 1).colour, (ui::TextColour{ui::kWhite, ui::kBlue}));
}

TEST_F(ArrivalFixture, IntervalScreensLayoutAndRefuseZero) {
    struct Case {
        int menu_key;
        std::string title;
        int label_col;
        std::string label;
    };
    // 'D' picks the constant rule by itself, whereas Down just moves the bar and needs the Return
    // added in the loop.
    const Case cases[] = {
        {'D', "Creating New Patients: Constant Arrival Rate", 14,
         "Interval (in WEEKS) between new patients arriving: "},
        {ui::kDown, "Creating New Patients: Time-independent Arrival Rate", 6,
         "Average interval (in WEEKS) between new patients arriving: "},
    };
    for (const Case& c : cases) {
        // Without this the second case could find the tone of the first one at the front.
        speaker.tones.clear();
        console.key(c.menu_key);
        if (c.menu_key == ui::kDown) {
            console.key(ui::kReturn);
        }
        // F10 on the untouched 0 is refused; then 13 weeks.
        console.key(ui::kF10).key(ui::kSpace).type("13").key(ui::kF10);
        console.type("100").key(ui::kF10).type("100").key(ui::kF10);
        // Taken before the dialogue runs, when reads() still counts the earlier cases alone. The
        // menu uses one read for 'D' or two for Down and Return, and the next read is the interval
        // form waiting.
        const std::size_t form_read = console.reads() + (c.menu_key == ui::kDown ? 2 : 1);
        ArrivalSetUp set_up = ask(ModelKind::simple, 1);
        const ui::Screen& seen = console.seen_at_read(form_read);
        EXPECT_NE(seen.row_text(7).find(c.title), std::string::npos) << seen.dump();
        EXPECT_EQ(seen.text(c.label_col, 10, static_cast<int>(c.label.size())), c.label);
        EXPECT_EQ(seen.text(65, 10, 4), "0   ");
        EXPECT_EQ(seen.text(4, 1, 13), " F1 for Help ");
        EXPECT_EQ(seen.text(60, 1, 17), " F10 to Continue ");
        // One read later the refused F10 has put up its message, which waits for the space.
        EXPECT_NE(console.seen_at_read(form_read + 1).dump().find("between 1 and 999"),
                  std::string::npos);
        const int weeks =
            c.menu_key == 'D' ? set_up.constant_interval_weeks : set_up.mean_interval_weeks;
        EXPECT_EQ(weeks, 13);
        ASSERT_FALSE(speaker.tones.empty());
        // The tone for a value out of range comes from the form and differs from the one for a
        // wrong total, kSumErrorHz.
        EXPECT_EQ(speaker.tones.front(), (ui::Tone{800, 150}));
    }
}

TEST_F(ArrivalFixture, EachScreenHasItsHelpWindowThatAnyKeyCloses) {
    struct Case {
        std::vector<int> before_help;  // from the rule menu to the screen whose help opens
        std::vector<int> after_help;   // from there to the end of the set-up
        ui::Rect rect;
        std::string first_line;
        std::string last_line;
    };
    // Puts 100 in category 1 and 100 in state 1, which ends both percentage screens.
    const std::vector<int> both_percentages = {'1', '0', '0', ui::kF10, '1', '0', '0', ui::kF10};
    const ui::Rect rule_help{10, 13, 70, 22};
    const Case cases[] = {
        {{'D'},
         {'5', ui::kF10},
         rule_help,
         "This option allows for  a constant arrival rate for new ",
         ""},
        {{ui::kDown, ui::kReturn},
         {'5', ui::kF10},
         rule_help,
         "This option allows for a random arrival rate for new ",
         ""},
        {{'R', 'R', ui::kReturn},
         {ui::kF10},
         rule_help,
         "This option allows for a variable arrival rate for new ",
         ""},
        {{'D', '5', ui::kF10},
         {'1', '0', '0', ui::kF10, '1', '0', '0', ui::kF10},
         {7, 10, 73, 22},
         "This screen describes the frequency distribution  of the risk",
         "of the 12 classes. Clearly the numbers must add up to 100."},
        {{'D', '5', ui::kF10, '1', '0', '0', ui::kF10},
         {'1', '0', '0', ui::kF10},
         {8, 11, 72, 22},
         "This screen describes the frequency distribution of the ",
         "state. Clearly the numbers must all add up to 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_line);
        // With n keys before the help, F1 itself is read number n of the round, and the open
        // window is first seen at read n + 1. For {'D'} in the first round that is read 2.
        const std::size_t help_read = console.reads() + c.before_help.size() + 1;
        std::vector<int> keys = c.before_help;
        // The 'x' closes the window. It must not reach the form below, which would otherwise get
        // an extra key.
        keys.insert(keys.end(), {ui::kF1, 'x'});
        keys.insert(keys.end(), c.after_help.begin(), c.after_help.end());
        // The parameter cases list one or two keys after the help and still need both percentage
        // screens. The other cases have four or eight keys, which already run to the end of the
        // set-up.
        if (c.after_help.size() < 4) {
            keys.insert(keys.end(), both_percentages.begin(), both_percentages.end());
        }
        for (int key : keys) {
            console.key(key);
        }
        ask(ModelKind::simple, 1);
        EXPECT_EQ(console.keys_left(), 0u);
        const ui::Screen& help = console.seen_at_read(help_read);
        const ui::Rect& r = c.rect;
        EXPECT_EQ(help.cell(r.left, r.top).ch, 0xC9) << help.dump();
        EXPECT_EQ(help.cell(r.right, r.bottom).ch, 0xBC);
        EXPECT_EQ(help.cell(r.left, r.top).colour, (ui::TextColour{ui::kWhite, ui::kGreen}));
        EXPECT_EQ(help.cell(r.right - 1, r.bottom - 1).colour,
                  (ui::TextColour{ui::kWhite, ui::kGreen}));
        // The cell diagonally beyond the bottom right corner still has the blue background, so the
        // window has not spread past its rectangle.
        EXPECT_EQ(help.cell(r.right + 1, r.bottom + 1).colour.bg, ui::kBlue);
        EXPECT_NE(help.text(r.left, r.top, r.width()).find(" *** H E L P *** "), std::string::npos);
        EXPECT_NE(help.text(r.left, r.bottom, r.width()).find(" Press any key to quit HELP "),
                  std::string::npos);
        const std::string inside = help.text(r.left, r.top + 2, r.width());
        EXPECT_NE(inside.find(c.first_line), std::string::npos) << inside;
        // An empty last_line means that the case does not check one.
        if (!c.last_line.empty()) {
            bool found = false;
            // The row of the last line depends on how many lines the help has, so all rows inside
            // the frame are searched.
            for (int row = r.top + 1; row < r.bottom; ++row) {
                found = found ||
                        help.text(r.left, row, r.width()).find(c.last_line) != std::string::npos;
            }
            EXPECT_TRUE(found) << help.dump();
        }
        // Closing gives back every cell, the names beside the window too.
        EXPECT_EQ(console.seen_at_read(help_read + 1).dump(),
                  console.seen_at_read(help_read - 1).dump());
    }
}

TEST_F(ArrivalFixture, YearlyRatesLaidOutInRowsOfEightAndMovedByColumn) {
    // 10 years: row 1 holds years 1..8, row 2 years 9 and 10. Down from year 3 skips the
    // short row and wraps to year 3 itself; Down from year 2 goes to year 10.
    console.keys({'R', 'R', ui::kReturn});
    console.type("1.5").key(ui::kDown).type("2").key(ui::kDown).type("3");  // years 1, 9, 1
    console.key(ui::kCtrlRight).type("4").key(ui::kDown).type("5");         // years 2, 10
    console.key(ui::kCtrlRight).type("6");                                  // wraps to year 1
    console.keys({ui::kCtrlRight, ui::kCtrlRight, ui::kDown}).type("8");    // year 3 stays
    console.key(ui::kF10);
    console.type("100").key(ui::kF10).type("100").key(ui::kF10);
    const std::size_t rates_screen = 3;  // after the three keys of the menu
    ArrivalSetUp set_up = ask(ModelKind::simple, 10);
    // The menu keys take reads 0 to 2, so read 3 shows the form before anything is typed.
    const ui::Screen& seen = console.seen_at_read(rates_screen);
    EXPECT_NE(seen.row_text(2).find("Creating New Patients: Poisson Arrival Rate"),
              std::string::npos);
    EXPECT_EQ(seen.text(10, 4, 62),
              "Please give the average number of new patients in each year of");
    EXPECT_EQ(seen.text(6, 8, 7), "Year  1");
    EXPECT_EQ(seen.text(69, 8, 7), "Year  8");
    EXPECT_EQ(seen.text(15, 11, 7), "Year 10");
    EXPECT_EQ(seen.text(7, 9, 5), "0.01 ");
    EXPECT_EQ(seen.text(16, 12, 5), "0.01 ");
    EXPECT_TRUE(seen.text(25, 11, 7).find("Year") == std::string::npos);  // no year 11
    EXPECT_EQ(seen.row_text(25),
              "         Use \x18, \x19, <ctrl> \x1a, <ctrl> \x1b and <return> to move the cursor."
              "          ");
    EXPECT_EQ(seen.cell(1, 25).colour, (ui::TextColour{ui::kYellow, ui::kGreen}));

    // Year 1 is typed three times, as 1.5, 3 and 6, and the last entry replaces the others. Year 4
    // was never visited and keeps the lowest rate; year 11 lies beyond the run and shows that the
    // rest of the table is filled too.
    const std::pair<int, long double> rates[] = {{1, 6.0L}, {2, 4.0L},  {3, 8.0L},  {4, 0.01L},
                                                 {9, 2.0L}, {10, 5.0L}, {11, 0.01L}};
    for (const auto& [year, rate] : rates) {
        EXPECT_EQ(set_up.yearly_arrival_rate[static_cast<std::size_t>(year)],
                  formats::to_real6(rate))
            << "year " << year;
    }
}

TEST_F(ArrivalFixture, PercentagesOffBy100BeepAt880AndAreShownAgainWithValuesKept) {
    console.key('D').type("13").key(ui::kF10);
    console.type("60").key(ui::kF10);  // category 1 at 60: refused
    console.key('k');                  // closes the error window
    // After the error the form starts again on category 1, so the four moves lead to category 5,
    // where 40 completes the 60.
    console.keys({ui::kCtrlRight, ui::kCtrlRight, ui::kCtrlRight, ui::kCtrlRight})
        .type("40")
        .key(ui::kF10);
    console.type("30").key(ui::kF10).key('k');  // states 30 + 0: refused
    console.key(ui::kDown).type("70").key(ui::kF10);
    // Reads: 'D', '1', '3', F10, '6', '0', F10, then the key that closes the window.
    const std::size_t error_read = 7;
    ArrivalSetUp set_up = ask(ModelKind::simple, 1);

    const ui::Screen& error = console.seen_at_read(error_read);
    EXPECT_NE(error.row_text(16).find(" *** ERROR *** "), std::string::npos) << error.dump();
    // The text takes 55 characters here and 54 on the state screen, where the count "2" is one
    // digit shorter; that message also starts one column further right.
    EXPECT_EQ(error.text(13, 17, 55), "The 12 percentages do not add up to 100. Please correct");
    EXPECT_EQ(error.text(13, 18, 47), "the wrong number(s). Press any key to continue.");
    EXPECT_EQ(error.cell(10, 17).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    EXPECT_EQ(error.cell(70, 19).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
    // Shown again with the 60 kept.
    EXPECT_EQ(console.seen_at_read(error_read + 1).text(40, 12, 4), "60  ");

    // Then four Ctrl-Right, '4', '0', F10, '3', '0', F10 and the closing key.
    const std::size_t state_error_read = error_read + 11;
    // Read 18, the wait for the 'k' that closes the second error window.
    const ui::Screen& state_error = console.seen_at_read(state_error_read);
    EXPECT_EQ(state_error.text(14, 17, 54),
              "The 2 percentages do not add up to 100. Please correct")
        << state_error.dump();
    EXPECT_EQ(state_error.text(14, 18, 47), "the wrong number(s). Press any key to continue.");
    EXPECT_EQ(console.seen_at_read(state_error_read + 1).text(40, 10, 4), "30  ");

    // Exactly one tone for each refused total. The single values are all within 0 to 100, so the
    // form adds none of its own.
    const std::vector<ui::Tone> tones(2, ui::Tone{kSumErrorHz, kSumErrorMs});
    EXPECT_EQ(speaker.tones, tones);
    EXPECT_EQ(set_up.category_percent[1], 60);
    EXPECT_EQ(set_up.category_percent[5], 40);
    EXPECT_EQ(set_up.state_percent[1], 30);
    EXPECT_EQ(set_up.state_percent[2], 70);
}

TEST_F(ArrivalFixture, ClassificationScreenLayoutAndColumnMoves) {
    // Down from category 1 goes to category 4 (group 2, same age group), Up from 1 to 10.
    console.key('D').type("1").key(ui::kF10);
    // Category 1 gets 10, Down leads to category 4 for 20, and two Ups go back through 1 and wrap
    // to 10 for 70. The total is 100, so the screen is accepted the first time.
    console.type("10").key(ui::kDown).type("20").key(ui::kUp).key(ui::kUp).type("70");
    console.key(ui::kF10).type("100").key(ui::kF10);
    ArrivalSetUp set_up = ask(ModelKind::simple, 1);
    // 'D', '1' and F10 are reads 0 to 2, so read 3 is the untouched classification screen.
    const ui::Screen& seen = console.seen_at_read(3);
    EXPECT_NE(seen.row_text(2).find("Classification of New Patients"), std::string::npos);
    EXPECT_EQ(seen.text(4, 4, 72),
              "All patients belong to one of 4 patients groups and one of 3 age groups.");
    EXPECT_EQ(seen.text(52, 8, 13), "  Age Group  ");
    EXPECT_EQ(seen.cell(52, 8).colour, (ui::TextColour{ui::kYellow, ui::kMagenta}));
    EXPECT_EQ(seen.text(10, 10, 16), " Patient Group  ");
    EXPECT_EQ(seen.text(40, 10, 5), "Young");
    EXPECT_EQ(seen.text(55, 10, 6), "Middle");
    EXPECT_EQ(seen.text(70, 10, 10), "45 or over");
    EXPECT_EQ(seen.text(10, 12, 10), "Homosexual");
    // Group 4 stands on row 9 + 3 * 4 = 21.
    EXPECT_EQ(seen.text(10, 21, 12), "Heterosexual");
    EXPECT_EQ(seen.text(70, 21, 4), "0   ");  // category 12
    EXPECT_EQ(set_up.category_percent[1], 10);
    EXPECT_EQ(set_up.category_percent[4], 20);
    EXPECT_EQ(set_up.category_percent[10], 70);
}

TEST_F(ArrivalFixture, StateScreenOfEachModel) {
    struct Case {
        ModelKind model;
        std::string title;
        std::vector<std::string> legend;
    };
    // The length of each legend doubles as the number of states expected for the model: 2, 4 and
    // 7.
    const Case cases[] = {
        {ModelKind::simple, " *** Simple Model *** ", {"1.  HIV+", "2.  AIDS"}},
        {ModelKind::who, " *** WHO Model *** ", {"1. HIV+", "2. PGL", "3. ARC", "4. AIDS"}},
        {ModelKind::cdc,
         " *** CDC Model *** ",
         {"1.  II", "2.  IIA", "3.  III", "4.  IV ARC", "5.  IV C1", "6.  IV D",
          "7.  IV C1 plus D"}},
    };
    for (const Case& c : cases) {
        console.key('D').type("1").key(ui::kF10).type("100").key(ui::kF10);
        // 'D', '1', F10, '1', '0', '0', F10: the state screen waits for the eighth key.
        const std::size_t state_read = console.reads() + 7;
        const int n = static_cast<int>(c.legend.size());
        console.key(ui::kUp).type("100").key(ui::kF10);  // Up wraps to the last state
        ArrivalSetUp set_up = ask(c.model, 1);
        const ui::Screen& seen = console.seen_at_read(state_read);
        EXPECT_NE(seen.row_text(1).find(c.title), std::string::npos) << seen.dump();
        EXPECT_EQ(seen.cell(40, 1).colour, (ui::TextColour{ui::kYellow, ui::kRed}));
        EXPECT_EQ(seen.cell(1, 25).colour, (ui::TextColour{ui::kWhite, ui::kMagenta}));
        EXPECT_EQ(seen.text(5, 8, 27), "percentages must total 100.");
        for (int k = 0; k < n; ++k) {
            const std::string& line = c.legend[static_cast<std::size_t>(k)];
            EXPECT_EQ(seen.text(15, 10 + k, static_cast<int>(line.size())), line);
            EXPECT_EQ(seen.text(40, 10 + k, 4), "0   ");
        }
        // The row below the last state has no entry, so there is no field too many.
        EXPECT_EQ(seen.text(40, 10 + n, 4), "    ");
        // The 100 was typed after a single Up from state 1, so finding it in state n proves the
        // wrap to the last field.
        EXPECT_EQ(set_up.state_percent[static_cast<std::size_t>(n)], 100);
    }
}

// With one category and one state at 100 percent, the draws have a single possible outcome, and
// the constant rule fixes the weeks. The expected records can therefore be written out although
// random streams are passed in.
TEST_F(ArrivalFixture, ConstantArrivalsAreWrittenToTheGeneratedFile) {
    testsupport::TestFolder folder;
    ui::FileSystem files(folder / "");
    sim::RandomStreams streams;
    console.key('D').type("13").key(ui::kF10);
    all_in_category_5();
    // Down moves from state 1 to state 2, which keeps the arrival state distinct from the default
    // position of the cursor.
    console.key(ui::kDown).type("100").key(ui::kF10);
    ArrivalScreens s = screens(ModelKind::simple, 1);
    set_up_arrivals(s, files, streams);
    // One patient every 13 weeks of a one-year run: weeks 13, 26 and 39, with none expected at
    // week 52.
    const std::vector<formats::PatientRecord> expected = {
        {2, 2, 2, 13.0L}, {2, 2, 2, 26.0L}, {2, 2, 2, 39.0L}};
    EXPECT_EQ(formats::read_patients(folder / "TEMP.PAT"), expected);
}

TEST_F(ArrivalFixture, NoNewCasesDeletesTheGeneratedFile) {
    testsupport::TestFolder folder;
    ui::FileSystem files(folder / "");
    sim::RandomStreams streams;
    // Puts a file in place first, so that its absence at the end shows a deletion and not just
    // that nothing was written.
    formats::save_patients(folder / "TEMP.PAT", {{1, 1, 1, 0.0L}});
    console.key('N');
    ArrivalScreens s = screens(ModelKind::simple, 1);
    EXPECT_EQ(set_up_arrivals(s, files, streams).arrival_rule, ArrivalRule::none);
    EXPECT_FALSE(files.exists("TEMP.PAT"));
}

}  // namespace
}  // namespace patients
