#include "batch/demo_natural_history.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "naturalhistory/estimation.h"

namespace batch {

using formats::AcuteRemissionCycle;
using formats::CdcModelData;
using formats::ModelKind;
using formats::SimpleModelData;
using formats::TransitionDuration;
using formats::WhoModelData;

namespace {

// Figures in the range reported by the cohort studies of the late 1980s: a median of
// about ten years from infection to AIDS, survival after AIDS of a year or two without
// treatment, faster progression with age. Transition times are given as M, T, P with
// either T = 1.5 M and P = 85 (a fairly regular progression, Weibull shape near 2.2) or
// T = 2 M and P = 90 (a more spread-out one, shape near 1.4); both lie in the range
// where the estimation is reliable (P above 70) and give shapes above 1.

constexpr const char* kPatientGroupNames[] = {"Homosexual and bisexual men", "Injecting drug users",
                                              "Haemophiliacs", "Heterosexual contacts"};
constexpr const char* kAgeGroupNames[] = {"Under 30", "30 to 44", "45 or over"};

/// Times of the youngest, middle and oldest age groups, in percent of the middle group's.
constexpr int kAgeTimeFactor[] = {115, 100, 80};

constexpr TransitionDuration kSimpleTimes[] = {
    {120, 180, 85},  // HIV+ to AIDS
    {18, 36, 90},    // AIDS to Death
};

constexpr TransitionDuration kWhoTimes[] = {
    {30, 60, 90},    // HIV+ to PGL
    {84, 126, 85},   // HIV+ to ARC
    {120, 180, 85},  // HIV+ to AIDS
    {90, 135, 85},   // PGL to AIDS
    {48, 96, 90},    // PGL to ARC
    {30, 60, 90},    // ARC to AIDS
};

constexpr TransitionDuration kCdcTimes[] = {
    {36, 72, 90},    // II to IIA (prophylaxis once the CD4 count falls)
    {120, 180, 85},  // II to IV
    {30, 60, 90},    // II to III
    {24, 48, 90},    // IIA to III
    {72, 108, 85},   // IIA to IV
    {84, 126, 85},   // III (from II) to IV
    {60, 90, 85},    // III (from IIA) to IV
    {24, 48, 90},    // ARC to IV C1
    {30, 60, 90},    // ARC to IV D
    {12, 24, 90},    // IV D to IV C1 plus D
    {18, 36, 90},    // IV D to death
    {15, 30, 90},    // IV D to Term D
};

/// Opportunistic infections: each episode three weeks, remissions of about four months,
/// and a growing risk of death with every episode, the sixth being the last.
AcuteRemissionCycle infection_cycle() {
    AcuteRemissionCycle cycle;
    cycle.mean_remission_weeks = 16;
    cycle.acute_days = 21;
    cycle.terminal_percent = 40;
    cycle.max_episodes = 6;
    const std::int16_t deaths[] = {10, 15, 25, 35, 50, 100};
    for (int n = 1; n <= cycle.max_episodes; ++n) {
        cycle.episode_death_percent[n] = deaths[n - 1];
    }
    return cycle;
}

/// Infections together with a cancer: longer episodes, shorter remissions.
AcuteRemissionCycle infection_and_cancer_cycle() {
    AcuteRemissionCycle cycle;
    cycle.mean_remission_weeks = 10;
    cycle.acute_days = 28;
    cycle.terminal_percent = 50;
    cycle.max_episodes = 4;
    const std::int16_t deaths[] = {20, 35, 50, 100};
    for (int n = 1; n <= cycle.max_episodes; ++n) {
        cycle.episode_death_percent[n] = deaths[n - 1];
    }
    return cycle;
}

std::int16_t scaled(int value, int percent) {
    return static_cast<std::int16_t>(std::max(1L, std::lround(value * percent / 100.0)));
}

TransitionDuration scaled(const TransitionDuration& times, int percent) {
    return {scaled(times.mean_months, percent), scaled(times.time_months, percent),
            times.percent_by_time};
}

AcuteRemissionCycle scaled(AcuteRemissionCycle cycle, int percent) {
    cycle.mean_remission_weeks = scaled(cycle.mean_remission_weeks, percent);
    return cycle;
}

template <typename Data, std::size_t N>
void set_times(Data& data, const TransitionDuration (&times)[N], int percent) {
    static_assert(N == Data{}.durations.size());
    for (std::size_t k = 1; k <= N; ++k) {
        data.durations[k] = scaled(times[k - 1], percent);
    }
}

SimpleModelData simple_data(int /*patient_group*/, int age_group) {
    SimpleModelData data;
    set_times(data, kSimpleTimes, kAgeTimeFactor[age_group - 1]);
    return data;
}

WhoModelData who_data(int /*patient_group*/, int age_group) {
    const int percent = kAgeTimeFactor[age_group - 1];
    WhoModelData data;
    data.path_percent = {{40, 25, 35, 60, 40}};
    set_times(data, kWhoTimes, percent);
    data.aids_cycle = scaled(infection_cycle(), percent);
    data.terminal_days = {14, 56};
    return data;
}

CdcModelData cdc_data(int patient_group, int age_group) {
    const int percent = kAgeTimeFactor[age_group - 1];
    CdcModelData data;
    // Kaposi's sarcoma, the commonest cancer of Group IV D, was seen mostly in men who
    // have sex with men.
    constexpr int kMenWhoHaveSexWithMen = 1;
    if (patient_group == kMenWhoHaveSexWithMen) {
        data.stage_iv_first_percent = {{40, 35, 25}};  // ARC, IV C1, IV D
    } else {
        data.stage_iv_first_percent = {{45, 45, 10}};
    }
    data.c1_cycle = scaled(infection_cycle(), percent);
    data.c1d_cycle = scaled(infection_and_cancer_cycle(), percent);
    // From II: stays, IIA, IV, III. From IIA: stays, III, IV. From III: stays, IV (twice).
    data.progression_percent = {{5, 30, 30, 35, 5, 35, 60, 5, 95, 5, 95}};
    // From ARC: stays, IV C1, IV D. From IV C1: its cycle, IV C1 plus D. From IV D: IV C1
    // plus D, death, Term D.
    data.stage_iv_percent = {{10, 60, 30, 80, 20, 30, 20, 50}};
    set_times(data, kCdcTimes, percent);
    data.terminal_days[1] = {14, 56};  // Term C1
    data.terminal_days[2] = {14, 42};  // Term C1 plus D
    data.terminal_days[3] = {21, 70};  // Term D
    return data;
}

/// Runs the estimation for every transition, once for each distinct M, T, P.
class TransitionFitter {
  public:
    template <typename Data>
    void fit(Data& data) {
        for (std::size_t k = 1; k <= data.durations.size(); ++k) {
            const TransitionDuration times = data.durations[k];
            const auto key =
                std::tuple(times.mean_months, times.time_months, times.percent_by_time);
            auto found = fitted_.find(key);
            if (found == fitted_.end()) {
                naturalhistory::TransitionSlots slots = naturalhistory::transition_slots(data, k);
                if (!naturalhistory::estimate_transition_parameters(slots)) {
                    throw std::logic_error(fmt::format(
                        "the demo's transition times M = {}, T = {}, P = {} cannot be estimated",
                        std::get<0>(key), std::get<1>(key), std::get<2>(key)));
                }
                found = fitted_.emplace(key, formats::transition_params(data, k)).first;
            }
            formats::set_transition_params(data, static_cast<int>(k), found->second);
        }
    }

