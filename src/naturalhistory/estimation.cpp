#include "naturalhistory/estimation.h"

#include <cmath>
#include <stdexcept>

#include "naturalhistory/gamma_function.h"
#include "naturalhistory/numerics.h"

namespace naturalhistory {

using formats::to_real6;

namespace {

constexpr Float8 kIntegrationTolerance = 0.0001;
constexpr std::int16_t kIntegrationPasses = 1000;
constexpr Float8 kClose = 0.01;
constexpr Float8 kRunaway = 100;
constexpr Float8 kWeibullAccept = 0.1;
constexpr Float8 kWeibullFlat = 1e-10;
// A fine Gamma walk meets its sign change within six steps; this bound only stops a walk
// that rounding sent past the bracket, which would otherwise never end.
constexpr int kFineStepLimit = 100;

/// Thrown inside a search for inputs it cannot work with; the fit is then unreliable.
struct Unusable {};

bool opposite_signs(Float8 a, Float8 b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

/// M, T and p = P / 100, held as six-byte reals between steps.
struct Inputs {
    Real6 mean;
    Real6 time;
    Real6 p;
};

Inputs convert(const TransitionDuration& times) {
    return {to_real6(times.mean_months), to_real6(times.time_months),
            to_real6(times.percent_by_time / 100.0L)};
}

/// f(r) = integral from 0 to r T / M of x^(r-1) e^-x dx  -  p Gamma(r).
Float8 gamma_equation(const Inputs& in, const GammaTable& table, Real6 r) {
    // Six-byte reals are held in doubles inside the integrand: every one of them is a
    // double, and the power is computed in double precision where that is exact.
    const auto exponent = static_cast<Float8>(to_real6(r - 1));
    const auto integrand = [exponent](Float8 x) -> Float8 {
        const Float8 power = power_of_real6(round_to_real6(x), exponent);
        return power == 0 ? 0 : times_exp_minus(power, x);  // 0 up to x = 1e-10
    };
    IntegrationLimits limits{0, static_cast<Float8>(r * in.time / in.mean), kIntegrationTolerance,
                             kIntegrationPasses};
    Float8 integral = integrate(limits, integrand).value;
    Float8 value =
        static_cast<Float8>(integral - in.p * gamma_function(table, static_cast<Float8>(r)));
    if (!std::isfinite(value)) {
        throw Unusable{};
    }
    return value;
}

/// g(beta) = ln(1 - p) + (T Gamma(1 + 1/beta) / M)^beta.
Float8 weibull_equation(const Inputs& in, const GammaTable& table, Real6 log_survival, Real6 beta) {
    Float8 gamma = gamma_function(table, static_cast<Float8>(1 + 1 / beta));
    Real6 base = to_real6(in.time * gamma / in.mean);
    return static_cast<Float8>(log_survival + power_function(base, beta));
}

GammaFit search_gamma(const Inputs& in) {
    const GammaTable table = make_gamma_table();
    Real6 r = to_real6(0.01L);
    Float8 f_prev = gamma_equation(in, table, r);
    Float8 f_new = 0;
    Float8 f_back = 0;
    bool found = false;
    do {  // coarse steps
        r = to_real6(r + 0.05L);
        f_new = gamma_equation(in, table, r);
        found = opposite_signs(f_new, f_prev);
        f_back = f_prev;
        f_prev = f_new;
    } while (!found && std::fabs(f_new) <= kRunaway && std::fabs(f_new) >= kClose);
    if (!found && std::fabs(f_new) >= kClose) {
        return {};  // ran away
    }

    // Fine steps from 0.01 below the coarse point before the last: the first step lands
    // on that point again, whose value is f_back.
    found = false;
    r = to_real6(r - 0.06L);
    f_prev = f_back;
    Float8 old = 0;
    int steps = 0;
    do {  // fine steps
        if (++steps > kFineStepLimit) {
            return {};
        }
        r = to_real6(r + 0.01L);
        f_new = gamma_equation(in, table, r);
        found = opposite_signs(f_new, f_prev);
        old = std::fabs(f_prev);
        f_prev = f_new;
    } while (!found && std::fabs(f_new) >= kClose);
    if (found && std::fabs(f_new) > old) {
        r = to_real6(r - 0.01L);  // the neighbour nearer zero wins; a tie keeps the later
    }
    return {true, r, to_real6(r / in.mean)};
}

WeibullFit search_weibull(const Inputs& in) {
    const GammaTable table = make_gamma_table();
    const Real6 log_survival = to_real6(std::log(1 - in.p));
    Real6 beta = to_real6(1.0L);
    Float8 g_prev = weibull_equation(in, table, log_survival, beta);
    Float8 g_new = 0;
    Float8 g_back = 0;
    Float8 old = 0;
    bool found = false;
    do {
        beta = to_real6(beta + 0.01L);
        g_new = weibull_equation(in, table, log_survival, beta);
        found = opposite_signs(g_new, g_prev);
        old = std::fabs(g_prev);
        g_back = g_prev;
        g_prev = g_new;
    } while (!found && std::fabs(g_new) <= kRunaway && std::fabs(g_new) >= kClose &&
             std::fabs(g_new - g_back) >= kWeibullFlat);
    if (!std::isfinite(g_new)) {
        return {};
    }
    if (found && std::fabs(g_new) > old) {
        beta = to_real6(beta - 0.01L);
    }
    if (!found && std::fabs(g_new) >= kWeibullAccept) {
        return {};
    }
    Real6 alpha = to_real6(in.mean / gamma_function(table, static_cast<Float8>(1 + 1 / beta)));
    return {true, alpha, beta};
}

}  // namespace

GammaFit fit_gamma(const TransitionDuration& times) {
    if (times.mean_months <= 0) {
        return {};  // the upper limit r T / M would divide by zero
    }
    try {
        return search_gamma(convert(times));
    } catch (const formats::Real6RangeError&) {
    } catch (const std::domain_error&) {
    } catch (const Unusable&) {
    }
    return {};
}

WeibullFit fit_weibull(const TransitionDuration& times) {
    // M = 0 divides by zero; P >= 100 leaves no logarithm of 1 - p.
    if (times.mean_months <= 0 || times.percent_by_time >= 100) {
        return {};
    }
    try {
        return search_weibull(convert(times));
    } catch (const formats::Real6RangeError&) {
    } catch (const std::domain_error&) {
    }
    return {};
}

bool estimate_transition_parameters(const TransitionSlots& slots, EstimationObserver* observer) {
    TransitionDuration& times = slots.times;
    auto positive = [&times] {
        return times.mean_months > 0 && times.time_months > 0 && times.percent_by_time > 0;
    };

    if (observer) {
        observer->search_started(formats::DistributionFamily::gamma);
    }
    const GammaFit gamma = fit_gamma(times);
    slots.gamma_r = gamma.r;
    slots.gamma_lamda = gamma.lamda;
    if (!gamma.reliable) {
        times = {};
    }
    if (observer) {
        observer->search_finished(formats::DistributionFamily::gamma, gamma.reliable, gamma.r,
                                  gamma.lamda);
    }
    if (!positive()) {
        return false;
    }

    if (observer) {
        observer->search_started(formats::DistributionFamily::weibull);
    }
    const WeibullFit weibull = fit_weibull(times);
    slots.weibull_alpha = weibull.alpha;
    slots.weibull_beta = weibull.beta;
    if (!weibull.reliable) {
        times = {};
    }
    if (observer) {
        observer->search_finished(formats::DistributionFamily::weibull, weibull.reliable,
                                  weibull.alpha, weibull.beta);
    }
    return gamma.reliable && weibull.reliable;
}

}  // namespace naturalhistory
