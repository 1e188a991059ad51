/*
 * Passes patients one at a time to a PatientEngine and turns what they leave in the output series
 * into statistics over the runs. Simulation owns the series and counters that the engine works on,
 * so both must be reset at the start of each run and folded at its end. The order is begin_run,
 * the patients, end_run, and finish once the last run is folded; run_simulation makes these calls.
 * An error in one patient ends that patient and not the run, while an abandoned simulation takes
 * no further patients.
 */
#include "sim/simulation.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "sim/collectors.h"
#include "sim/patient_engine.h"
#include "sim/statistics.h"
#include "sim/variates.h"

namespace sim {

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

// Groups count from 1, so a record of zeros fails here, as does a group one past the last.
bool has_category(const formats::PatientRecord& patient) {
    return patient.patient_group >= 1 && patient.patient_group <= formats::kPatientGroups &&
           patient.age_group >= 1 && patient.age_group <= formats::kAgeGroups;
}

}  // namespace

// The setup is checked before anything is sized from it. hooks_.errors is wrapped before the
// engine is built, so that the engine's lines pass through the wrapper; the wrapper captures this,
// which ties it to the object's address.
Simulation::Simulation(const SimulationSetup& setup, RandomStreams& streams, SimulationHooks hooks)
    : setup_(setup),
      hooks_(std::move(hooks)),
      covariances_(std::make_unique<formats::CovarianceRecord>()) {
    std::vector<std::string> problems = find_setup_problems(setup_);
    if (!problems.empty()) {
        throw std::invalid_argument(joined(problems));
    }
    // Every line the engine reports marks the patient-run in hand as ended with errors.
    hooks_.errors = [this, forward = std::move(hooks_.errors)](std::string_view line) {
        patient_reported_error_ = true;
        if (forward) {
            forward(line);
        }
    };
    series_.resize(static_cast<std::size_t>(formats::series_count(setup_.model)));
    for (formats::OutputSeriesRecord& s : series_) {
        set_up_series(s, setup_.run_data.collection_interval_weeks, 0.0L);
    }
    engine_ = std::make_unique<PatientEngine>(setup_, streams, hooks_, series_, counters_);
}

Simulation::~Simulation() = default;

// current_run counts from 1 once a run has begun; with 3 runs the fourth call throws.
void Simulation::begin_run() {
    if (counters_.current_run >= setup_.number_of_runs) {
        throw std::logic_error("every run of the simulation has already begun");
    }
    ++counters_.current_run;
    counters_.deaths_in_run = 0;
    counters_.patients_in_run = 0;
    for (formats::OutputSeriesRecord& s : series_) {
        reset_run_values(s);
    }
}

// Clearing the flag for each patient makes several error lines from one patient count as a single
// patient-run with errors.
void Simulation::simulate_patient(const formats::PatientRecord& patient) {
    if (counters_.abandoned) {
        return;
    }
    patient_reported_error_ = false;
    run_patient_in_hand(patient);
    if (patient_reported_error_) {
        ++patient_runs_with_errors_;
    }
}

void Simulation::run_patient_in_hand(const formats::PatientRecord& patient) {
    // Counted before the category check, so refused records count too and the error line gives the
    // record's place in the run.
    ++counters_.patients_in_run;
    // Every parameter is read by category: a record without one (a blank record, say) has
    // nothing to read and takes no part.
    if (!has_category(patient)) {
        if (hooks_.errors) {
            hooks_.errors(fmt::format(
                "****  ERROR  patient {} has no category (group {}, age group {})   ****",
                counters_.patients_in_run, patient.patient_group, patient.age_group));
        }
        return;
    }
    // Setting up is inside the try as well, so a throw from either step closes the patient through
    // end_of_patient and the run goes on with the next one.
    try {
        engine_->set_up_patient(patient);
        engine_->run_patient();
    } catch (const formats::Real6RangeError&) {
        // Parameters far outside anything the estimation gives (a rate near 0, say) can
        // produce a time no six-byte real holds; that ends the patient like a library error.
        engine_->end_of_patient();
        if (hooks_.errors) {
            hooks_.errors("****  ERROR  time too large for a six-byte real   ****");
        }
    } catch (const VariateError& error) {
        engine_->end_of_patient();
        if (hooks_.errors) {
            hooks_.errors(fmt::format("****  ERROR  {}   ****", error.what()));
        }
    }
}

void Simulation::end_run() {
    // Stay ends must be in the series before fold_run reads them.
    engine_->store_stay_ends();
    // A run covers its whole length even when no patient reached its end.
    for (formats::OutputSeriesRecord& s : series_) {
        s.last_update_time = static_cast<long double>(run_length_weeks());
    }
    fold_run(series_, *covariances_, formats::allocation_state_count(setup_.model),
             counters_.current_run, setup_.number_of_runs, filled_cells());
}

// The cell of the run length: no stay reaches past it.
int Simulation::filled_cells() const {
    // 52 weeks in cells of 4 give 52 / 4 + 1 = 14, the last being the cell that starts at the run
    // length. A width of 0 takes the maximum instead of dividing.
    const int weeks = setup_.run_data.run_length_years * formats::kWeeksPerYear;
    const int width = setup_.run_data.collection_interval_weeks;
    return width > 0 && weeks >= 0 ? std::min(weeks / width + 1, formats::kMaxIntervals)
                                   : formats::kMaxIntervals;
}

void Simulation::finish() {
    finish_covariances(series_, *covariances_, formats::allocation_state_count(setup_.model),
                       setup_.number_of_runs);
}

std::span<const formats::OutputSeriesRecord> Simulation::series() const {
    return series_;
}

const formats::CovarianceRecord& Simulation::covariances() const {
    return *covariances_;
}

// before_run sees current_run() as it was before begin_run, so 0 the first time. After an abandon
// the run in hand is still folded by end_run, but finish is skipped.
bool run_simulation(Simulation& simulation, const Cohort& cohort,
                    const std::function<void(const Simulation&)>& before_run) {
    for (int run = 1; run <= simulation.number_of_runs() && !simulation.abandoned(); ++run) {
        if (before_run) {
            before_run(simulation);
        }
        simulation.begin_run();
        for (std::span<const formats::PatientRecord> patients : {cohort.known, cohort.generated}) {
            for (const formats::PatientRecord& patient : patients) {
                if (simulation.abandoned()) {
                    break;
                }
                simulation.simulate_patient(patient);
            }
        }
        simulation.end_run();
    }
    if (simulation.abandoned()) {
        return false;
    }
    simulation.finish();
    return true;
}

void write_covariances(const formats::CovarianceRecord& covariances,
                       const std::filesystem::path& file) {
    formats::save_covariance(file, covariances);
}

}  // namespace sim
