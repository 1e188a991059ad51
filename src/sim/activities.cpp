// The conditional activities: each watches one state queue, draws the candidate times of
// the patient it finds there, chooses a path by the percentages of the patient's category
// and schedules that path's B-event.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "sim/patient_engine.h"
#include "sim/variates.h"

namespace sim {

namespace {

using formats::ModelKind;

constexpr double kWeeksPerMonth = 4.0;

constexpr std::uint32_t queue_bit(int number) {
    return std::uint32_t{1} << number;
}

constexpr std::uint32_t kWhoStatesBeforeTheCycle = queue_bit(queue::kHivPositive) |
                                                   queue_bit(queue::kPgl) |
                                                   queue_bit(queue::kArc) | queue_bit(queue::kAids);

/// Index of the first path whose running threshold reaches r; the last path when r
/// exceeds every threshold (so a list of n - 1 percentages chooses among n paths).
template <std::size_t N>
int choose(int r, const std::array<int, N>& percents) {
    int threshold = 0;
    for (std::size_t path = 0; path < N; ++path) {
        threshold += percents[path];
        if (r <= threshold) {
            return static_cast<int>(path);
        }
    }
    return static_cast<int>(N);
}

}  // namespace

double PatientEngine::transition_time(int k) {
    const std::size_t first = static_cast<std::size_t>(2 * k - 2);
    if (setup_.family == formats::DistributionFamily::weibull) {
        const WeibullParams& params = (*weibull_in_hand_)[static_cast<std::size_t>(k)];
        if (params.inverse_shape == std::numeric_limits<double>::infinity()) {
            throw formats::Real6RangeError(params.inverse_shape);  // a shape too small to invert
        }
        if (std::isnan(params.scale)) {
            const auto months = static_cast<double>(weibull_by_inverse_shape(
                weibull_params_[first], params.inverse_shape, streams_, kTransitionStream));
            return multiply_real6(kWeeksPerMonth, months);
        }
        return weibull_weeks_in_double(params.scale, params.inverse_shape, streams_,
                                       kTransitionStream);
    }
    // kWeeksPerMonth x a gamma variate, rounded.
    Real6 months = gamma_months(gamma_params_[first], streams_, kTransitionStream);
    return divide_real6(static_cast<double>(months), static_cast<double>(gamma_params_[first + 1]));
}

// Draws the candidate times of `transitions` (0 for a path on which the patient stays: no
// draw) in order on the transition stream and the path on the path stream, and causes the
// chosen path's event after its time. The two streams are apart, so when no draw can fail
// the path may be drawn first, and then a time that no path takes is only drawn, not
// worked out. Inline, so that the transitions, events and percentages are each caller's
// constants.
template <std::size_t N>
[[gnu::always_inline]] inline void PatientEngine::take_path(
    PatientEntity* patient, const std::array<int, N>& transitions,
    const std::array<std::int16_t, N>& events, const std::array<int, N - 1>& percents) {
    bool draws_fit = true;
    for (int k : transitions) {
        draws_fit = draws_fit && (k == 0 || (*draw_fits_)[static_cast<std::size_t>(k)]);
    }
    if (!draws_fit) {
        std::array<double, N> t{};
        for (std::size_t i = 0; i < N; ++i) {
            t[i] = transitions[i] == 0 ? 0.0 : transition_time(transitions[i]);
        }
        const auto path = static_cast<std::size_t>(choose(path_draw(), percents));
        cause(events[path], patient, t[path]);
        return;
    }
    const auto path = static_cast<std::size_t>(choose(path_draw(), percents));
    double time = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        if (transitions[i] == 0) {
            continue;
        }
        if (i == path) {
            time = transition_time(transitions[i]);
        } else {
            skip_transition_time(transitions[i]);
        }
    }
    cause(events[path], patient, time);
}

// What transition_time(k) draws from the stream, for a draw that cannot fail: one number
// for a Weibull time, the numbers of the rejection method for a gamma time.
inline void PatientEngine::skip_transition_time(int k) {
    if (setup_.family == formats::DistributionFamily::weibull) {
        streams_.next_state(kTransitionStream);
    } else {
        skip_gamma_unit(gamma_params_[static_cast<std::size_t>(2 * k - 2)], streams_,
                        kTransitionStream);
    }
}

double PatientEngine::remission_time(const formats::AcuteRemissionCycle& cycle) {
    return negexp_of_whole_mean(cycle.mean_remission_weeks, streams_, kTransitionStream);
}

int PatientEngine::path_draw() {
    return path_number(streams_, kPathStream);
}