  private:
    std::map<std::tuple<std::int16_t, std::int16_t, std::int16_t>, formats::DistributionParams>
        fitted_;
};

formats::ModelData model_data(ModelKind model, int patient_group, int age_group,
                              TransitionFitter& fitter) {
    switch (model) {
        case ModelKind::simple: {
            SimpleModelData data = simple_data(patient_group, age_group);
            fitter.fit(data);
            return data;
        }
        case ModelKind::who: {
            WhoModelData data = who_data(patient_group, age_group);
            fitter.fit(data);
            return data;
        }
        case ModelKind::cdc: {
            CdcModelData data = cdc_data(patient_group, age_group);
            fitter.fit(data);
            return data;
        }
        case ModelKind::none:
            break;
    }
    throw std::logic_error("the demo has no natural history without a model");
}

}  // namespace

formats::NaturalHistory demo_natural_history(ModelKind model) {
    formats::NaturalHistory history;
    TransitionFitter fitter;
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        history.patient_group_names[g] = kPatientGroupNames[g - 1];
        for (int a = 1; a <= formats::kAgeGroups; ++a) {
            history.age_group_names[a] = kAgeGroupNames[a - 1];
            formats::NaturalHistoryRecord& block = history.data[g][a];
            block.patient_group_name = kPatientGroupNames[g - 1];
            block.age_group_name = kAgeGroupNames[a - 1];
            block.model_data = model_data(model, g, a, fitter);
        }
    }
    return history;
}

}  // namespace batch
