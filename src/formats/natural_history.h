#pragma once

// The natural history of one disease model: for each of the 12 patient categories the
// paths out of every state, the transition times, the acute/remission cycles and the
// terminal phases. The byte layout of a block is documented in natural_history_file.h.

#include <cstdint>
#include <string>
#include <variant>

#include "formats/model_kind.h"
#include "formats/one_based.h"
#include "formats/real6.h"

namespace formats {

/// How long a transition takes, as entered: mean M, time T and the percentage P of the
/// patients who have made the transition by T.
struct TransitionDuration {
    std::int16_t mean_months = 0;      // M, 0..999
    std::int16_t time_months = 0;      // T, 0..999
    std::int16_t percent_by_time = 0;  // P, 0..100

    /// All three values non-zero: the only kind the editor stores and estimates from.
    bool is_complete() const {
        return mean_months != 0 && time_months != 0 && percent_by_time != 0;
    }
    bool operator==(const TransitionDuration&) const = default;
};

/// The Gamma and Weibull parameters of one transition. On disk they are split over the
/// model's `gamma_params` and `weibull_params` arrays; `transition_params` gathers them.
struct DistributionParams {
    Real6 gamma_r = 0;        // shape
    Real6 gamma_lamda = 0;    // rate per month
    Real6 weibull_alpha = 0;  // scale in months
    Real6 weibull_beta = 0;   // shape
    bool operator==(const DistributionParams&) const = default;
};

/// A stage in which patients alternate between acute episodes and remission.
struct AcuteRemissionCycle {
    std::int16_t mean_remission_weeks = 0;  // 1..999
    std::int16_t acute_days = 0;            // 1..99, length of every episode
    std::int16_t terminal_percent = 0;      // of those who die, the share that passes Term
    std::int16_t max_episodes = 0;          // 1..18
    OneBased<std::int16_t, 18> episode_death_percent;  // only 1..max_episodes are in use
    bool operator==(const AcuteRemissionCycle&) const = default;
};

/// The time in a terminal state, drawn uniformly between the two; a minimum above the
/// maximum is stored as entered.
struct TerminalDays {
    std::int16_t terminal_min_days = 0;
    std::int16_t terminal_max_days = 0;
    bool operator==(const TerminalDays&) const = default;
};

/// Model 1. Transitions: 1 HIV+ to AIDS, 2 AIDS to Death.
struct SimpleModelData {
    OneBased<Real6, 4> gamma_params;    // transition k: r at 2k-1, lamda at 2k
    OneBased<Real6, 4> weibull_params;  // transition k: alpha at 2k-1, beta at 2k
    OneBased<TransitionDuration, 2> durations;
    bool operator==(const SimpleModelData&) const = default;
};

/// Model 2. Transitions: 1 HIV+ to PGL, 2 HIV+ to ARC, 3 HIV+ to AIDS, 4 PGL to AIDS,
/// 5 PGL to ARC, 6 ARC to AIDS.
struct WhoModelData {
    /// 1..3 HIV+ to PGL, ARC, AIDS (total 100); 4..5 PGL to AIDS, ARC (total 100).
    OneBased<std::int16_t, 5> path_percent;
    OneBased<Real6, 12> gamma_params;
    OneBased<Real6, 12> weibull_params;
    OneBased<TransitionDuration, 6> durations;
    AcuteRemissionCycle aids_cycle;
    TerminalDays terminal_days;  // the Term state
    bool operator==(const WhoModelData&) const = default;
};

/// Model 3. Transitions: 1 II to IIA, 2 II to IV, 3 II to III, 4 IIA to III, 5 IIA to IV,
/// 6 III (from II) to IV, 7 III (from IIA) to IV, 8 ARC to IV C1, 9 ARC to IV D,
/// 10 IV D to IV C1 plus D, 11 IV D to death, 12 IV D to Term D.
struct CdcModelData {
    /// Where a patient entering Group IV is first diagnosed: 1 ARC, 2 IV C1, 3 IV D.
    OneBased<std::int16_t, 3> stage_iv_first_percent;
    AcuteRemissionCycle c1_cycle;   // IV C1
    AcuteRemissionCycle c1d_cycle;  // IV C1 plus D
    /// From II: 1 stays, 2 to IIA, 3 to IV, 4 to III. From IIA: 5 stays, 6 to III, 7 to IV.
    /// From III entered from II: 8 stays, 9 to IV. From III entered from IIA: 10 stays, 11 to IV.
    OneBased<std::int16_t, 11> progression_percent;
    /// From ARC: 1 stays, 2 to IV C1, 3 to IV D. From IV C1: 4 stays in its cycle, 5 to
    /// IV C1 plus D. From IV D: 6 to IV C1 plus D, 7 dies directly, 8 to Term D.
    OneBased<std::int16_t, 8> stage_iv_percent;
    OneBased<Real6, 24> gamma_params;
    OneBased<Real6, 24> weibull_params;
    OneBased<TransitionDuration, 12> durations;
    /// 1 Term C1, 2 Term C1 plus D, 3 Term D.
    OneBased<TerminalDays, 3> terminal_days;
    bool operator==(const CdcModelData&) const = default;
};

/// The model data of a block; the file does not say which model it holds, the reader
/// chooses the variant by the selected model.
using ModelData = std::variant<SimpleModelData, WhoModelData, CdcModelData>;

/// One block: the data of one patient category.
struct NaturalHistoryRecord {
    std::string patient_group_name;  // up to 30 characters
    std::string age_group_name;      // up to 20 characters
    ModelData model_data;

