#pragma once

#include <optional>
#include <string>

#include "formats/model_kind.h"
#include "formats/one_based.h"
#include "formats/real6.h"

namespace patients {

using formats::OneBased;
using formats::Real6;

/// How new patients arrive during a run; the numbers are those the run driver and the
/// link file use.
enum class ArrivalRule : int { none = 0, constant = 1, poisson = 2, time_dependent_poisson = 3 };

inline constexpr int kMaxIntervalWeeks = 999;
inline constexpr int kRateYears = 40;
inline constexpr int kMaxArrivalStates = 7;
inline constexpr Real6 kMinYearlyRate = 0.01L;
inline constexpr Real6 kMaxYearlyRate = 99.99L;

/// The new-patient rule of a simulation and its parameters, as the arrival set-up leaves
/// them. Only the fields of the chosen rule matter; the rates beyond the run length keep
/// the screen's starting value 0.01.
struct ArrivalSetUp {
    ArrivalRule arrival_rule = ArrivalRule::none;
    int constant_interval_weeks = 0;
    int mean_interval_weeks = 0;
    OneBased<Real6, kRateYears> yearly_arrival_rate =
        OneBased<Real6, kRateYears>::filled(formats::to_real6(kMinYearlyRate));
    OneBased<int, formats::kCategories> category_percent{};
    OneBased<int, kMaxArrivalStates> state_percent{};  // states 1..max_arrival_state used
};

/// Why the set-up cannot generate patients for this model and run length, or nothing when
/// it can: an interval or a rate out of its range, or percentages that do not add up to
/// 100. With no rule nothing is checked.
std::optional<std::string> arrival_problem(const ArrivalSetUp& set_up, formats::ModelKind model,
                                           int run_length_years);

}  // namespace patients
