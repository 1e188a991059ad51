#pragma once

// Natural history data built in code, for the engine's tests and benchmark: plausible
// parameters under which a cohort passes through every state of its model, and
// transitions of a fixed length for paths whose times a test knows in advance.

#include <cmath>
#include <initializer_list>
#include <vector>

#include "formats/natural_history.h"
#include "formats/patient_record.h"

namespace sim::example {

using formats::Real6;

/// A Weibull shape so large that every draw is the scale itself: (-ln(1 - U))^(1/shape)
/// rounds to exactly 1 for every U the generator gives.
inline constexpr Real6 kFixedShape = 1e30L;

/// Transition k takes exactly `months` under the Weibull family.
template <typename Data>
void set_fixed_transition(Data& data, int k, Real6 months) {
    formats::set_transition_params(data, k, {1.0L, 1.0L / months, months, kFixedShape});
}

/// Transition k with mean `months`: Weibull of shape 1.5 and Gamma of shape 2, same mean.
template <typename Data>
void set_transition_mean(Data& data, int k, Real6 months) {
    const Real6 weibull_shape = 1.5L;
    const Real6 gamma_shape = 2.0L;
    formats::set_transition_params(
        data, k,
        {gamma_shape, formats::to_real6(gamma_shape / months),
         formats::to_real6(months / std::tgamma(1.0L + 1.0L / weibull_shape)), weibull_shape});
}

template <typename Data>
void set_transition_means(Data& data, std::initializer_list<Real6> months) {
    int k = 1;
    for (Real6 m : months) {
        set_transition_mean(data, k++, m);
    }
}

template <typename Array>
void set_entries(Array& array, std::initializer_list<int> values) {
    std::size_t k = 1;
    for (int v : values) {
        array[k++] = static_cast<std::int16_t>(v);
    }
}

inline formats::AcuteRemissionCycle cycle(int remission_weeks, int acute_days, int terminal_percent,
                                          std::initializer_list<int> death_percent) {
    formats::AcuteRemissionCycle c;
    c.mean_remission_weeks = static_cast<std::int16_t>(remission_weeks);
    c.acute_days = static_cast<std::int16_t>(acute_days);
    c.terminal_percent = static_cast<std::int16_t>(terminal_percent);
    c.max_episodes = static_cast<std::int16_t>(death_percent.size());
    set_entries(c.episode_death_percent, death_percent);
    return c;
}

/// Every category holds the same model data.
inline formats::NaturalHistoryData uniform_natural_history(const formats::ModelData& data) {
    formats::NaturalHistoryData history;
    for (auto& group : history) {
        for (formats::NaturalHistoryRecord& record : group) {
            record.model_data = data;
        }
    }
    return history;
}

inline formats::SimpleModelData simple_data() {
    formats::SimpleModelData data;
    set_transition_means(data, {96.0L, 18.0L});
    return data;
}

inline formats::WhoModelData who_data() {
    formats::WhoModelData data;
    set_entries(data.path_percent, {40, 30, 30, 50, 50});
    set_transition_means(data, {24.0L, 48.0L, 72.0L, 48.0L, 30.0L, 24.0L});
    data.aids_cycle = cycle(20, 21, 30, {10, 25, 50, 100});
    data.terminal_days = {14, 60};
    return data;
}

inline formats::CdcModelData cdc_data() {
    formats::CdcModelData data;
    set_entries(data.stage_iv_first_percent, {40, 40, 20});
    data.c1_cycle = cycle(16, 21, 30, {10, 25, 50, 100});
    data.c1d_cycle = cycle(12, 28, 40, {20, 50, 100});
    set_entries(data.progression_percent, {10, 30, 30, 30, 10, 45, 45, 10, 90, 10, 90});
    set_entries(data.stage_iv_percent, {10, 50, 40, 70, 30, 40, 30, 30});
    set_transition_means(
        data, {12.0L, 60.0L, 36.0L, 36.0L, 60.0L, 36.0L, 36.0L, 24.0L, 30.0L, 18.0L, 24.0L, 20.0L});
    data.terminal_days[1] = {14, 60};
    data.terminal_days[2] = {14, 45};
    data.terminal_days[3] = {7, 30};
    return data;
}

inline formats::NaturalHistoryData natural_history(formats::ModelKind model) {
    switch (model) {
        case formats::ModelKind::who:
            return uniform_natural_history(who_data());
        case formats::ModelKind::cdc:
            return uniform_natural_history(cdc_data());
        default:
            return uniform_natural_history(simple_data());
    }
}

/// `count` patients over every category and every state a new case can arrive in,
/// starting at whole weeks spread over the first `spread_weeks`.
inline std::vector<formats::PatientRecord> mixed_cohort(formats::ModelKind model, int count,
                                                        int spread_weeks) {
    std::vector<formats::PatientRecord> cohort;
    const int states = formats::max_arrival_state(model);
    for (int i = 0; i < count; ++i) {
        formats::PatientRecord p;
        p.patient_group = static_cast<std::int16_t>(i % 4 + 1);
        p.age_group = static_cast<std::int16_t>(i / 4 % 3 + 1);
        p.initial_state = static_cast<std::int16_t>(i / 12 % states + 1);
        p.start_time = static_cast<Real6>((i * 37) % (spread_weeks + 1));
        cohort.push_back(p);
    }
    return cohort;
}

}  // namespace sim::example