    SimpleModelData& simple() { return std::get<SimpleModelData>(model_data); }
    WhoModelData& who() { return std::get<WhoModelData>(model_data); }
    CdcModelData& cdc() { return std::get<CdcModelData>(model_data); }
    const SimpleModelData& simple() const { return std::get<SimpleModelData>(model_data); }
    const WhoModelData& who() const { return std::get<WhoModelData>(model_data); }
    const CdcModelData& cdc() const { return std::get<CdcModelData>(model_data); }

    bool operator==(const NaturalHistoryRecord&) const = default;
};

/// data[patient group 1..4][age group 1..3].
using NaturalHistoryData = OneBased<OneBased<NaturalHistoryRecord, 3>, 4>;

using PatientGroupNames = OneBased<std::string, 4>;  // up to 30 characters each
using AgeGroupNames = OneBased<std::string, 3>;      // up to 20 characters each

/// A natural history file as the program holds it: the blocks and the group names that
/// label them.
struct NaturalHistory {
    NaturalHistoryData data;
    PatientGroupNames patient_group_names;
    AgeGroupNames age_group_names;
    bool operator==(const NaturalHistory&) const = default;
};

/// Model data of `model` with every field 0 (ModelKind::none gives Simple data).
ModelData empty_model_data(ModelKind model);

/// The number of transitions of a model: 2, 6 or 12.
constexpr int transition_count(ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return 2;
        case ModelKind::who:
            return 6;
        case ModelKind::cdc:
            return 12;
        case ModelKind::none:
            break;
    }
    return 0;
}

/// The four parameters of transition k (1-based) of a model's data.
template <typename Data>
DistributionParams transition_params(const Data& data, int k) {
    return {data.gamma_params[2 * k - 1], data.gamma_params[2 * k], data.weibull_params[2 * k - 1],
            data.weibull_params[2 * k]};
}

template <typename Data>
void set_transition_params(Data& data, int k, const DistributionParams& params) {
    data.gamma_params[2 * k - 1] = params.gamma_r;
    data.gamma_params[2 * k] = params.gamma_lamda;
    data.weibull_params[2 * k - 1] = params.weibull_alpha;
    data.weibull_params[2 * k] = params.weibull_beta;
}

}  // namespace formats
