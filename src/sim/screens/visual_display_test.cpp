/*
 * Calls the display's event methods with a fixed state and reads the text and colours back from
 * the screen. A scripted console stands in for the real one and records the pauses and the picture
 * it was shown, so nothing has to be watched. The last test attaches the display to the real
 * engine instead, to check that the engine's own events reach it.
 */
#include "sim/screens/visual_display.h"

#include <gtest/gtest.h>

#include "sim/example_data.h"
#include "ui/scripted_console.h"

namespace sim {
namespace {

using formats::ModelKind;

// The order of the members matters: the console is built on the screen, and the display takes
// references to everything declared before it.
struct DisplayFixture : ::testing::Test {
    ui::Screen screen;
    ui::ScriptedConsole console{screen};
    formats::PatientGroupNames groups;
    formats::AgeGroupNames ages;
    VisualDisplay display{screen, console, groups, ages};

    // The names are set after the display has been built, which works because it refers to these
    // arrays and reads them when it draws.
    DisplayFixture() {
        groups[1] = "Homosexual men";
        groups[2] = "Drug users";
        ages[1] = "Under 30";
        ages[2] = "30 to 50";
    }

    // The numbers differ from one another, so a count written in another's place would show. The
    // half week in the clock checks that only whole weeks are counted.
    static DisplayState state() {
        DisplayState s;
        s.model = ModelKind::who;
        s.family = formats::DistributionFamily::gamma;
        s.number_of_runs = 5;
        s.current_run = 3;
        s.patients_in_run = 17;
        s.deaths_in_run = 4;
        s.clock = 60.5L;
        s.patient_group = 2;
        s.age_group = 1;
        return s;
    }

    /// The column where write_centred starts a text on the 80-column screen.
    static int centred(const std::string& text) {
        // The title of 25 characters starts at 1 + 55 / 2 = 28; when the spare columns are odd in
        // number, the extra one falls on the right.
        return 1 + (ui::kColumns - static_cast<int>(text.size())) / 2;
    }

    void expect_centred(int row, const std::string& text, ui::TextColour colour) {
        expect_text(centred(text), row, text, colour);
    }