// Only the queues marked as filled since the last phase are looked at: a patient is
// marked whenever it is filed, and activities only schedule, never file, so no patient
// waiting in a queue is missed.
void PatientEngine::conditional_phase() {
    const std::uint32_t filled = std::exchange(filled_, 0);
    if (filled == 0) {
        return;
    }
    const auto take_filled = [filled](int number) { return (filled & queue_bit(number)) != 0; };
    switch (model_) {
        case ModelKind::simple:
            if (take_filled(queue::kHivPositive))
                leave_simple_hiv_positive();
            if (take_filled(queue::kAids))
                leave_simple_aids();
            break;
        case ModelKind::who:
            // A patient passes the states before the cycle once and the cycle's over and over:
            // one test for the former.
            if ((filled & kWhoStatesBeforeTheCycle) != 0) {
                if (take_filled(queue::kHivPositive))
                    leave_who_hiv_positive();
                if (take_filled(queue::kPgl))
                    leave_pgl();
                if (take_filled(queue::kArc))
                    leave_arc();
                if (take_filled(queue::kAids))
                    start_aids_cycle();
            }
            if (take_filled(queue::kRemission))
                end_aids_remission();
            if (take_filled(queue::kAcuteEpisode))
                end_aids_episode();
            break;
        case ModelKind::cdc:
            if (take_filled(queue::kHivPositive))
                leave_ii();
            if (take_filled(queue::kIIA))
                leave_iia();
            if (take_filled(queue::kPgl))
                leave_iii();
            if (take_filled(queue::kIIIFromIIA))
                leave_iii_from_iia();
            if (take_filled(queue::kIIToGroupIV))
                diagnose_iv(queue::kIIToGroupIV);
            if (take_filled(queue::kIIAToGroupIV))
                diagnose_iv(queue::kIIAToGroupIV);
            if (take_filled(queue::kIIIToGroupIV))
                diagnose_iv(queue::kIIIToGroupIV);
            if (take_filled(queue::kIIIFromIIAToGroupIV))
                diagnose_iv(queue::kIIIFromIIAToGroupIV);
            if (take_filled(queue::kArc))
                leave_iv_arc();
            if (take_filled(queue::kAids))
                start_c1_cycle();
            if (take_filled(queue::kRemission))
                end_c1_remission();
            if (take_filled(queue::kIvD))
                leave_iv_d();
            if (take_filled(queue::kAcuteEpisode))
                end_acute_episode(queue::kAcuteEpisode, category_->cdc().c1_cycle,
                                  (*acute_weeks_in_hand_)[0],
                                  {cdc_event::kC1Remission, cdc_event::kC1Terminal,
                                   cdc_event::kC1DeathInEpisode});
            if (take_filled(queue::kC1AndDAcuteEpisode))
                end_acute_episode(queue::kC1AndDAcuteEpisode, category_->cdc().c1d_cycle,
                                  (*acute_weeks_in_hand_)[1],
                                  {cdc_event::kC1AndDRemission, cdc_event::kC1AndDTerminal,
                                   cdc_event::kC1AndDDeathInEpisode});
            if (take_filled(queue::kC1AndDRemission))
                end_c1d_remission();
            break;
        case ModelKind::none:
            break;
    }
}

// Each model's activities are its own, so that none asks which model it serves.

void PatientEngine::leave_simple_hiv_positive() {
    while (waiting(queue::kHivPositive)) {
        cause(simple_event::kAids, take(queue::kHivPositive), transition_time(1));
    }
}

void PatientEngine::leave_simple_aids() {
    while (waiting(queue::kAids)) {
        cause(simple_event::kDeath, take(queue::kAids), transition_time(2));
    }
}

void PatientEngine::leave_who_hiv_positive() {
    namespace e = who_event;
    while (waiting(queue::kHivPositive)) {
        PatientEntity* patient = take(queue::kHivPositive);
        const auto& who = category_->who();
        take_path<3>(patient, {1, 2, 3}, {e::kHivToPgl, e::kHivToArc, e::kHivToAids},
                     {who.path_percent[1], who.path_percent[2]});
    }
}

void PatientEngine::leave_ii() {
    namespace e = cdc_event;
    while (waiting(queue::kHivPositive)) {
        PatientEntity* patient = take(queue::kHivPositive);
        const auto& p = category_->cdc().progression_percent;
        take_path<4>(patient, {0, 1, 2, 3},
                     {e::kStayInII, e::kIIToIIA, e::kIIToGroupIV, e::kIIToIII},
                     {p[1], p[2], p[3]});
    }
}

void PatientEngine::leave_iia() {
    namespace e = cdc_event;
    while (waiting(queue::kIIA)) {
        PatientEntity* patient = take(queue::kIIA);
        const auto& p = category_->cdc().progression_percent;
        take_path<3>(patient, {0, 4, 5}, {e::kStayInIIA, e::kIIAToIII, e::kIIAToGroupIV},
                     {p[5], p[6]});
    }
}

void PatientEngine::leave_pgl() {
    while (waiting(queue::kPgl)) {
        take_path<2>(take(queue::kPgl), {4, 5}, {who_event::kPglToAids, who_event::kPglToArc},
                     {category_->who().path_percent[4]});
    }
}

void PatientEngine::leave_iii() {
    while (waiting(queue::kPgl)) {
        take_path<2>(take(queue::kPgl), {0, 6}, {cdc_event::kStayInIII, cdc_event::kIIIToGroupIV},
                     {category_->cdc().progression_percent[8]});
    }
}

