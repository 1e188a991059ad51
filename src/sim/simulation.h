#pragma once

// The simulation engine as its drivers see it: one object per simulation, fed one patient
// at a time, run after run, as the interactive run driver and `aidssim simulate` do.
//
//     sim::Simulation simulation(setup, app.streams, hooks);   // series cleared
//     for each run:    simulation.begin_run();
//                      for each patient (known first, then generated):
//                          simulation.simulate_patient(record);
//                      simulation.end_run();
//     if (!simulation.abandoned()) { simulation.finish(); write_covariances(...); }
//
// or simply sim::run_simulation(simulation, cohort). The engine knows nothing of the
// terminal: the visual display is a SimulationObserver, F9/F10 come through KeyPoll and
// the lines the engine would print go to an ErrorSink.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/covariance.h"
#include "formats/distribution_family.h"
#include "formats/model_kind.h"
#include "formats/natural_history.h"
#include "formats/output_series.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"
#include "formats/work_files.h"
#include "sim/library.h"
#include "sim/random_streams.h"

namespace sim {

inline constexpr int kMaxRuns = 200;

/// Keys the run loop acts on, as DOS codes (128 + scan code).
inline constexpr int kKeyF9 = 195;   // pause until F9 again
inline constexpr int kKeyF10 = 196;  // abandon the simulation

/// The keyboard, polled once per clock step. Empty functions mean no keyboard.
struct KeyPoll {
    std::function<bool()> key_waiting;
    std::function<int()> read_key;  // waits for the next key
};

/// What the visual display shows, as the engine has it when it calls the observer.
struct DisplayState {
    formats::ModelKind model = formats::ModelKind::none;
    formats::DistributionFamily family = formats::DistributionFamily::weibull;
    int number_of_runs = 0;
    int current_run = 0;
    int patients_in_run = 0;
    int deaths_in_run = 0;
    Real6 clock = 0.0L;
    int patient_group = 0;
    int age_group = 0;
};

/// The visual display plugs in here; the engine calls it only when one is given, so a
/// run without a display does no formatting at all. Every method does nothing by default.
class SimulationObserver {
  public:
    virtual ~SimulationObserver() = default;
    /// A patient is being set up: clear the screen and draw the frame.
    virtual void patient_started(const DisplayState& /*state*/) {}
    /// The clock has been set to the patient's start time.
    virtual void time_shown(const DisplayState& /*state*/) {}
    /// The patient's initial state, written on a state line cleared up to column 78.
    virtual void initial_state_shown(std::string_view /*text*/) {}
    /// A B-event's state text, written on a state line cleared up to column 77; an empty
    /// text only clears the line.
    virtual void state_shown(std::string_view /*text*/) {}
    /// Once per clock step, before the clock advances; the display pauses here.
    virtual void clock_step(const DisplayState& /*state*/) {}
};

/// Everything a simulation is made from. The natural history data must outlive it.
struct SimulationSetup {
    formats::ModelKind model = formats::ModelKind::none;
    const formats::NaturalHistoryData* natural_history = nullptr;
    formats::RunDataRecord run_data;
    formats::DistributionFamily family = formats::DistributionFamily::weibull;
    int number_of_runs = 1;  // 1..200
};

struct SimulationHooks {
    SimulationObserver* observer = nullptr;  // the visual display, or none
    KeyPoll keys;
    ErrorSink errors;  // library errors and the collectors' overflow message
};

/// Why a setup cannot be simulated, one line each, naming the category and the transition
/// or cycle where the natural history data is at fault: a Weibull shape or Gamma rate of 0
/// (for the family chosen) that would be divided by, an acute/remission cycle in which no
/// episode up to the 18th is certain to end it, a collection interval of 0 weeks, a model
/// or run count out of range. Empty when the setup is usable.
std::vector<std::string> find_setup_problems(const SimulationSetup& setup);

/// The per-run figures the display shows and the driver reads.
struct RunCounters {
    int current_run = 0;
    int patients_in_run = 0;
    int deaths_in_run = 0;
    bool abandoned = false;  // F10 was pressed
};

class PatientEngine;

/// One simulation: its setup checked and its series cleared on construction, then runs of
/// patients. The streams belong to the caller and go on from where they stand.
class Simulation {
  public:
    /// Throws std::invalid_argument (with the lines of find_setup_problems) when the setup
    /// cannot be simulated.
    Simulation(const SimulationSetup& setup, RandomStreams& streams, SimulationHooks hooks = {});
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    /// Starts the next run: deaths_in_run and patients_in_run 0, run values cleared.
    void begin_run();
    /// Sets the patient up and runs it to the run length (nothing once abandoned).
    void simulate_patient(const formats::PatientRecord& patient);
    /// Folds the run's values into sums, extremes and pair products; after the last run
    /// the series hold means and standard deviations.
    void end_run();
    /// After the last run of a simulation that was not abandoned: the covariances.
    void finish();

    /// Series 1..N (Simple 3, WHO 7, CDC 13), series i at position i - 1.
    std::span<const formats::OutputSeriesRecord> series() const;
    const formats::CovarianceRecord& covariances() const;

    bool abandoned() const { return counters_.abandoned; }  // F10 was pressed
    int current_run() const { return counters_.current_run; }
    int number_of_runs() const { return setup_.number_of_runs; }
    int deaths_in_run() const { return counters_.deaths_in_run; }
    int patients_in_run() const { return counters_.patients_in_run; }
    /// Patient-runs, over every run so far, in which the engine reported an error.
    int patient_runs_with_errors() const { return patient_runs_with_errors_; }
    int run_length_weeks() const { return formats::run_length_weeks(setup_.run_data); }
    int output_interval_weeks() const { return setup_.run_data.collection_interval_weeks; }
    formats::ModelKind model() const { return setup_.model; }
    formats::DistributionFamily family() const { return setup_.family; }

  private:
    SimulationSetup setup_;
    SimulationHooks hooks_;
    std::vector<formats::OutputSeriesRecord> series_;
    std::unique_ptr<formats::CovarianceRecord> covariances_;
    int filled_cells() const;

    RunCounters counters_;
    std::unique_ptr<PatientEngine> engine_;
    bool patient_reported_error_ = false;
    int patient_runs_with_errors_ = 0;

    void run_patient_in_hand(const formats::PatientRecord& patient);
};

/// The patients of every run: the profile file's, then the generated ones, in file order.
struct Cohort {
    std::span<const formats::PatientRecord> known;
    std::span<const formats::PatientRecord> generated;
};

/// Runs every run of the simulation over the cohort and, unless F10 abandoned it,
/// finishes the statistics. `before_run` (if given) is called before each run starts,
/// for "Run number i of n" and progress reports. Returns false when abandoned.
bool run_simulation(Simulation& simulation, const Cohort& cohort,
                    const std::function<void(const Simulation&)>& before_run = {});

/// Writes the covariance record as a file of one 26400-byte record (created anew).
void write_covariances(const formats::CovarianceRecord& covariances,
                       const std::filesystem::path& file);

}  // namespace sim
