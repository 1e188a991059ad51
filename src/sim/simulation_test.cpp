/*
 * Tests the simulation from outside: small cohorts with known or fixed transition times go through
 * run_simulation, and the resulting series, counters, error lines and display calls are compared
 * with values worked out by hand or from theory. Harness holds the data, setup, random streams and
 * captured lines of one test and builds the Simulation from them. Recorder and ScriptedKeys stand
 * in for the display and the keyboard. Changes to the setup have to be made before Harness::start,
 * because the Simulation keeps its own copy.
 */
#include "sim/simulation.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_fingerprint.h"
#include "sim/example_data.h"

namespace sim {
namespace {

using formats::Float4;
using formats::ModelKind;
using formats::PatientRecord;

// One year in 4-week cells: 52 weeks, so cell k covers weeks 4(k - 1) to 4k and cell 13 ends with
// the run. Most expected values below are read off this grid.
constexpr formats::RunDataRecord kOneYearByFourWeeks{1, 4};

// The start time is in weeks. Group and age group default to 1, so a patient has a category unless
// a test asks for one out of range.
formats::PatientRecord patient(int initial_state, Real6 start_time, int group = 1, int age = 1) {
    return {static_cast<std::int16_t>(group), static_cast<std::int16_t>(age),
            static_cast<std::int16_t>(initial_state), start_time};
}

/// Cells 1..count of a series' means.
std::vector<Float4> means(const formats::OutputSeriesRecord& series, std::size_t count = 13) {
    // values counts from 0 while mean[k] counts from 1, so values[0] is the same cell as mean[1].
    // An expected[11] in the tests is therefore cell 12.
    return std::vector<Float4>(series.mean.values.begin(),
                               series.mean.values.begin() + static_cast<long>(count));
}

/// A simulation with its own streams, data and captured lines.
struct Harness {
    // The setup points at this harness's own history, so a test may still edit h.history after
    // construction and the simulation will see it. Copying or moving a harness would leave that
    // pointer, and the this captured in start, aimed at the old object.
    explicit Harness(ModelKind model, const formats::ModelData& data,
                     formats::RunDataRecord run_data = kOneYearByFourWeeks)
        : history(example::uniform_natural_history(data)) {
        setup.model = model;
        setup.natural_history = &history;
        setup.run_data = run_data;
    }

    // Replaces any earlier simulation, so references returned before become invalid. The streams
    // belong to the harness and are not reseeded: a second start goes on from where the first one
    // left them, while a new harness begins afresh.
    Simulation& start(SimulationObserver* observer = nullptr, KeyPoll keys = {}) {
        SimulationHooks hooks{observer, std::move(keys),
                              [this](std::string_view line) { lines.emplace_back(line); }};
        simulation = std::make_unique<Simulation>(setup, streams, std::move(hooks));
        return *simulation;
    }

    /// One run of the given patients.
    Simulation& run(const std::vector<PatientRecord>& patients,
                    SimulationObserver* observer = nullptr) {
        Simulation& s = start(observer);
        // All patients go in as the known part of the cohort, with no generated ones. The
        // expectation fails if the simulation was abandoned.
        EXPECT_TRUE(run_simulation(s, {patients, {}}));
        return s;
    }

