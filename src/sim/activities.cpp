// The conditional activities: each watches one state queue, draws the candidate times of
// the patient it finds there, chooses a path by the percentages of the patient's category
// and schedules that path's B-event.

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "sim/patient_engine.h"
#include "sim/variates.h"

namespace sim {

namespace {

using formats::ModelKind;

constexpr Real6 kWeeksPerMonth = 4.0L;
constexpr Real6 kDaysPerWeek = 7.0L;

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

Real6 PatientEngine::transition_time(int k) {
    const std::size_t first = static_cast<std::size_t>(2 * k - 2);
    if (setup_.family == formats::DistributionFamily::weibull) {
        const Real6 inverse_shape = (*inverse_shape_)[static_cast<std::size_t>(k)];
        if (inverse_shape == std::numeric_limits<Real6>::infinity()) {
            throw formats::Real6RangeError(inverse_shape);  // a shape too small to invert
        }
        return round_real6(kWeeksPerMonth * weibull_by_inverse_shape(weibull_params_[first],
                                                                     inverse_shape, streams_,
                                                                     kTransitionStream));
    }
    Real6 months =
        round_real6(kWeeksPerMonth * gamma_unit(gamma_params_[first], streams_, kTransitionStream));
    return round_real6(months / gamma_params_[first + 1]);
}

// Draws the candidate times of `transitions` (0 for a path on which the patient stays: no
// draw) in order on the transition stream and the path on the path stream, and causes the
// chosen path's event after its time. The two streams are apart, so when no draw can fail
// the path may be drawn first, and then a time that no path takes is only drawn, not
// worked out.
template <std::size_t N>
void PatientEngine::take_path(Entity* patient, const std::array<int, N>& transitions,
                              const std::array<std::int16_t, N>& events,
                              const std::array<int, N - 1>& percents) {
    bool draws_fit = true;
    for (int k : transitions) {
        draws_fit = draws_fit && (k == 0 || (*draw_fits_)[static_cast<std::size_t>(k)]);
    }
    if (!draws_fit) {
        std::array<Real6, N> t{};
        for (std::size_t i = 0; i < N; ++i) {
            t[i] = transitions[i] == 0 ? 0.0L : transition_time(transitions[i]);
        }
        const auto path = static_cast<std::size_t>(choose(path_draw(), percents));
        library_.cause(events[path], patient, t[path]);
        return;
    }
    const auto path = static_cast<std::size_t>(choose(path_draw(), percents));
    Real6 time = 0.0L;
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
    library_.cause(events[path], patient, time);
}

// What transition_time(k) draws from the stream, for a draw that cannot fail: one number
// for a Weibull time, the numbers of the rejection method for a gamma time.
void PatientEngine::skip_transition_time(int k) {
    if (setup_.family == formats::DistributionFamily::weibull) {
        streams_.next_state(kTransitionStream);
    } else {
        skip_gamma_unit(gamma_params_[static_cast<std::size_t>(2 * k - 2)], streams_,
                        kTransitionStream);
    }
}

Real6 PatientEngine::remission_time(const formats::AcuteRemissionCycle& cycle) {
    return negexp(cycle.mean_remission_weeks, streams_, kTransitionStream);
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
    const auto take_filled = [filled](int number) {
        return (filled & (std::uint32_t{1} << number)) != 0;
    };
    switch (model_) {
        case ModelKind::simple:
            if (take_filled(15))
                leave_hiv_positive();
            if (take_filled(13))
                start_acute_cycle();
            break;
        case ModelKind::who:
            if (take_filled(15))
                leave_hiv_positive();
            if (take_filled(4))
                leave_pgl();
            if (take_filled(16))
                leave_arc();
            if (take_filled(13))
                start_acute_cycle();
            if (take_filled(17))
                end_remission();
            if (take_filled(18))
                end_acute_episode(18, category_->who().aids_cycle, 23, 21, 20);
            break;
        case ModelKind::cdc:
            if (take_filled(15))
                leave_hiv_positive();
            if (take_filled(2))
                leave_iia();
            if (take_filled(4))
                leave_pgl();
            if (take_filled(6))
                leave_iii_from_iia();
            if (take_filled(3))
                diagnose_iv(3);  // from II
            if (take_filled(7))
                diagnose_iv(7);  // from IIA
            if (take_filled(9))
                diagnose_iv(9);  // from III
            if (take_filled(11))
                diagnose_iv(11);  // from III entered from IIA
            if (take_filled(16))
                leave_iv_arc();
            if (take_filled(13))
                start_acute_cycle();
            if (take_filled(17))
                end_remission();
            if (take_filled(14))
                leave_iv_d();
            if (take_filled(18))
                end_acute_episode(18, category_->cdc().c1_cycle, 23, 21, 20);
            if (take_filled(20))
                end_acute_episode(20, category_->cdc().c1d_cycle, 29, 26, 25);
            if (take_filled(19))
                end_c1d_remission();
            break;
        case ModelKind::none:
            break;
    }
}

void PatientEngine::leave_hiv_positive() {
    while (waiting(15)) {
        Entity* patient = take(15);
        if (model_ == ModelKind::simple) {
            library_.cause(14, patient, transition_time(1));
        } else if (model_ == ModelKind::who) {
            const auto& who = category_->who();
            take_path<3>(patient, {1, 2, 3}, {5, 13, 4},
                         {who.path_percent[1], who.path_percent[2]});
        } else {
            const auto& p = category_->cdc().progression_percent;
            take_path<4>(patient, {0, 1, 2, 3}, {2, 3, 4, 5}, {p[1], p[2], p[3]});
        }
    }
}

void PatientEngine::leave_iia() {
    while (waiting(2)) {
        Entity* patient = take(2);
        const auto& p = category_->cdc().progression_percent;
        take_path<3>(patient, {0, 4, 5}, {6, 7, 8}, {p[5], p[6]});
    }
}

void PatientEngine::leave_pgl() {
    while (waiting(4)) {
        Entity* patient = take(4);
        if (model_ == ModelKind::who) {
            take_path<2>(patient, {4, 5}, {14, 10}, {category_->who().path_percent[4]});
        } else {
            take_path<2>(patient, {0, 6}, {9, 10}, {category_->cdc().progression_percent[8]});
        }
    }
}

void PatientEngine::leave_iii_from_iia() {
    while (waiting(6)) {
        Entity* patient = take(6);
        take_path<2>(patient, {0, 7}, {11, 12}, {category_->cdc().progression_percent[10]});
    }
}

void PatientEngine::diagnose_iv(int number) {
    while (waiting(number)) {
        Entity* patient = take(number);
        const auto& first = category_->cdc().stage_iv_first_percent;
        constexpr std::array<std::int16_t, 3> kEvents{13, 14, 15};
        int path = choose(path_draw(), std::array<int, 2>{first[1], first[2]});
        library_.cause(kEvents[static_cast<std::size_t>(path)], patient, 0.0L);
    }
}

void PatientEngine::leave_iv_arc() {
    while (waiting(16)) {
        Entity* patient = take(16);
        const auto& p = category_->cdc().stage_iv_percent;
        take_path<3>(patient, {0, 8, 9}, {16, 17, 18}, {p[1], p[2]});
    }
}

void PatientEngine::leave_arc() {
    while (waiting(16)) {
        Entity* patient = take(16);
        library_.cause(17, patient, transition_time(6));
    }
}

void PatientEngine::start_acute_cycle() {
    while (waiting(13)) {
        Entity* patient = take(13);
        if (model_ == ModelKind::simple) {
            library_.cause(20, patient, transition_time(2));
        } else if (model_ == ModelKind::who) {
            // AIDS begins in remission; its first acute episode follows.
            library_.cause(19, patient, remission_time(category_->who().aids_cycle));
        } else {
            const auto& cdc = category_->cdc();
            const Real6 d = remission_time(cdc.c1_cycle);
            bool own_cycle = choose(path_draw(), std::array<int, 1>{cdc.stage_iv_percent[4]}) == 0;
            library_.cause(own_cycle ? 19 : 24, patient, d);
        }
    }
}

void PatientEngine::end_remission() {
    while (waiting(17)) {
        Entity* patient = take(17);
        const auto& cycle =
            model_ == ModelKind::who ? category_->who().aids_cycle : category_->cdc().c1_cycle;
        library_.cause(19, patient, remission_time(cycle));
    }
}

void PatientEngine::leave_iv_d() {
    while (waiting(14)) {
        Entity* patient = take(14);
        const auto& p = category_->cdc().stage_iv_percent;
        take_path<3>(patient, {10, 11, 12}, {30, 31, 32}, {p[6], p[7]});
    }
}

void PatientEngine::end_acute_episode(int number, const formats::AcuteRemissionCycle& cycle,
                                      int remission_event, int terminal_event, int death_event) {
    while (waiting(number)) {
        Entity* patient = take(number);
        const int n = patient->episode_count;
        const int r1 = path_draw();
        const int r2 = path_draw();
        const Real6 d = round_real6(cycle.acute_days / kDaysPerWeek);
        // Checked data ends every cycle by its 18th episode; past it the episode is fatal.
        const int death_percent =
            n >= 1 && n <= 18 ? cycle.episode_death_percent[static_cast<std::size_t>(n)] : 100;
        int event = r1 > death_percent             ? remission_event
                    : r2 <= cycle.terminal_percent ? terminal_event
                                                   : death_event;
        library_.cause(static_cast<std::int16_t>(event), patient, d);
    }
}

void PatientEngine::end_c1d_remission() {
    while (waiting(19)) {
        Entity* patient = take(19);
        library_.cause(28, patient, remission_time(category_->cdc().c1d_cycle));
    }
}

}  // namespace sim
