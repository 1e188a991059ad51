#include "sim/patient_engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "sim/collectors.h"
#include "sim/variates.h"

namespace sim {

namespace {

using formats::ModelKind;

constexpr std::int16_t kPatientClass = 1;
constexpr std::int16_t kMarkerClass = 3;
constexpr std::int16_t kTriggerClass = 4;

constexpr double kDaysPerWeek = 7.0;

struct InitialState {
    const char* name;
    int event;  // caused at delay 0; 0 when the patient goes straight into `queue`
    int queue;
};

// By model and initial_state; states not listed start nothing.
constexpr InitialState kSimpleStates[] = {{"HIV+", simple_event::kHivPositive, 0},
                                          {"AIDS", simple_event::kAids, 0}};
constexpr InitialState kWhoStates[] = {{"1: HIV+", who_event::kHivPositive, 0},
                                       {"2: PGL", 0, queue::kPgl},
                                       {"3: ARC", 0, queue::kArc},
                                       {"4: AIDS", who_event::kPglToAids, 0}};
constexpr InitialState kCdcStates[] = {
    {"II: HIV+, asymptomatic", cdc_event::kHivPositive, 0},
    {"IIA: HIV+, asymptomatic, with prophylaxis", 0, queue::kIIA},
    {"III: PGL", 0, queue::kPgl},
    {"IV ARC", 0, queue::kArc},
    {"IV C1", cdc_event::kDiagnosedIvC1, 0},
    {"IV D", cdc_event::kDiagnosedIvD, 0},
    {"IV C1 and D", 0, queue::kC1AndDAcuteEpisode},
};

std::span<const InitialState> initial_states(ModelKind model) {
    switch (model) {
        case ModelKind::who:
            return kWhoStates;
        case ModelKind::cdc:
            return kCdcStates;
        default:
            return kSimpleStates;
    }
}

// 1 / shape rounded as a Weibull draw rounds it; infinity when that is too large for a
// six-byte real, so that each draw of the transition fails as it would have.
Real6 inverse_shape(Real6 shape) {
    try {
        return round_real6(1.0L / shape);
    } catch (const formats::Real6RangeError&) {
        return std::numeric_limits<Real6>::infinity();
    }
}

// Every Weibull draw scale x 4 x v^(1 / shape) stays far inside the six-byte range, v being
// -ln(1 - U), which lies between 2^-32 and 22 for every number the generator gives.
bool weibull_draws_fit(Real6 scale, Real6 inverse_shape) {
    if (!std::isfinite(scale) || !std::isfinite(inverse_shape)) {
        return false;
    }
    const long double largest =
        std::max(std::pow(22.0L, inverse_shape), std::pow(0x1p-32L, inverse_shape));
    return 4.0L * std::fabs(scale) * largest < 1e36L;
}

// Every gamma draw stays below r + 1100 (the Cauchy envelope refuses sy above 1000, the
// small-shape method gives at most -ln(1 / m)), so 4 x that / lamda far inside the range.
bool gamma_draws_fit(Real6 shape, Real6 rate) {
    return std::isfinite(shape) && shape >= 0.0L && std::isfinite(rate) && rate > 0.0L &&
           4.0L * (shape + 1100.0L) / rate < 1e36L;
}

// The series of a patient who stays in its state to the run end, by the queue it waits in
// (0: a queue that the run end leaves alone), and the bits of those queues.
constexpr std::array<std::int8_t, queue::kCount + 1> kStayingSeries = [] {
    std::array<std::int8_t, queue::kCount + 1> series{};
    series[queue::kStayingInII] = 1;
    series[queue::kStayingInIIA] = 2;
    series[queue::kStayingInIII] = 3;
    series[queue::kStayingInIIIFromIIA] = 3;
    series[queue::kStayingInIvArc] = 4;
    return series;
}();
constexpr std::uint32_t kStayingQueues = [] {
    std::uint32_t bits = 0;
    for (std::size_t number = 1; number < kStayingSeries.size(); ++number) {
        bits |= kStayingSeries[number] != 0 ? std::uint32_t{1} << number : 0;
    }
    return bits;
}();

double acute_weeks(const formats::AcuteRemissionCycle& cycle) {
    return divide_real6(cycle.acute_days, kDaysPerWeek);
}

}  // namespace

PatientEngine::PatientEngine(const SimulationSetup& setup, RandomStreams& streams,
                             const SimulationHooks& hooks,
                             std::span<formats::OutputSeriesRecord> series, RunCounters& counters)
    : setup_(setup),
      model_(setup.model),
      rules_(event_rules(setup.model)),
      pending_(pending_series(setup.model)),
      streams_(streams),
      observer_(hooks.observer),
      keys_(hooks.keys),
      errors_(hooks.errors),
      watched_(observer_ != nullptr || static_cast<bool>(keys_.key_waiting)),
      series_(series),
      counters_(counters),
      run_length_(static_cast<double>(setup.run_data.run_length_years) * formats::kWeeksPerYear),
      grid_(series.empty() ? CellGrid{} : cell_grid(series.front())) {
    for (int group = 1; group <= formats::kPatientGroups; ++group) {
        for (int age = 1; age <= formats::kAgeGroups; ++age) {
            const formats::NaturalHistoryRecord& record =
                (*setup.natural_history)[static_cast<std::size_t>(group)]
                                        [static_cast<std::size_t>(age)];
            const auto category = static_cast<std::size_t>(formats::category_index(group, age));
            category_records_[category] = std::visit(
                [&record](const auto& data) {
                    return CategoryRecord{&record, data.gamma_params.values.data(),
                                          data.weibull_params.values.data()};
                },
                record.model_data);
            if (model_ == ModelKind::who) {
                acute_weeks_[category][0] = acute_weeks(record.who().aids_cycle);
            } else if (model_ == ModelKind::cdc) {
                acute_weeks_[category] = {acute_weeks(record.cdc().c1_cycle),
                                          acute_weeks(record.cdc().c1d_cycle)};
            }
            auto& weibull = weibull_draw_params_[category];
            for (int k = 1; k <= formats::transition_count(model_); ++k) {
                const auto i = static_cast<std::size_t>(k);
                const formats::DistributionParams params = std::visit(
                    [k](const auto& data) { return formats::transition_params(data, k); },
                    record.model_data);
                if (setup.family == formats::DistributionFamily::weibull) {
                    const Real6 inverse = inverse_shape(params.weibull_beta);
                    const auto scale = static_cast<double>(params.weibull_alpha);
                    weibull[i] = {static_cast<long double>(scale) == params.weibull_alpha
                                      ? scale
                                      : std::numeric_limits<double>::quiet_NaN(),
                                  static_cast<double>(inverse)};  // exact: a six-byte real
                    draws_fit_[category][i] = weibull_draws_fit(params.weibull_alpha, inverse);
                } else {
                    draws_fit_[category][i] = gamma_draws_fit(params.gamma_r, params.gamma_lamda);
                }
            }
        }
    }
}

DisplayState PatientEngine::display_state() const {
    return {model_,
            setup_.family,
            setup_.number_of_runs,
            counters_.current_run,
            counters_.patients_in_run,
            counters_.deaths_in_run,
            clock_,
            patient_group_,
            age_group_};
}

void PatientEngine::set_up_patient(const formats::PatientRecord& patient) {
    calendar_.clear();
    clock_ = 0.0;
    queued_ = 0;
    filled_ = 0;
    marker_ = PatientEntity{};
    marker_.class_code = kMarkerClass;
    marker_.attribute = 1;
    if (observer_ != nullptr) {
        observer_->patient_started(display_state());
    }
    const auto start_time = static_cast<double>(patient.start_time);  // a six-byte real
    if (start_time >= run_length_) {
        cause(event::kRunEnd, &marker_, 0.0);
        return;
    }
    patient_ = PatientEntity{};
    patient_.class_code = kPatientClass;
    patient_.attribute = 1;
    PatientEntity* entity = &patient_;
    entity->state_entry_time = start_time;
    patient_group_ = patient.patient_group;
    age_group_ = patient.age_group;
    const auto category =
        static_cast<std::size_t>(formats::category_index(patient_group_, age_group_));
    const CategoryRecord& record = category_records_[category];
    category_ = record.natural_history;
    gamma_params_ = record.gamma_params;
    weibull_params_ = record.weibull_params;
    weibull_in_hand_ = &weibull_draw_params_[category];
    draw_fits_ = &draws_fit_[category];
    acute_weeks_in_hand_ = &acute_weeks_[category];
    clock_ = start_time;  // a whole week or one read from a file
    if (observer_ != nullptr) {
        observer_->time_shown(display_state());
    }
    put_in_initial_state(entity, patient.initial_state);
    cause(event::kRunEnd, &marker_, add_real6(run_length_, -start_time));
}

PatientEntity* PatientEngine::next_event() {
    PatientEntity* entity = calendar_.take_first();
    entity->free = true;
    return entity;
}

void PatientEngine::report_error(std::string_view message) {
    if (errors_) {
        std::string line = "****  ERROR  ";
        line += message;
        line += "   ****";
        errors_(line);
    }
    run_ok_ = false;
}

void PatientEngine::put_in_initial_state(PatientEntity* patient, int initial_state) {
    std::span<const InitialState> states = initial_states(model_);
    if (initial_state < 1 || initial_state > static_cast<int>(states.size())) {
        return;  // a state no patient can start in: never counted
    }
    const InitialState& state = states[static_cast<std::size_t>(initial_state - 1)];
    if (observer_ != nullptr) {
        observer_->initial_state_shown(state.name);
    }
    if (state.event != 0) {
        cause(static_cast<std::int16_t>(state.event), patient, 0.0L);
        return;
    }
    file(state.queue, patient);
    if (state.queue == queue::kC1AndDAcuteEpisode) {
        patient->episode_count = 1;  // starts in its first IV C1 plus D acute episode
    }
    if (watched_) {
        trigger();
    }
}

// Makes the conditional activities look at once at a patient placed straight in a queue,
// in a clock step of its own that the display and the keyboard see. Without them the
// activities look before the first clock step instead (run_clock_steps): nothing else is
// due before the trigger, so the draws, the calendar and every result are the same.
void PatientEngine::trigger() {
    trigger_ = PatientEntity{};
    trigger_.class_code = kTriggerClass;
    trigger_.attribute = 1;
    cause(event::kTrigger, &trigger_, 0.0L);
}

void PatientEngine::poll_keys() {
    if (!keys_.key_waiting || !keys_.key_waiting()) {
        return;
    }
    int key = keys_.read_key();
    if (key == kKeyF10) {
        run_ok_ = false;
        counters_.abandoned = true;
    } else if (key == kKeyF9) {
        while (keys_.read_key() != kKeyF9) {
        }
    }
}

void PatientEngine::run_patient() {
    run_ok_ = true;
    if (watched_) {
        run_clock_steps<true>();
    } else {
        run_clock_steps<false>();
    }
    end_of_patient();
}

// Until the calendar is empty, its first event lies past the run length or an error (or
// F10) has ended the run. Without a display or a keyboard the loop has nothing to ask
// at each step.
template <bool kWatched>
void PatientEngine::run_clock_steps() {
    if constexpr (!kWatched) {
        conditional_phase();  // what the trigger would do, for a patient placed in a queue
    }
    while (run_ok_ && !calendar_.empty()) {
        if constexpr (kWatched) {
            if (keys_.key_waiting) {
                poll_keys();
            }
            if (observer_ != nullptr) {
                observer_->clock_step(display_state());
            }
        }
        const double now = calendar_.first()->event_time;
        clock_ = now;
        if (now > run_length_) {
            break;
        }
        // A clock step always runs to its end, whatever happens to run_ok meanwhile.
        do {
            execute(next_event());
            conditional_phase();
        } while (!calendar_.empty() && calendar_.first()->event_time == now);
    }
}

inline void PatientEngine::record_stay(int series, const PatientEntity* patient) {
    formats::OutputSeriesRecord& collector = *collector_[static_cast<std::size_t>(series)];
    if (accumulate_stay(collector, patient->state_entry_time, clock_, grid_)) {
        stay_end_[static_cast<std::size_t>(series)] = clock_;
        return;
    }
    store_stay_ends();
    collector.last_change_time = patient->state_entry_time;
    if (!accumulate(collector, 1.0L, clock_, grid_) && errors_) {
        errors_(kCellOverflowMessage);
    }
}

PatientEngine::Collectors PatientEngine::collectors_of(
    std::span<formats::OutputSeriesRecord> series) {
    Collectors collectors{};
    for (std::size_t s = 1; s <= series.size() && s < collectors.size(); ++s) {
        collectors[s] = &series[s - 1];
    }
    return collectors;
}

void PatientEngine::store_stay_ends() {
    for (std::size_t series = 1; series <= series_.size() && series < stay_end_.size(); ++series) {
        double& end = stay_end_[series];
        if (!std::isnan(end)) {
            collector_[series]->last_update_time = end;
            collector_[series]->last_change_time = end;
            end = kNoStayEnd;
        }
    }
}

void PatientEngine::show_state(const EventRule& rule, const PatientEntity* patient) {
    if (!rule.with_episode_name) {
        observer_->state_shown(rule.text);
        return;
    }
    const char* name = episode_name(patient->episode_count);
    observer_->state_shown(name == nullptr ? std::string() : std::string(rule.text) + name);
}

// Written with as few branches as the rules allow: which event comes next is the data's
// choice, so every branch on the action is one the processor can guess wrong.
void PatientEngine::execute(PatientEntity* entity) {
    const EventRule& rule = rules_[static_cast<std::size_t>(entity->event_number)];
    if (rule.action < EventAction::file) {
        if (rule.action == EventAction::run_end) {
            run_end();
        }
        return;
    }
    entity->episode_count += rule.action == EventAction::begin_episode ? 1 : 0;
    if (rule.record != 0) {
        record_stay(rule.record, entity);
    }
    entity->state_entry_time = rule.enter ? clock_ : entity->state_entry_time;
    if (rule.action == EventAction::enter_terminal) {
        const formats::TerminalDays& days =
            model_ == ModelKind::who
                ? category_->who().terminal_days
                : category_->cdc().terminal_days[static_cast<std::size_t>(rule.terminal_phase)];
        Real6 d = uniform_between(days.terminal_min_days, days.terminal_max_days, streams_,
                                  kDurationStream);
        cause(rule.next_event, entity, divide_real6(static_cast<double>(d), kDaysPerWeek));
    } else {
        file(rule.queue, entity);
        counters_.deaths_in_run += rule.action == EventAction::die ? 1 : 0;
    }
    if (observer_ != nullptr && rule.text != nullptr) {
        show_state(rule, entity);
    }
}

void PatientEngine::run_end() {
    // A queue holds at most the patient, so each is looked at once, by its bit.
    if (waiting(queue::kDead)) {
        record_stay(formats::series_count(model_), take(queue::kDead));
    }
    // Patients who stay in a state to the end, in the order of their queues.
    for (std::uint32_t staying = queued_ & kStayingQueues; staying != 0; staying &= staying - 1) {
        const int number = std::countr_zero(staying);
        record_stay(kStayingSeries[static_cast<std::size_t>(number)], take(number));
    }
    // Whoever is still on the calendar is in the state its pending event shows.
    while (!calendar_.empty()) {
        PatientEntity* entity = next_event();
        int series = pending_[static_cast<std::size_t>(entity->event_number)];
        if (series != 0) {
            record_stay(series, entity);
        }
    }
}

}  // namespace sim