    formats::NaturalHistoryData history;
    SimulationSetup setup;
    RandomStreams streams;
    std::vector<std::string> lines;
    std::unique_ptr<Simulation> simulation;
};

/// AIDS after exactly 10 weeks of HIV+, death 20 weeks later.
formats::SimpleModelData simple_aids_at_10_death_at_30() {
    formats::SimpleModelData data;
    // Times are given in months of 4 weeks: 2.5 months are the 10 weeks to AIDS and 5 months the
    // 20 weeks from there to death, both counted from the entry into the state. A patient starting
    // at week 3 therefore dies at week 33.
    example::set_fixed_transition(data, 1, 2.5L);
    example::set_fixed_transition(data, 2, 5.0L);
    return data;
}

TEST(PatientPaths, SimplePatientWithAidsAtWeek10AndDeathAtWeek30) {
    Harness h(ModelKind::simple, simple_aids_at_10_death_at_30());
    Simulation& s = h.run({patient(1, 0.0L)});
    // AIDS at week 10 falls in the middle of cell 3 (weeks 8 to 12), so HIV+ and AIDS get 0.5 each
    // there. Death at week 30 splits cell 8 (weeks 28 to 32) in the same way. In every cell the
    // three series add up to the one patient.
    EXPECT_EQ(means(s.series()[0]),
              (std::vector<Float4>{1, 1, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(means(s.series()[1]),
              (std::vector<Float4>{0, 0, 0.5f, 1, 1, 1, 1, 0.5f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(means(s.series()[2]),
              (std::vector<Float4>{0, 0, 0, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1}));
    EXPECT_EQ(s.deaths_in_run(), 1);
    for (const auto& series : s.series()) {
        EXPECT_EQ(series.last_update_time, 52.0L);
        // Cell 14 starts at week 52, exactly the run end. The dead patient's stay reaches that
        // boundary but must add nothing beyond it, neither to the mean nor to the minimum.
        EXPECT_EQ(series.mean[14], 0.0f);
        EXPECT_EQ(series.minimum[14], 0.0f);
    }
    EXPECT_TRUE(h.lines.empty());
}

TEST(PatientPaths, CdcPatientStayingInIiCountsFromItsStartToTheRunEnd) {
    formats::CdcModelData data = example::cdc_data();
    // With the whole 100 percent on the first entry the patient never leaves the first series, so
    // the other twelve must stay at 0.
    example::set_entries(data.progression_percent, {100, 0, 0, 0});
    Harness h(ModelKind::cdc, data);
    Simulation& s = h.run({patient(1, 6.0L)});
    std::vector<Float4> expected(13, 1.0f);
    // A start at week 6 leaves cell 1 empty and covers 2 of the 4 weeks of cell 2, hence 0.5.
    expected[0] = 0.0f;
    expected[1] = 0.5f;
    EXPECT_EQ(means(s.series()[0]), expected);
    for (std::size_t series = 1; series < 13; ++series) {
        EXPECT_EQ(means(s.series()[series]), std::vector<Float4>(13, 0.0f))
            << "series " << series + 1;
    }
}

TEST(PatientPaths, PatientStillAcuteAtTheRunEndCountsAsAcute) {
    // Remission of 0 weeks, so the first episode starts at once and lasts 10 weeks.
    formats::WhoModelData who = example::who_data();
    who.aids_cycle.mean_remission_weeks = 0;
    // 70 days are 10 weeks: an episode that starts at week 47 would last to week 57, so the run
    // end at week 52 cuts it short. This checks that an unfinished stay is still stored when the
    // run closes.
    who.aids_cycle.acute_days = 70;
    formats::CdcModelData cdc = example::cdc_data();
    cdc.c1d_cycle.acute_days = 70;
    struct Case {
        ModelKind model;
        formats::ModelData data;
        int initial_state;
        std::size_t acute_series;
    };
    const Case cases[] = {
        {ModelKind::who, who, 4, 4},  // AIDS
        {ModelKind::cdc, cdc, 7, 8},  // IV C1 plus D, entered in its first episode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formats::model_digit(c.model));
        Harness h(c.model, c.data);
        Simulation& s = h.run({patient(c.initial_state, 47.0L)});
        for (std::size_t series = 1; series <= s.series().size(); ++series) {
            std::vector<Float4> expected(13, 0.0f);
            if (series == c.acute_series) {
                // Week 47 lies in cell 12 (weeks 44 to 48), of which one week in four is left,
                // giving 0.25. Cell 13 is covered completely. Every other series has to be 0,
                // which also shows that no death is recorded.
                expected[11] = 0.25f;
                expected[12] = 1.0f;
            }
            EXPECT_EQ(means(s.series()[series - 1]), expected) << "series " << series;
        }
        EXPECT_EQ(s.deaths_in_run(), 0);
    }
}

TEST(PatientPaths, PatientStartingAtTheRunLengthTakesNoPart) {
    Harness h(ModelKind::simple, simple_aids_at_10_death_at_30());
    // One patient starts exactly at the run length and one beyond it. Neither leaves a trace in
    // the series, but both appear in patients_in_run, which is raised before the engine sees the
    // record.
    Simulation& s = h.run({patient(1, 52.0L), patient(2, 60.0L)});
    for (const auto& series : s.series()) {
        EXPECT_EQ(means(series, 100), std::vector<Float4>(100, 0.0f));
    }
    EXPECT_EQ(s.patients_in_run(), 2);
}

TEST(PatientPaths, StatesNoPatientCanStartInAreNeverCounted) {
    Harness h(ModelKind::who, example::who_data());
    // Both records have a valid category, so they get past that check and reach the engine; the
    // zeros show that it places neither of them in a series.
    Simulation& s = h.run({patient(5, 0.0L), patient(0, 0.0L)});
    for (const auto& series : s.series()) {
        EXPECT_EQ(means(series, 100), std::vector<Float4>(100, 0.0f));
    }
}

// Sum over the cells of a series: patient-weeks in the state divided by the cell width.
double total(const formats::OutputSeriesRecord& series) {
    double sum = 0.0;
    for (Float4 value : series.mean) {
        sum += value;
    }
    return sum;
}

TEST(PatientPaths, WhoPathPercentagesChooseThePaths) {
    struct Case {
        const char* name;
        std::vector<int> path_percent;
        bool pgl, arc;  // whether anyone is ever counted there
    };
    // The first three percentages share out the patients leaving HIV+ among PGL, ARC and AIDS; the
    // last two share out those leaving PGL between AIDS and ARC. Where nobody goes to PGL the last
    // pair has no effect, so 50 and 50 is just a valid filler.
    const Case cases[] = {
        {"all to PGL, then all to AIDS", {100, 0, 0, 100, 0}, true, false},
        {"all to PGL, then all to ARC", {100, 0, 0, 0, 100}, true, true},
        {"all straight to AIDS", {0, 0, 100, 50, 50}, false, false},
        {"all to ARC", {0, 100, 0, 50, 50}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        formats::WhoModelData data = example::who_data();
        for (std::size_t k = 1; k <= 5; ++k) {
            // path_percent counts its entries from 1 and the vector in the case from 0.
            data.path_percent[k] = static_cast<std::int16_t>(c.path_percent[k - 1]);
        }
        Harness h(ModelKind::who, data, {10, 13});
        Simulation& s = h.run(std::vector<PatientRecord>(200, patient(1, 0.0L)));
        EXPECT_GT(total(s.series()[0]), 0.0);
        EXPECT_EQ(total(s.series()[1]) > 0.0, c.pgl);
        EXPECT_EQ(total(s.series()[2]) > 0.0, c.arc);
        EXPECT_GT(total(s.series()[3]), 0.0);  // everyone reaches AIDS
    }
}

TEST(PatientPaths, TerminalShareOfFatalEpisodesFollowsTheTerminalPercentage) {
    // Every first episode is fatal; the terminal phase lasts exactly one week.
    const int patients = 2000;
    formats::WhoModelData data = example::who_data();
    // Here 21 is the length of an acute episode in days, 30 the terminal percentage and 100 the
    // chance that the first episode is fatal. With ten years to run, every patient has time to
    // die, so the death count can be checked exactly.
    data.aids_cycle = example::cycle(20, 21, 30, {100});
    data.terminal_days = {7, 7};
    Harness h(ModelKind::who, data, {10, 13});
    Simulation& s = h.run(std::vector<PatientRecord>(patients, patient(4, 0.0L)));
    EXPECT_EQ(s.deaths_in_run(), patients);
    // A cell sum times the 13-week width gives patient-weeks, and at one week per terminal patient
    // that is the number of such patients.
    const double terminal_patients = total(s.series()[5]) * 13.0;  // one patient-week each
    // Binomial spread: the square root of 2000 x 0.3 x 0.7 = 420 is about 20.5, so the count may
    // lie some 82 either side of 600.
    const double sd = std::sqrt(patients * 0.3 * 0.7);
    EXPECT_NEAR(terminal_patients, 0.3 * patients, 4 * sd);
    // The acute time is fixed at 3 weeks each, 6000 patient-weeks in all, so the margin of 20
    // covers rounding of the stored values and not chance.
    EXPECT_NEAR(total(s.series()[3]) * 13.0, patients * 3.0,
                1e-2 * patients);  // 21 acute days each
}

// Keeps what the display is told, in the order of the calls. Texts are copied into strings, so
// nothing depends on how long the viewed text lives.
struct Recorder : SimulationObserver {
    void patient_started(const DisplayState&) override { ++patients; }
    void time_shown(const DisplayState& state) override { start_times.push_back(state.clock); }
    void initial_state_shown(std::string_view text) override {
        // The prefix tells the initial state from the event texts, which go into the same list;
        // otherwise the two HIV+ entries of the Simple model would look alike.
        texts.emplace_back(std::string("set up: ") + std::string(text));
    }
    void state_shown(std::string_view text) override { texts.emplace_back(text); }
    void clock_step(const DisplayState& state) override { steps.push_back(state.clock); }
    int patients = 0;
    std::vector<Real6> start_times;
    std::vector<std::string> texts;
    std::vector<Real6> steps;  // the clock before each step
};

TEST(Display, ShowsEveryStateTheEventsName) {
    formats::WhoModelData who = example::who_data();
    // No remission time, episodes of 7 days, a first episode that is never fatal and a second that
    // always is: the patient's path to death, and so the list of texts, no longer depends on the
    // random numbers.
    who.aids_cycle = example::cycle(0, 7, 0, {0, 100});
    formats::CdcModelData cdc = example::cdc_data();
    cdc.c1d_cycle = example::cycle(0, 7, 0, {0, 100});
    struct Case {
        ModelKind model;
        formats::ModelData data;
        int initial_state;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {ModelKind::simple,
         simple_aids_at_10_death_at_30(),
         1,
         {"set up: HIV+", "HIV+", "AIDS", "Dead"}},
        {ModelKind::who,
         who,
         4,
         {"set up: 4: AIDS", "", "4 : AIDS,  Acute, First episode", "4: AIDS,  Remission",
          "4 : AIDS,  Acute, Second episode", "Dead"}},
        // Entered in its first episode: the next one is the second.
        {ModelKind::cdc,
         cdc,
         7,
         {"set up: IV C1 and D", "IV C1 and D : Remission", "IV C1 and D : Acute, Second episode",
          "Dead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formats::model_digit(c.model));
        Harness h(c.model, c.data);
        Recorder recorder;
        Simulation& s = h.run({patient(c.initial_state, 3.0L)}, &recorder);
        EXPECT_EQ(recorder.texts, c.texts);
        EXPECT_EQ(recorder.patients, 1);
        EXPECT_EQ(recorder.start_times, std::vector<Real6>{3.0L});
        EXPECT_EQ(s.deaths_in_run(), 1);
    }
}

TEST(Display, IsCalledOncePerClockStep) {
    Harness h(ModelKind::simple, simple_aids_at_10_death_at_30());
    Recorder recorder;
    h.run({patient(1, 0.0L)}, &recorder);
    // The clock as it stands before each step: start, then after weeks 0, 10 and 30.
    EXPECT_EQ(recorder.steps, (std::vector<Real6>{0.0L, 0.0L, 10.0L, 30.0L}));
}

TEST(Display, SeesTheStepOfAPatientPlacedStraightInAQueue) {
    formats::WhoModelData who = example::who_data();
    // Both ways out of PGL take 10 weeks, so the patient leaves at week 4 + 10 = 14 whichever path
    // is drawn, and the percentages need no change.
    example::set_fixed_transition(who, 4, 2.5L);  // PGL to AIDS or to ARC after 10 weeks
    example::set_fixed_transition(who, 5, 2.5L);
    Harness h(ModelKind::who, who);
    Recorder recorder;
    h.run({patient(2, 4.0L)}, &recorder);
    // Set up at week 4 in PGL: a step of its own at week 4 looks at the queue, and the
    // patient leaves PGL in the step after it, at week 14.
    ASSERT_GE(recorder.steps.size(), 3u);
    // Only the first three steps are compared, since the times after PGL are drawn at random.
    EXPECT_EQ(recorder.steps[0], 4.0L);
    EXPECT_EQ(recorder.steps[1], 4.0L);
    EXPECT_EQ(recorder.steps[2], 14.0L);
}

/// Keys waiting in order; reading past the last one fails the test.
struct ScriptedKeys {
    // The functions capture this, so the ScriptedKeys object has to outlive the simulation that
    // polls it. Keys are removed as they are read, which lets a test check that all of them were
    // used.
    KeyPoll poll() {
        return {[this] { return !keys.empty(); },
                [this] {
                    if (keys.empty()) {
                        ADD_FAILURE() << "the engine read a key that was never pressed";
                        // F9 both starts and ends a pause, so returning it lets an engine caught
                        // in a pause go on: the test then fails with a message instead of waiting
                        // for ever.
                        return kKeyF9;
                    }
                    int key = keys.front();
                    keys.pop_front();
                    return key;
                }};
    }
    std::deque<int> keys;
};

TEST(Keys, F10AbandonsAndF9Pauses) {
    struct Case {
        const char* name;
        std::deque<int> keys;
        bool abandoned;
    };
    // In the second case F10 comes between the two F9 keys and must be thrown away with 'x';
    // acting on it there would abandon the simulation.
    const Case cases[] = {
        {"F10 abandons", {kKeyF10}, true},
        {"F9 pauses until F9; keys in the pause are discarded",
         {kKeyF9, 'x', kKeyF10, kKeyF9},
         false},
        {"other keys are discarded", {'a', 13}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(ModelKind::simple, simple_aids_at_10_death_at_30());
        h.setup.number_of_runs = 3;
        ScriptedKeys keys{c.keys};
        Simulation& s = h.start(nullptr, keys.poll());
        std::vector<PatientRecord> cohort(4, patient(1, 0.0L));
        EXPECT_EQ(run_simulation(s, {cohort, cohort}), !c.abandoned);
        EXPECT_TRUE(keys.keys.empty());
        EXPECT_EQ(s.abandoned(), c.abandoned);
        // F10 is read during the first patient of the first run, so both counters stop at 1.
        // Otherwise all 3 runs take place, each with the 4 known and 4 generated patients, which
        // makes 8.
        EXPECT_EQ(s.current_run(), c.abandoned ? 1 : 3);
        EXPECT_EQ(s.patients_in_run(), c.abandoned ? 1 : 8);
    }
}

// Whether a display or a keyboard looks at each step changes nothing the run computes.
TEST(Display, AndKeyboardLeaveEveryResultAsItIs) {
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        for (formats::DistributionFamily family :
             {formats::DistributionFamily::weibull, formats::DistributionFamily::gamma}) {
            SCOPED_TRACE(std::string(1, formats::model_digit(model)) +
                         (family == formats::DistributionFamily::gamma ? " gamma" : " weibull"));
            const std::vector<PatientRecord> cohort = example::mixed_cohort(model, 300, 100);
            std::vector<std::uint64_t> fingerprints;
            // Round 0 has neither display nor keyboard, round 1 a display and round 2 a keyboard.
            // Each round builds a new harness so that the random streams begin at the same point;
            // sharing one would make the fingerprints differ for that reason alone.
            for (int watch = 0; watch < 3; ++watch) {
                Harness h(model, example::natural_history(model)[1][1].model_data, {10, 13});
                h.setup.family = family;
                h.setup.number_of_runs = 2;
                Recorder recorder;
                // No keys are queued, so the engine polls the keyboard but never finds anything to
                // read.
                ScriptedKeys keys;
                Simulation& s = h.start(watch == 1 ? &recorder : nullptr,
                                        watch == 2 ? keys.poll() : KeyPoll{});
                ASSERT_TRUE(run_simulation(s, {cohort, {}}));
                EXPECT_TRUE(h.lines.empty());
                fingerprints.push_back(testsupport::results_fingerprint(s));
                if (watch == 1) {
                    EXPECT_EQ(recorder.patients, 2 * 300);
                }
            }
            EXPECT_EQ(fingerprints[1], fingerprints[0]) << "with a display";
            EXPECT_EQ(fingerprints[2], fingerprints[0]) << "with a keyboard";
        }
    }
}

TEST(Errors, LibraryErrorEndsOnlyThePatientInHand) {
    formats::SimpleModelData broken = simple_aids_at_10_death_at_30();
    // 1.5e38 still fits a six-byte real, whose largest value is about 1.7e38, but the change from
    // months to weeks multiplies it by 4 to 6e38, which does not fit.
    example::set_fixed_transition(broken, 1, 1.5e38L);  // a time no six-byte real holds
    Harness h(ModelKind::simple, simple_aids_at_10_death_at_30());
    // Every age group of patient group 1 gets the broken data, while group 2 keeps the good data.
    // The failing patients stand before and after the good one, so the test covers both going on
    // after an error and an error after a normal patient.
    for (auto& record : h.history[1]) {
        record.model_data = broken;
    }
    Simulation& s = h.run({patient(1, 0.0L, 1), patient(1, 0.0L, 2), patient(1, 0.0L, 1)});
    EXPECT_EQ(h.lines, (std::vector<std::string>(
                           2, "****  ERROR  time too large for a six-byte real   ****")));
    EXPECT_EQ(s.patient_runs_with_errors(), 2);
    // Only the patient of group 2 is counted.
    EXPECT_EQ(means(s.series()[0]),
              (std::vector<Float4>{1, 1, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.deaths_in_run(), 1);
}

TEST(Errors, StayEndingBeyondCell101IsReportedAndDropped) {
    // 40 years in cells of one week come to 2080 weeks, far more cells than a series has. The
    // stays in HIV+ (to week 10) and AIDS (to week 30) fit and are kept; the stay in Dead runs to
    // the end of the run and is the one dropped.
    Harness h(ModelKind::simple, simple_aids_at_10_death_at_30(), {40, 1});
    Simulation& s = h.run({patient(1, 0.0L)});
    EXPECT_EQ(h.lines, std::vector<std::string>{"Error maximum cell number is exceeded"});
    // Cell 10 covers weeks 9 to 10, the last week in HIV+. Cell 100 of the Dead series stays 0
    // although the patient died at week 30, because the stay is dropped as a whole and not cut to
    // fit.
    EXPECT_EQ(s.series()[0].mean[10], 1.0f);
    EXPECT_EQ(s.series()[2].mean[100], 0.0f);
}

TEST(Errors, TimeTooLargeForASixByteRealEndsThePatient) {
    struct Case {
        const char* name;
        formats::DistributionParams hiv_to_aids;
    };
    // The parameters are the Gamma shape and rate, then the Weibull scale and shape. In the first
    // case 1 / 2^-128 is 2^128, about 3.4e38 and so twice the range; in the second the scale
    // itself fits but four times it does not.
    const Case cases[] = {
        {"shape too small to invert", {1.0L, 1.0L, 2.5L, 0x1p-128L}},
        {"four times the scale beyond the range", {1.0L, 1.0L, 1.5e38L, example::kFixedShape}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        formats::SimpleModelData data = simple_aids_at_10_death_at_30();
        formats::set_transition_params(data, 1, c.hiv_to_aids);
        Harness h(ModelKind::simple, data);
        Simulation& s = h.run({patient(1, 0.0L), patient(1, 0.0L)});
        EXPECT_EQ(h.lines, std::vector<std::string>(
                               2, "****  ERROR  time too large for a six-byte real   ****"));
        EXPECT_EQ(s.series()[0].mean[1], 0.0f);
        EXPECT_EQ(s.patients_in_run(), 2);
    }
}

// Every candidate time is drawn, also those of paths not taken: one too large for a
// six-byte real ends the patient even when its path has 0 percent.
TEST(Errors, UnusedCandidateTimeTooLargeStillEndsThePatient) {
    for (formats::DistributionFamily family :
         {formats::DistributionFamily::weibull, formats::DistributionFamily::gamma}) {
        SCOPED_TRACE(static_cast<int>(family));
        formats::WhoModelData data = example::who_data();
        example::set_entries(data.path_percent, {100, 0, 0, 100, 0});            // always to PGL
        // Both families are given an oversized time: the Weibull scale of 1.5e38 months passes the
        // limit once turned into weeks, and a Gamma shape of 2 with a rate of 1e-38 has a mean of
        // 2e38 months.
        formats::set_transition_params(data, 2, {2.0L, 1e-38L, 1.5e38L, 1.5L});  // HIV+ to ARC
        Harness h(ModelKind::who, data);
        h.setup.family = family;
        Simulation& s = h.run({patient(1, 0.0L), patient(1, 0.0L)});
        EXPECT_EQ(h.lines, std::vector<std::string>(
                               2, "****  ERROR  time too large for a six-byte real   ****"));
        EXPECT_EQ(s.series()[1].mean[13], 0.0f);  // nobody reached PGL
    }
}

TEST(Errors, ARunWithoutPatientsStillCoversTheRunLength) {
    Harness h(ModelKind::simple, simple_aids_at_10_death_at_30());
    Simulation& s = h.run({});
    for (const formats::OutputSeriesRecord& series : s.series()) {
        // With no patient there is no stay to move last_update_time; the 13 intervals rest on
        // end_run setting it to the run length.
        EXPECT_EQ(formats::interval_count(series), 13);  // 52 weeks in 4-week intervals
    }
    EXPECT_EQ(s.patient_runs_with_errors(), 0);
}

TEST(Errors, PatientWithoutACategoryTakesNoPart) {
    Harness h(ModelKind::simple, simple_aids_at_10_death_at_30());
    // The blank record has group 0, below the range, and the other has group 5, one above the four
    // groups. Each is reported by its own line and neither reaches the engine.
    Simulation& s = h.run({PatientRecord{}, patient(1, 0.0L, 5, 1)});
    EXPECT_EQ(h.lines.size(), 2u);
    EXPECT_EQ(h.lines[0], "****  ERROR  patient 1 has no category (group 0, age group 0)   ****");
    EXPECT_EQ(s.series()[0].mean[1], 0.0f);
}

TEST(SetupChecks, RefuseWhatCannotBeSimulated) {
    struct Case {
        const char* name;
        // Each change is made to a fresh harness whose data are usable, so the lines found come
        // from that one change.
        std::function<void(SimulationSetup&, formats::NaturalHistoryData&)> change;
        std::vector<std::string> expected;  // substrings of the lines, one per line
    };
    const Case cases[] = {
        {"usable data", [](SimulationSetup&, formats::NaturalHistoryData&) {}, {}},
        {"Weibull shape 0",
         [](SimulationSetup&, formats::NaturalHistoryData& h) {
             h[2][3].patient_group_name = "Drug users";
             // Parameters are stored in pairs per transition, counted from 1: scale then shape for
             // Weibull, shape then rate for Gamma. The second value of transition t is at 2t, so
             // 10 is the shape of transition 5, and the first is at 2t - 1, so 3 in gamma_params
             // is the shape of transition 2.
             h[2][3].who().weibull_params[10] = 0.0L;
         },
         {"Patient group 2 (Drug users), age group 3: transition 5 (PGL to ARC) has a Weibull "
          "shape (beta) of 0"}},
        {"Weibull shape 0 does not matter under Gamma",
         [](SimulationSetup& s, formats::NaturalHistoryData& h) {
             s.family = formats::DistributionFamily::gamma;
             // A shape of 0 is a fault only for the family that divides by it, so no line is
             // expected here.
             h[1][1].who().weibull_params[2] = 0.0L;
         },
         {}},
        {"Gamma rate 0",
         [](SimulationSetup& s, formats::NaturalHistoryData& h) {
             s.family = formats::DistributionFamily::gamma;
             h[4][1].who().gamma_params[12] = 0.0L;
         },
         {"Patient group 4, age group 1: transition 6 (ARC to AIDS) has a Gamma rate (lamda) of "
          "0"}},
        {"Gamma shape just below 0, which the draw would refuse for ever",
         [](SimulationSetup& s, formats::NaturalHistoryData& h) {
             s.family = formats::DistributionFamily::gamma;
             h[3][3].who().gamma_params[3] = -1e-10L;
         },
         {"Patient group 3, age group 3: transition 2 (HIV+ to ARC) has a Gamma shape (r) of "
          "-1e-10"}},
        {"Weibull scale 0",
         [](SimulationSetup&, formats::NaturalHistoryData& h) {
             h[1][2].who().weibull_params[1] = 0.0L;
         },
         {"Patient group 1, age group 2: transition 1 (HIV+ to PGL) has a Weibull scale (alpha) "
          "of 0"}},
        {"cycle that could pass 18 episodes",
         [](SimulationSetup&, formats::NaturalHistoryData& h) {
             // Even the highest death percentage, 99, leaves a patient who may go on to another
             // episode, so no episode is certain to end the cycle. A 100 in the list would make it
             // usable.
             h[3][2].who().aids_cycle = example::cycle(20, 21, 30, {10, 25, 50, 99});
         },
         {"Patient group 3, age group 2: the AIDS acute/remission cycle could run past 18 "
          "episodes"}},
        {"interval 0",
         [](SimulationSetup& s, formats::NaturalHistoryData&) {
             s.run_data.collection_interval_weeks = 0;
         },
         {"The data collection interval is 0 weeks"}},
        {"no runs",
         [](SimulationSetup& s, formats::NaturalHistoryData&) { s.number_of_runs = 0; },
         {"The number of runs is 0"}},
        {"data of another model",
         [](SimulationSetup&, formats::NaturalHistoryData& h) {
             h[1][2].model_data = example::simple_data();
         },
         {"Patient group 1, age group 2: the natural history data is not of model 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(ModelKind::who, example::who_data());
        c.change(h.setup, h.history);
        std::vector<std::string> problems = find_setup_problems(h.setup);
        // This has to stop the test on a mismatch, because the loop below uses the same index for
        // both lists. Equal sizes also show that the change caused no further complaints.
        ASSERT_EQ(problems.size(), c.expected.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
        }
        if (!problems.empty()) {
            // The constructor runs the same check, so whatever find_setup_problems lists must also
            // keep a simulation from being built.
            EXPECT_THROW(h.start(), std::invalid_argument);
        }
    }
}

TEST(SetupChecks, CdcChecksBothCycles) {
    formats::CdcModelData data = example::cdc_data();
    // With every death percentage cleared, no episode can end the cycle. The harness gives all
    // categories the same data, so the fault shows once in each of the 4 x 3 = 12; the other cycle
    // is left alone and adds no lines.
    data.c1d_cycle.episode_death_percent = {};
    Harness h(ModelKind::cdc, data);
    std::vector<std::string> problems = find_setup_problems(h.setup);
    ASSERT_EQ(problems.size(), 12u);  // every category
    EXPECT_NE(problems[0].find("IV C1 plus D acute/remission cycle"), std::string::npos);
}

// Every patient starts in HIV+ at week 0; the mean number still in HIV+ in each cell is
// held against N x (integral of the survival function over the cell) / width.
TEST(Statistical, MeansInHivPositiveFollowTheTransitionTimeDistribution) {
    struct Case {
        formats::DistributionFamily family;
        formats::DistributionParams hiv_to_aids;
        std::function<double(double weeks)> survival;
    };
    // Both have a mean of 3 months = 12 weeks.
    const Case cases[] = {
        {formats::DistributionFamily::weibull,
         {1.0L, 1.0L, 3.0L, 1.0L},
         [](double t) { return std::exp(-t / 12.0); }},
        {formats::DistributionFamily::gamma,
         {2.0L, 2.0L / 3.0L, 1.0L, 1.0L},
         [](double t) {
             // The rate of 2/3 is per month, so weeks are divided by 4 first. For shape 2 the
             // survival function has the closed form exp(-x)(1 + x).
             double x = (2.0 / 3.0) * t / 4.0;
             return std::exp(-x) * (1.0 + x);
         }},
    };
    const int patients = 200;
    const int runs = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.family));
        formats::SimpleModelData data = simple_aids_at_10_death_at_30();
        formats::set_transition_params(data, 1, c.hiv_to_aids);
        Harness h(ModelKind::simple, data);
        h.setup.family = c.family;
        h.setup.number_of_runs = runs;
        Simulation& s = h.start();
        std::vector<PatientRecord> cohort(patients, patient(1, 0.0L));
        ASSERT_TRUE(run_simulation(s, {cohort, {}}));
        // A patient adds at most 1 to a cell, so its variance is at most 1/4.
        const double tolerance = 4.0 * std::sqrt(patients * 0.25 / runs);
        for (std::size_t k = 1; k <= 13; ++k) {
            const double a = 4.0 * static_cast<double>(k - 1);
            const int steps = 400;
            double integral = 0.0;
            for (int i = 0; i < steps; ++i) {
                // Midpoint rule: 400 steps of 0.01 week across the 4-week cell. Dividing the
                // integral by 4 afterwards gives the average share of patients still in HIV+
                // during the cell.
                integral += c.survival(a + 4.0 * (i + 0.5) / steps) * 4.0 / steps;
            }
            EXPECT_NEAR(s.series()[0].mean[k], patients * integral / 4.0, tolerance)
                << "cell " << k;
        }
    }
}

TEST(Cohorts, EveryStateIsReachedAndTheRunIsReproducible) {
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        for (formats::DistributionFamily family :
             {formats::DistributionFamily::weibull, formats::DistributionFamily::gamma}) {
            SCOPED_TRACE(std::string(1, formats::model_digit(model)) +
                         (family == formats::DistributionFamily::gamma ? " gamma" : " weibull"));
            std::vector<std::vector<Float4>> first_means;
            for (int repeat = 0; repeat < 2; ++repeat) {
                // A new harness for each repeat starts the streams afresh, which is what makes the
                // two sets of means comparable bit for bit.
                Harness h(model, example::natural_history(model)[1][1].model_data, {10, 13});
                h.setup.family = family;
                h.setup.number_of_runs = 2;
                Simulation& s = h.start();
                std::vector<PatientRecord> cohort = example::mixed_cohort(model, 600, 100);
                ASSERT_TRUE(run_simulation(s, {cohort, {}}));
                EXPECT_TRUE(h.lines.empty());
                std::vector<std::vector<Float4>> all;
                for (std::size_t series = 0; series < s.series().size(); ++series) {
                    // Ten years in 13-week cells fill 520 / 13 = 40 cells, so this takes in the
                    // whole run.
                    all.push_back(means(s.series()[series], 40));
                    float largest = *std::max_element(all.back().begin(), all.back().end());
                    EXPECT_GT(largest, 0.0f) << "series " << series + 1;
                }
                if (repeat == 0) {
                    first_means = all;
                } else {
                    EXPECT_EQ(all, first_means);  // the first simulation after seeding
                }
            }
        }
    }
}

TEST(Cohorts, LaterSimulationsGoOnWithTheStreams) {
    Harness h(ModelKind::who, example::who_data(), {10, 13});
    std::vector<PatientRecord> cohort = example::mixed_cohort(ModelKind::who, 100, 100);
    Simulation& first = h.run(cohort);
    // Copied out before the second run, which destroys the simulation that first refers to. The
    // same harness keeps its streams, so the same cohort meets different random numbers and the
    // means must differ.
    std::vector<Float4> first_means = means(first.series()[0], 40);
    Simulation& second = h.run(cohort);
    EXPECT_NE(means(second.series()[0], 40), first_means);
}

TEST(Covariances, WrittenAsOneRecordOf26400Bytes) {
    Harness h(ModelKind::cdc, example::cdc_data(), {10, 13});
    // More than one run is needed: a single run has no spread and would leave every covariance at
    // 0.
    h.setup.number_of_runs = 3;
    Simulation& s = h.start();
    std::vector<PatientRecord> cohort = example::mixed_cohort(ModelKind::cdc, 200, 100);
    ASSERT_TRUE(run_simulation(s, {cohort, {}}));
    const std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / "engine_test_TEMP.COV";
    write_covariances(s.covariances(), file);
    EXPECT_EQ(std::filesystem::file_size(file), 26400u);
    // Reading the file back and comparing whole records shows that nothing is lost or moved in
    // writing, which the size alone would not.
    EXPECT_EQ(formats::load_covariance(file), s.covariances());
    // 66 pairs among the 12 living CDC series; the variance-like slot (1,2) is not all 0.
    bool any = false;
    for (std::size_t k = 1; k <= 40; ++k) {
        // 12 series form 12 x 11 / 2 = 66 pairs, so 66 is the last slot. One value other than 0
        // among the 40 cells in use is enough, since single cells may well show no covariance.
        any = any || s.covariances().slots[k][66] != 0.0f;
    }
    EXPECT_TRUE(any);
    std::filesystem::remove(file);
}

TEST(Covariances, OneRunHasNoSpread) {
    Harness h(ModelKind::who, example::who_data(), {10, 13});
    Simulation& s = h.run(example::mixed_cohort(ModelKind::who, 100, 100));
    // A single run is its own mean, so nothing deviates from it: the covariance record must equal
    // a blank one and every standard deviation must be exactly 0.
    EXPECT_EQ(s.covariances(), formats::CovarianceRecord{});
    for (const auto& series : s.series()) {
        EXPECT_EQ(means(series, 0), std::vector<Float4>{});
        for (Float4 sd : series.std_dev) {
            EXPECT_EQ(sd, 0.0f);
        }
    }
}

}  // namespace
}  // namespace sim
