#pragma once

#include <cstddef>

#include "formats/distribution_family.h"
#include "formats/natural_history.h"
#include "formats/real6.h"

namespace naturalhistory {

using formats::Real6;
using formats::TransitionDuration;

/// Gamma shape r and rate lamda (per month) with mean M and P percent below T, found by
/// stepping r upward from 0.01. Not reliable when the search ran away; r and lamda are
/// then 0.
struct GammaFit {
    bool reliable = false;
    Real6 r = 0;
    Real6 lamda = 0;
};

/// Weibull shape beta (stepped upward from 1.0) and scale alpha (months) with mean M and
/// P percent below T. Not reliable when the search ends without a sign change and at
/// least 0.1 from zero; both are then 0.
struct WeibullFit {
    bool reliable = false;
    Real6 alpha = 0;
    Real6 beta = 0;
};

/// The searches themselves, without side effects. Inputs that would divide by zero,
/// take the logarithm of 0 (P = 100 for the Weibull search) or overflow a six-byte real
/// give an unreliable fit instead of ending the program.
GammaFit fit_gamma(const TransitionDuration& times);
WeibullFit fit_weibull(const TransitionDuration& times);

/// Told when each search starts and what it found; the screens show the calculation
/// window through it. Both methods run around every search that takes place.
class EstimationObserver {
  public:
    virtual ~EstimationObserver() = default;
    virtual void search_started(formats::DistributionFamily family) = 0;
    /// `first`, `second` are r and lamda, or alpha and beta (0 when not reliable).
    virtual void search_finished(formats::DistributionFamily family, bool reliable, Real6 first,
                                 Real6 second) = 0;
};

/// Where one transition's inputs and results are kept in the record being edited.
struct TransitionSlots {
    TransitionDuration& times;
    Real6& gamma_r;
    Real6& gamma_lamda;
    Real6& weibull_alpha;
    Real6& weibull_beta;
};

/// Transition k (1-based) of a model's data: its `durations` entry and entries 2k - 1 and
/// 2k of its `gamma_params` and `weibull_params`.
template <typename ModelData>
TransitionSlots transition_slots(ModelData& data, std::size_t k) {
    return {data.durations[k], data.gamma_params[2 * k - 1], data.gamma_params[2 * k],
            data.weibull_params[2 * k - 1], data.weibull_params[2 * k]};
}

/// Runs the Gamma search, then, while M, T and P are all still above 0, the Weibull
/// search. A failed search stores 0 into its two results and into M, T and P, so that
/// the durations screen cannot be left until new values are typed; a failed Gamma search
/// leaves alpha and beta as they were, a failed Weibull search keeps the new r and lamda.
/// Returns true when every search that ran was reliable.
bool estimate_transition_parameters(const TransitionSlots& slots,
                                    EstimationObserver* observer = nullptr);

}  // namespace naturalhistory
