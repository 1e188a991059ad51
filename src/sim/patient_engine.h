#pragma once

// One patient at a time through the three-phase loop: the clock moves to the next event
// time, every B-event due then is executed, and after each one the model's conditional
// activities are tried in their fixed order. Internal to the engine; drivers use
// sim::Simulation.

#include <array>
#include <limits>
#include <span>
#include <string_view>

#include "formats/natural_history.h"
#include "formats/output_series.h"
#include "formats/patient_record.h"
#include "sim/collectors.h"
#include "sim/event_rules.h"
#include "sim/library.h"
#include "sim/patient_calendar.h"
#include "sim/random_streams.h"
#include "sim/simulation.h"

namespace sim {

class PatientEngine {
  public:
    PatientEngine(const SimulationSetup& setup, RandomStreams& streams,
                  const SimulationHooks& hooks, std::span<formats::OutputSeriesRecord> series,
                  RunCounters& counters);

    void set_up_patient(const formats::PatientRecord& patient);
    /// Runs the patient set up last to the run length, then forgets it.
    void run_patient();

    /// Forgets the patient in hand: its calendar and queues are emptied.
    void end_of_patient() {
        calendar_.clear();
        queued_ = 0;
    }

    /// Stores the end of the latest stay of each series as its last update and change. The
    /// ends wait in the engine from patient to patient until the run ends, since only the
    /// latest of each series is kept.
    void store_stay_ends();

  private:
    void put_in_initial_state(PatientEntity* patient, int initial_state);
    void trigger();
    void poll_keys();
    template <bool kWatched>
    void run_clock_steps();

    /// Puts the entity on the calendar at clock + delay (rounded to Real6). The delay is a
    /// six-byte real, passed in double so that it need not go through memory as a long double.
    [[gnu::always_inline]] void cause(std::int16_t event_number, PatientEntity* entity,
                                      double delay) {
        if (!entity->free) {
            report_error("causing an entity already entered in the calendar");
            return;
        }
        if (delay < 0.0) {
            report_error("causing time negative");
            return;
        }
        entity->event_time = add_real6(clock_, delay);
        entity->event_number = event_number;
        entity->free = false;
        calendar_.book(entity);
    }
    PatientEntity* next_event();
    void report_error(std::string_view message);

    /// Inline in the clock step loop, which calls it for every event: a call would save and
    /// restore the registers of the stays it records each time.
    [[gnu::always_inline]] inline void execute(PatientEntity* entity);
    void run_end();
    [[gnu::always_inline]] void record_stay(int series, const PatientEntity* patient);
    void show_state(const EventRule& rule, const PatientEntity* patient);

    void conditional_phase();
    void leave_simple_hiv_positive();
    void leave_simple_aids();
    void leave_who_hiv_positive();
    void leave_pgl();
    void leave_arc();
    void start_aids_cycle();
    void end_aids_remission();
    void end_aids_episode();
    void leave_ii();
    void leave_iia();
    void leave_iii();
    void leave_iii_from_iia();
    void diagnose_iv(int queue);
    void leave_iv_arc();
    void start_c1_cycle();
    void end_c1_remission();
    void leave_iv_d();
    /// The events that end an acute episode of a cycle: into remission, terminal or dead.
    struct EpisodeEnds {
        int remission;
        int terminal;
        int death;
    };
    void end_acute_episode(int queue, const formats::AcuteRemissionCycle& cycle,
                           double acute_weeks, const EpisodeEnds& ends);
    void end_c1d_remission();

    double transition_time(int k);  // a six-byte real
    void skip_transition_time(int k);
    template <std::size_t N>
    void take_path(PatientEntity* patient, const std::array<int, N>& transitions,
                   const std::array<std::int16_t, N>& events,
                   const std::array<int, N - 1>& percents);
    double remission_time(const formats::AcuteRemissionCycle& cycle);
    int path_draw();
    // A state queue holds at most the one patient, so a bit says whether it is there.
    void file(int number, PatientEntity* patient) {
        queued_entity_[static_cast<std::size_t>(number)] = patient;
        queued_ |= std::uint32_t{1} << number;
        filled_ |= std::uint32_t{1} << number;
    }
    bool waiting(int number) const { return (queued_ & (std::uint32_t{1} << number)) != 0; }
    PatientEntity* take(int number) {
        queued_ &= ~(std::uint32_t{1} << number);
        return queued_entity_[static_cast<std::size_t>(number)];
    }
    DisplayState display_state() const;