    // Compares the whole text but the colour of its first cell only. On a mismatch the screen is
    // dumped, to show where the text went.
    void expect_text(int col, int row, const std::string& text, ui::TextColour colour) {
        EXPECT_EQ(screen.text(col, row, static_cast<int>(text.size())), text)
            << "at " << col << "," << row << "\n"
            << screen.dump();
        EXPECT_EQ(screen.cell(col, row).colour, colour) << text;
    }
};

TEST(DisplayMonth, WeeksOfTheYearFallIntoTwelveMonths) {
    struct Case {
        int first_week, last_week, month;
    };
    // The ranges join up from week 0 to week 51, so each month is tested on both sides of its
    // boundaries.
    const Case cases[] = {{0, 3, 0},   {4, 7, 1},   {8, 12, 2},   {13, 16, 3},
                          {17, 20, 4}, {21, 25, 5}, {26, 29, 6},  {30, 33, 7},
                          {34, 38, 8}, {39, 42, 9}, {43, 46, 10}, {47, 51, 11}};
    for (const Case& c : cases) {
        for (int week = c.first_week; week <= c.last_week; ++week) {
            EXPECT_EQ(display_month(week), c.month) << "week " << week;
        }
    }
}

TEST_F(DisplayFixture, FrameShowsLabelsRunModelAndFamily) {
    display.patient_started(state());
    const ui::TextColour label{ui::kRed, ui::kLightGray};
    expect_centred(1, "***  AIDS SIMULATION  ***", {ui::kWhite, ui::kRed});
    // The top left corner of the grey panel.
    expect_text(3, 2, " ", {ui::kBlack, ui::kLightGray});
    expect_centred(3, "Patient State Summary ", {ui::kBlack, ui::kLightGray});
    expect_text(5, 6, "Year:-", label);
    expect_text(18, 6, "Month:-", label);
    expect_text(5, 9, "Total number of deaths to date: ", label);
    expect_text(5, 11, "Simulating Patient No. ", label);
    expect_text(5, 13, "Patient currently in state ", label);
    expect_text(50, 20, " Model 2: ", {ui::kYellow, ui::kMagenta});
    expect_text(59, 20, " WHO ", {ui::kYellow, ui::kMagenta});
    expect_text(10, 20, " Run number ", {ui::kWhite, ui::kGreen});
    expect_text(25, 20, " of 5 ", {ui::kWhite, ui::kGreen});
    expect_centred(22, " *** Gamma transition times *** ", {ui::kWhite, ui::kBrown});
    expect_text(3, 24, "               F9:pause/restart                   F10:quit",
                {ui::kBlack, ui::kCyan});
    // The key bar fills its row up to column 78, well past the end of its text, and the red border
    // begins in the next column.
    expect_text(78, 24, " ", {ui::kBlack, ui::kCyan});
    expect_text(79, 24, " ", {ui::kWhite, ui::kRed});
}

// The same screen is used for all three models, so each frame has to replace the label of the one
// before.
TEST_F(DisplayFixture, FrameNamesEachModelAndTheWeibullFamily) {
    DisplayState s = state();
    s.family = formats::DistributionFamily::weibull;
    const std::pair<ModelKind, std::string> models[] = {
        {ModelKind::simple, " Simple "}, {ModelKind::who, " WHO "}, {ModelKind::cdc, " CDC "}};
    for (const auto& [model, label] : models) {
        s.model = model;
        display.patient_started(s);
        expect_text(50, 20, std::string(" Model ") + formats::model_digit(model) + ": ",
                    {ui::kYellow, ui::kMagenta});
        expect_text(59, 20, label, {ui::kYellow, ui::kMagenta});
    }
    // The family stays the same through the loop, so one look at the last frame is enough.
    expect_centred(22, " *** Weibull transition times *** ", {ui::kWhite, ui::kBrown});
}

// The frame comes first because clock_step writes values only, not their labels.
TEST_F(DisplayFixture, ClockStepShowsTimeCountsCategoryAndPauses) {
    display.patient_started(state());
    display.clock_step(state());
    const ui::TextColour text{ui::kBlack, ui::kLightGray};
    expect_text(10, 6, "  1", text);  // week 60: year 1, week 8 of the year
    expect_text(25, 6, "  2", text);
    expect_text(38, 9, "4", text);
    expect_text(30, 11, "17", text);
    expect_centred(16, "Patient group: Drug users     Age group: Under 30", text);
    expect_text(22, 20, "  3", {ui::kWhite, ui::kGreen});
    // Exactly one pause for one step.
    EXPECT_EQ(console.waits(), std::vector<int>{VisualDisplay::kPauseMs});
    // Read from the picture the console was given, not from the screen: this fails if the run
    // number is written after the screen is shown.
    EXPECT_EQ(console.shown().text(22, 20, 3), "  3");
}

TEST_F(DisplayFixture, YearAndMonthAtTheTurnOfTheYear) {
    struct Case {
        formats::Real6 clock;
        std::string year, month;
    };
    // 51.9 is still week 51 of year 0, and 52.0 opens year 1 at month 0. 530 weeks are 10 years of
    // 52 and 10 weeks, and week 10 lies in month 2.
    const Case cases[] = {{51.9L, "  0", " 11"}, {52.0L, "  1", "  0"}, {530.0L, " 10", "  2"}};
    for (const Case& c : cases) {
        DisplayState s = state();
        s.clock = c.clock;
        display.time_shown(s);
        EXPECT_EQ(screen.text(10, 6, 3), c.year) << static_cast<double>(c.clock);
        EXPECT_EQ(screen.text(25, 6, 3), c.month) << static_cast<double>(c.clock);
    }
}

TEST_F(DisplayFixture, StateLineIsClearedBeforeEachText) {
    display.patient_started(state());
    display.initial_state_shown("IIA: HIV+, asymptomatic, with prophylaxis");
    expect_text(33, 13, "IIA: HIV+, asymptomatic, with prophylaxis", {ui::kBlack, ui::kLightGray});
    display.state_shown("Dead");
    // The 46 columns run from 33 to 78: four letters, then blanks where the longer text stood.
    EXPECT_EQ(screen.text(33, 13, 46), "Dead" + std::string(42, ' '));
    // An empty text still clears the line.
    display.state_shown("");
    EXPECT_EQ(screen.text(33, 13, 4), "    ");

    // A state change clears up to column 77, the patient set-up one column further.
    const std::string full(46, 'X');
    display.initial_state_shown(full);
    display.state_shown("Dead");
    // The text of 46 reached column 78, which a state change leaves alone, so its last X survives
    // until the next patient set-up.
    EXPECT_EQ(screen.text(76, 13, 3), "  X");
    display.initial_state_shown("HIV+");
    EXPECT_EQ(screen.text(76, 13, 3), "   ");
}

TEST(VisualRun, ShowsEveryClockStepOfARealPatient) {
    // One Simple patient through the real engine: the display is drawn and paused on.
    ui::Screen screen;
    ui::ScriptedConsole console{screen};
    formats::NaturalHistory history{example::natural_history(ModelKind::simple), {}, {}};
    history.patient_group_names[1] = "Group one";
    history.age_group_names[1] = "Age one";
    VisualDisplay display(screen, console, history.patient_group_names, history.age_group_names);
    RandomStreams streams;
    // The setup points into history, which must therefore outlive the simulation.
    SimulationSetup setup{
        ModelKind::simple, &history.data, {5, 4}, formats::DistributionFamily::weibull, 1};
    Simulation simulation(setup, streams, {&display, {}, {}});
    simulation.begin_run();
    simulation.simulate_patient({1, 1, 1, 0.0L});
    simulation.end_run();
    // How many steps the patient takes depends on the times drawn, so only a lower bound is
    // checked.
    EXPECT_GE(console.waits().size(), 2u);
    EXPECT_EQ(screen.text(5, 13, 27), "Patient currently in state ");
    EXPECT_EQ(screen.text(30, 11, 1), "1");
    EXPECT_NE(screen.row_text(16).find("Patient group: Group one     Age group: Age one"),
              std::string::npos);
}

}  // namespace
}  // namespace sim