void PatientEngine::leave_iii_from_iia() {
    while (waiting(queue::kIIIFromIIA)) {
        PatientEntity* patient = take(queue::kIIIFromIIA);
        take_path<2>(patient, {0, 7},
                     {cdc_event::kStayInIIIFromIIA, cdc_event::kIIIFromIIAToGroupIV},
                     {category_->cdc().progression_percent[10]});
    }
}

void PatientEngine::diagnose_iv(int number) {
    while (waiting(number)) {
        PatientEntity* patient = take(number);
        const auto& first = category_->cdc().stage_iv_first_percent;
        constexpr std::array<std::int16_t, 3> kEvents{
            cdc_event::kDiagnosedIvArc, cdc_event::kDiagnosedIvC1, cdc_event::kDiagnosedIvD};
        int path = choose(path_draw(), std::array<int, 2>{first[1], first[2]});
        cause(kEvents[static_cast<std::size_t>(path)], patient, 0.0L);
    }
}

void PatientEngine::leave_iv_arc() {
    namespace e = cdc_event;
    while (waiting(queue::kArc)) {
        PatientEntity* patient = take(queue::kArc);
        const auto& p = category_->cdc().stage_iv_percent;
        take_path<3>(patient, {0, 8, 9}, {e::kStayInIvArc, e::kIvArcToC1, e::kIvArcToD},
                     {p[1], p[2]});
    }
}

void PatientEngine::leave_arc() {
    while (waiting(queue::kArc)) {
        PatientEntity* patient = take(queue::kArc);
        cause(who_event::kArcToAids, patient, transition_time(6));
    }
}

// AIDS begins in remission; its first acute episode follows.
void PatientEngine::start_aids_cycle() {
    while (waiting(queue::kAids)) {
        cause(who_event::kAcuteEpisode, take(queue::kAids),
              remission_time(category_->who().aids_cycle));
    }
}

void PatientEngine::start_c1_cycle() {
    while (waiting(queue::kAids)) {
        PatientEntity* patient = take(queue::kAids);
        const auto& cdc = category_->cdc();
        const double d = remission_time(cdc.c1_cycle);
        bool own_cycle = choose(path_draw(), std::array<int, 1>{cdc.stage_iv_percent[4]}) == 0;
        cause(own_cycle ? cdc_event::kC1AcuteEpisode : cdc_event::kC1FirstEpisodeOfC1AndD,
              patient, d);
    }
}

// A remission ends in the next acute episode of its cycle.
void PatientEngine::end_aids_remission() {
    while (waiting(queue::kRemission)) {
        cause(who_event::kAcuteEpisode, take(queue::kRemission),
              remission_time(category_->who().aids_cycle));
    }
}

void PatientEngine::end_c1_remission() {
    while (waiting(queue::kRemission)) {
        cause(cdc_event::kC1AcuteEpisode, take(queue::kRemission),
              remission_time(category_->cdc().c1_cycle));
    }
}

void PatientEngine::leave_iv_d() {
    namespace e = cdc_event;
    while (waiting(queue::kIvD)) {
        PatientEntity* patient = take(queue::kIvD);
        const auto& p = category_->cdc().stage_iv_percent;
        take_path<3>(patient, {10, 11, 12}, {e::kDToC1AndD, e::kDDeath, e::kDTerminal},
                     {p[6], p[7]});
    }
}

// Flattened, so that the queue, the cycle's place and the events are constants in it.
[[gnu::flatten]] void PatientEngine::end_aids_episode() {
    end_acute_episode(queue::kAcuteEpisode, category_->who().aids_cycle,
                      (*acute_weeks_in_hand_)[0],
                      {who_event::kRemission, who_event::kTerminal, who_event::kDeathInEpisode});
}

void PatientEngine::end_acute_episode(int number, const formats::AcuteRemissionCycle& cycle,
                                      double acute_weeks, const EpisodeEnds& ends) {
    while (waiting(number)) {
        PatientEntity* patient = take(number);
        const int n = patient->episode_count;
        const int r1 = path_draw();
        const int r2 = path_draw();
        // Checked data ends every cycle by its 18th episode; past it the episode is fatal.
        const int death_percent =
            n >= 1 && n <= 18 ? cycle.episode_death_percent[static_cast<std::size_t>(n)] : 100;
        int event = r1 > death_percent             ? ends.remission
                    : r2 <= cycle.terminal_percent ? ends.terminal
                                                   : ends.death;
        cause(static_cast<std::int16_t>(event), patient, acute_weeks);
    }
}

void PatientEngine::end_c1d_remission() {
    while (waiting(queue::kC1AndDRemission)) {
        PatientEntity* patient = take(queue::kC1AndDRemission);
        cause(cdc_event::kC1AndDAcuteEpisode, patient,
                       remission_time(category_->cdc().c1d_cycle));
    }
}

}  // namespace sim