    const SimulationSetup& setup_;
    const formats::ModelKind model_;
    const EventRules& rules_;
    const PendingSeries& pending_;
    RandomStreams& streams_;
    SimulationObserver* const observer_;
    const KeyPoll& keys_;
    const ErrorSink& errors_;
    const bool watched_;  // a display or a keyboard looks at every clock step
    std::span<formats::OutputSeriesRecord> series_;
    RunCounters& counters_;
    const double run_length_;
    const CellGrid grid_;  // every series has the same cells

    // Everything a patient has: its entity, the run-end marker and a trigger, the calendar
    // and the state queues 1..queue::kCount, kept from one patient to the next.
    PatientEntity patient_;
    PatientEntity marker_;
    PatientEntity trigger_;
    PatientCalendar calendar_;
    double clock_ = 0.0;  // a six-byte real, like every time of the patient
    bool run_ok_ = true;
    // The two masks lie apart: side by side, filing into a queue sets both with one 8-byte
    // load and store, and that load must wait for the two 4-byte stores the conditional
    // phase has just made to them to reach the cache, at every event.
    std::uint32_t queued_ = 0;  // bit q: the patient is in queue q
    std::array<PatientEntity*, queue::kCount + 1> queued_entity_{};
    std::uint32_t filled_ = 0;  // bit q: a patient was filed into queue q since the last phase
    // The end of the latest stay of series s not yet stored in it, or kNoStayEnd.
    static constexpr double kNoStayEnd = std::numeric_limits<double>::quiet_NaN();
    using StayEnds = std::array<double, formats::series_count(formats::ModelKind::cdc) + 1>;
    static constexpr StayEnds no_stay_ends() {
        StayEnds ends{};
        ends.fill(kNoStayEnd);
        return ends;
    }
    StayEnds stay_end_ = no_stay_ends();
    // The collector of series s (at s - 1 in series_), looked up once.
    using Collectors = std::array<formats::OutputSeriesRecord*, std::tuple_size_v<StayEnds>>;
    static Collectors collectors_of(std::span<formats::OutputSeriesRecord> series);
    const Collectors collector_ = collectors_of(series_);

    // The category of the patient in hand and its parameters.
    int patient_group_ = 0;
    int age_group_ = 0;
    const formats::NaturalHistoryRecord* category_ = nullptr;
    const Real6* gamma_params_ = nullptr;  // entries 2k-1, 2k at [2k-2], [2k-1]
    const Real6* weibull_params_ = nullptr;

    // The natural history record of every category and its parameter arrays, as the
    // category in hand points at them.
    struct CategoryRecord {
        const formats::NaturalHistoryRecord* natural_history = nullptr;
        const Real6* gamma_params = nullptr;
        const Real6* weibull_params = nullptr;
    };
    std::array<CategoryRecord, formats::kCategories + 1> category_records_{};

    // The Weibull scale and 1 / shape of every transition (1..12) of every category (1..12),
    // the latter rounded as each draw would round it, worked out once per simulation and
    // held in double. A scale that double cannot hold exactly is NaN here: its draws take
    // the long double scale.
    struct WeibullParams {
        double scale = 0.0;
        double inverse_shape = 0.0;
    };
    std::array<std::array<WeibullParams, 13>, formats::kCategories + 1> weibull_draw_params_{};
    const std::array<WeibullParams, 13>* weibull_in_hand_ = nullptr;  // the category in hand
    // Whether every draw of the transition (in the simulation's family) fits a six-byte
    // real, whatever the generator gives: such a draw cannot fail, so a candidate time
    // that no path uses need only be drawn, not worked out.
    std::array<std::array<bool, 13>, formats::kCategories + 1> draws_fit_{};
    const std::array<bool, 13>* draw_fits_ = nullptr;  // the category in hand
    // The length of an acute episode in weeks, rounded to six bytes, of every category's
    // cycles: WHO AIDS or CDC IV C1 first, CDC IV C1 plus D second.
    std::array<std::array<double, 2>, formats::kCategories + 1> acute_weeks_{};
    const std::array<double, 2>* acute_weeks_in_hand_ = nullptr;
};

}  // namespace sim
