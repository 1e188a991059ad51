#include "sim/gamma_candidate.h"

#include <cmath>
#include <utility>

#include "sim/extended_math.h"
#include "sim/variates.h"

namespace sim {

namespace {

// Shapes up to this have the acceptance worked out as a product with n - 2 or fewer
// multiplications for (x / (n - 1))^(n - 1), instead of two logarithms.
constexpr int kMostPowerFactors = 64;

enum class Verdict : std::uint8_t { no, yes, unsure };

// The largest of the states 0 .. m - 1 whose number (uniform_of_state, which rises with
// the state; 0 for state 0) `fits`.
template <class Fits>
std::uint64_t last_state_where(Fits fits) {
    std::uint64_t fitting = 0;
    std::uint64_t beyond = RandomStreams::kModulus;  // as if its number were 1: never fits
    while (beyond - fitting > 1) {
        const std::uint64_t middle = fitting + (beyond - fitting) / 2;
        (fits(uniform_of_state(middle)) ? fitting : beyond) = middle;
    }
    return fitting;
}

std::uint64_t last_state_below(double value) {
    return value <= 0.0 ? 0 : last_state_where([value](double u) { return u < value; });
}

std::uint64_t last_state_at_most(double value) {
    return last_state_where([value](double u) { return u <= value; });
}

Verdict compare(double u, double value, double margin) {
    if (u < value * (1.0 - margin)) {
        return Verdict::yes;
    }
    if (u > value * (1.0 + margin)) {
        return Verdict::no;
    }
    return Verdict::unsure;
}

double whole_power(double base, int power) {
    double result = 1.0;
    for (;;) {
        if (power & 1) {
            result *= base;
        }
        power >>= 1;
        if (power == 0) {
            return result;
        }
        base *= base;
    }
}

// Whether u <= (1 + y^2 / width) (x / am)^am e^-y, given y and x within bounds of the long
// double ones. Each factor's relative error: the square 2 rel(y) and three roundings; the
// power am (rel(x) + a rounding of the quotient) and at most am roundings; e^-y the error
// of y and one unit. The long double exponent ln(1 + y^2 / width) + am ln(x / am) - y has
// terms of at most about 17 (|y| + 1) when x >= am / 16, each within a few units of a
// long double (2^-63), so its exponential is within 2^-50 (1 + |y|) of the exact product.
// The verdict's margin is four times the sum.
Verdict accepted_by_product(double u, double sy, double sy_error, double x, double x_error,
                            const CauchyEnvelope& envelope) {
    if (!(x >= envelope.am_double * 0.0625 && sy <= 600.0 && sy_error < 0x1p-20)) {
        return Verdict::unsure;
    }
    const double relative_sy = sy == 0.0 ? 0.0 : sy_error / std::fabs(sy);
    const double relative_x = x_error / x;
    const double am = envelope.am_double;
    if (!(am * relative_x < 0x1p-20)) {
        return Verdict::unsure;
    }
    const double a = 1.0 + sy * sy * envelope.inverse_width;
    const double p = whole_power(x * envelope.inverse_am, envelope.power);
    const double e = std::exp(-sy);
    const double product = a * p * e;
    const double error = (2.0 * relative_sy + 0x1p-50) + 1.01 * am * (relative_x + 0x1p-51) +
                         (1.01 * sy_error + 0x1p-52) + 0x1p-51 + 0x1p-50 * (1.0 + std::fabs(sy));
    const double margin = 4.0 * error;
    if (!(margin < 0x1p-10 && product >= 0x1p-1000 && product <= 0x1p1000)) {
        return Verdict::unsure;
    }
    return compare(u, product, margin);
}

// The same test as exp(ln(1 + y^2 / width) + am ln(x / am) - y) in double, for shapes
// beyond the product's reach.
Verdict accepted_by_logarithms(double u, double sy, double sy_error, double x, double x_error,
                               const CauchyEnvelope& envelope) {
    if (!(x > 4.0 * x_error)) {
        return Verdict::unsure;
    }
    const double am = envelope.am_double;
    const double relative_sy_error = sy == 0.0 ? 0.0 : sy_error / std::fabs(sy);
    const double a = std::log1p(sy * sy * envelope.inverse_width);
    const double a_error = 2.0 * relative_sy_error + 0x1p-48 * (1.0 + std::fabs(a));
    const double l = std::log(x * envelope.inverse_am);
    const double l_error = x_error / (x - x_error) + 0x1p-48 * (1.0 + std::fabs(l));
    const double b = am * l;
    const double t = a + b - sy;
    const double t_error = a_error + am * l_error + sy_error +
                           0x1p-48 * (std::fabs(a) + std::fabs(b) + std::fabs(sy) + 1.0);
    const double margin = 4.0 * t_error;
    if (!std::isfinite(t) || !(margin < 0x1p-10)) {
        return Verdict::unsure;
    }
    return compare(u, std::exp(t), margin);
}

}  // namespace

// x < 0 exactly when tan(angle) < -am / s, and y > 1000 when tan(angle) > 1000 / s. The
// angle rounded to double is within 2^-53 of its size of the long double one, and the
// double arctangents within a few units: an angle beyond either by 2^-40 of its size is
// refused beyond doubt.
CauchyEnvelope::CauchyEnvelope(long double whole_shape)
    : n(whole_shape),
      am(whole_shape - 1.0L),
      width(2.0L * whole_shape - 1.0L),
      s(std::sqrt(width)),
      am_double(static_cast<double>(am)),
      s_double(static_cast<double>(s)),
      inverse_width(1.0 / static_cast<double>(width)),
      inverse_am(1.0 / am_double),
      whole(whole_shape >= 2.0L && whole_shape == std::trunc(whole_shape)),
      power(am <= kMostPowerFactors ? static_cast<int>(am) : 0),
      surely_below(-std::atan(am_double / s_double) * (1.0 + 0x1p-40)),
      surely_above(std::atan(1000.0 / s_double) * (1.0 + 0x1p-40)) {}

namespace whole_shape_detail {

constinit thread_local WholeShapeMethod* last_method = nullptr;

WholeShapeMethod& kept_method(long double n) {
    constexpr std::size_t kKept = 32;
    thread_local std::array<std::unique_ptr<WholeShapeMethod>, kKept> kept;
    thread_local std::size_t next = 0;
    for (std::size_t i = 0; i < kKept; ++i) {
        if (kept[i] && kept[i]->envelope.n == n) {
            last_method = kept[i].get();
            return *kept[i];
        }
    }
    // The dropped method may be the last one: last_method moves to its successor first.
    std::unique_ptr<WholeShapeMethod>& slot = kept[next];
    next = (next + 1) % kKept;
    auto method = std::make_unique<WholeShapeMethod>(n);
    last_method = method.get();
    slot = std::move(method);
    return *slot;
}

}  // namespace whole_shape_detail

const CauchyEnvelope& cauchy_envelope(long double n) {
    return whole_shape_method(n).envelope;
}

// A part's candidates have angles pi (u - 1/2) for u in [i, i + 1] / kParts; in double
// within 2^-51 of their size of the long double ones, so their tangents lie in the double
// tangents at the ends widened by 2^-30 (1 + |tan|), far beyond that while |tan| < 2^20.
// The limit is (1 + t^2) h(t) with h(t) = (x / am)^am e^-y, which rises up to t = 0 and
// falls after it (its logarithm has slope -s^2 t / x): over the part it is at most the
// largest 1 + t^2 times h at the t nearest 0, and at least the smallest 1 + t^2 times the
// smaller h at the ends. Worked out in double within 2^-38, and the long double limit
// within 2^-50 of the exact one, the bounds keep 2^-30 to spare; a bound that underflows
// would be below 2^-40, beneath every second number the generator gives.
// A candidate's double angle rises with u1 and lies within 2^-51 of its size of the part's
// end angles worked out here: when the last one is below surely_below by more than 2^-40 of
// its size, or the first one above surely_above, the candidate's own first test refuses
// every candidate of the part.
SqueezePart AcceptanceSqueeze::work_out(int index) const {
    const CauchyEnvelope& envelope = *envelope_;
    SqueezePart part;
    part.kind = SqueezePart::Kind::edge;
    constexpr double kPiDouble = 3.141592654;
    const double first_angle = kPiDouble * (static_cast<double>(index) / kParts - 0.5);
    const double last_angle = kPiDouble * (static_cast<double>(index + 1) / kParts - 0.5);
    if (last_angle + 0x1p-40 * std::fabs(last_angle) < envelope.surely_below ||
        first_angle - 0x1p-40 * std::fabs(first_angle) > envelope.surely_above) {
        part.kind = SqueezePart::Kind::refused;
        return part;
    }
    if (!(envelope.n <= 1000.0L && first_angle > -1.5707 && last_angle < 1.5707)) {
        return part;
    }
    const auto widened = [](double t, double sign) {
        return t + sign * 0x1p-30 * (1.0 + std::fabs(t));
    };
    const double low = widened(std::tan(first_angle), -1.0);
    const double high = widened(std::tan(last_angle), 1.0);
    const double s = envelope.s_double;
    const double am = envelope.am_double;
    if (!(s * high < 999.0 && am + s * low > 0.1 * am)) {
        return part;
    }
    const auto h = [&](double t) {
        return std::exp(am * std::log((am + s * t) * envelope.inverse_am) - s * t);
    };
    const double nearest_zero = low > 0.0 ? low : (high < 0.0 ? high : 0.0);
    const double largest_square = std::fmax(low * low, high * high);
    part.upper = std::fmax((1.0 + largest_square) * h(nearest_zero) * (1.0 + 0x1p-30), 0x1p-40);
    part.lower = (1.0 + nearest_zero * nearest_zero) * std::fmin(h(low), h(high)) * (1.0 - 0x1p-30);
    part.below_state = static_cast<std::uint32_t>(last_state_below(part.lower) + 1);
    part.above_state = static_cast<std::uint32_t>(last_state_at_most(part.upper));
    part.kind = SqueezePart::Kind::interior;
    return part;
}

WholeShapeCandidate::WholeShapeCandidate(const CauchyEnvelope& envelope, double u1)
    : envelope_(envelope), u1_(u1) {
    const long double extended = whole_shape_angle(u1);
    const auto angle = static_cast<double>(extended);
    if (angle < envelope.surely_below || angle > envelope.surely_above) {
        refused_ = true;
        return;
    }
    estimate(extended, angle);
    if (sy_ - sy_error_ > 1000.0 || x_ + x_error_ < 0.0) {
        refused_ = true;
        return;
    }
    if (sy_ + sy_error_ <= 1000.0 && x_ - x_error_ >= 0.0) {
        estimate_ = true;
        return;
    }
    went_extended_ = true;
    const long double y = extended_y();
    refused_ = y > 1000.0L || y + envelope.am < 0.0L;
}

long double WholeShapeCandidate::extended_y() const {
    const long double angle = whole_shape_angle(u1_);
    return envelope_.s * (std::sin(angle) / std::cos(angle));
}

bool WholeShapeCandidate::accepted(double u2) {
    if (estimate_) {
        Verdict verdict = envelope_.power > 0
                              ? accepted_by_product(u2, sy_, sy_error_, x_, x_error_, envelope_)
                              : Verdict::unsure;
        if (verdict == Verdict::unsure) {
            verdict = accepted_by_logarithms(u2, sy_, sy_error_, x_, x_error_, envelope_);
        }
        if (verdict != Verdict::unsure) {
            return verdict == Verdict::yes;
        }
    }
    went_extended_ = true;
    const long double y = extended_y();
    const long double x = y + envelope_.am;
    return at_most_exp(
        u2, ln(1.0L + y * y / envelope_.width) + envelope_.am * ln(x / envelope_.am) - y);
}

Real6 WholeShapeCandidate::extended_months() {
    went_extended_ = true;
    return round_real6(4.0L * (extended_y() + envelope_.am));
}

double WholeShapeCandidate::value(double& error) {
    if (estimate_) {
        error = x_error_;
        return x_;
    }
    went_extended_ = true;
    const auto x = static_cast<double>(extended_x());
    error = 0x1p-53 * std::fabs(x);
    return x;
}

ExtendedWholeShapeCandidate::ExtendedWholeShapeCandidate(long double n, double u1) : n_(n) {
    const long double s = std::sqrt(2.0L * n - 1.0L);
    const long double angle = whole_shape_angle(u1);
    y_ = s * (std::sin(angle) / std::cos(angle));
    x_ = y_ + (n - 1.0L);
    refused_ = y_ > 1000.0L || x_ < 0.0L;
}

long double ExtendedWholeShapeCandidate::acceptance_limit() const {
    const long double am = n_ - 1.0L;
    return std::exp(std::log(1.0L + y_ * y_ / (2.0L * n_ - 1.0L)) + am * std::log(x_ / am) - y_);
}

Real6 ExtendedWholeShapeCandidate::months() const {
    return round_real6(4.0L * x_);
}

namespace {

// The draws of one gamma variate of whole shape n, and what `on_accept` makes of the
// accepted candidate. Without `kNeedsValue` (a time that no path takes needs only the
// draws) a candidate the squeeze accepts needs no tangent.
template <bool kNeedsValue, class OnAccept>
auto whole_shape_draws(WholeShapeMethod& method, RandomStreams& streams, int stream,
                       OnAccept on_accept) {
    using Result = decltype(on_accept(std::declval<WholeShapeCandidate&>()));
    const CauchyEnvelope& envelope = method.envelope;
    for (int draws = 0;;) {
        count_variate_draw(draws, "gamma", envelope.n);
        // The two numbers as generator states until the squeeze leaves a doubt.
        const std::uint64_t first = streams.next_state(stream);
        const SqueezePart& part = method.squeeze.part_of_state(first);
        if (part.kind == SqueezePart::Kind::interior) {
            // Not refused; turned down on the second number alone when above the bound.
            const std::uint64_t second = streams.next_state(stream);
            if (second > part.above_state) {
                continue;
            }
            const bool below = second < part.below_state;
            if (!kNeedsValue && below) {
                return Result{};
            }
            WholeShapeCandidate candidate(envelope, uniform_of_state(first), InInteriorPart{});
            if (below || candidate.accepted(uniform_of_state(second))) {
                return on_accept(candidate);
            }
            continue;
        }
        if (part.kind == SqueezePart::Kind::refused) {
            continue;
        }
        WholeShapeCandidate candidate(envelope, uniform_of_state(first));
        if (!candidate.refused() && candidate.accepted(streams.uniform_01_as_double(stream))) {
            return on_accept(candidate);
        }
    }
}

}  // namespace

Real6 whole_shape_gamma_months(WholeShapeMethod& method, RandomStreams& streams, int stream) {
    return whole_shape_draws<true>(
        method, streams, stream, [](WholeShapeCandidate& candidate) { return candidate.months(); });
}

Real6 whole_shape_gamma_months(long double n, RandomStreams& streams, int stream) {
    return whole_shape_gamma_months(whole_shape_method(n), streams, stream);
}

long double fraction_envelope(long double a) {
    constexpr long double kE = 2.718281828L;  // as the method was written with it
    return (a + kE) / kE;
}

// p <= 1: the double ln p is within 2^-53 (p rounded to double) and a unit of |ln p| of
// the long double one, and q = ln p / a adds two roundings, so q is within
// 2^-52.9 / a + 2^-51 |q|; exp(q) adds a unit, the long double steps are within 2^-62.
// p > 1: b - p is exact in long double (p lies in (1, b], b < 2), r = (b - p) / a in
// double within 2^-51.4 of its size of the long double one, and x = -ln r within 2^-51.4
// and a unit of x. The bounds below carry a factor of 4 to spare.
FractionCandidate::FractionCandidate(long double a, long double b, double u1)
    : a_(a), b_(b), p_(b * static_cast<long double>(u1)), small_(p_ <= 1.0L) {
    const auto a_double = static_cast<double>(a);
    if (small_) {
        const double q = std::log(static_cast<double>(p_)) / a_double;
        const double q_error = 0x1p-51 / a_double + 0x1p-49 * std::fabs(q);
        if (q_error < 0x1p-20 && q > -700.0) {
            x_ = std::exp(q);
            x_error_ = (1.01 * q_error + 0x1p-50) * x_;
            estimate_ = true;
        }
    } else {
        const double r = static_cast<double>(b - p_) / a_double;
        if (r > 0x1p-1000) {
            x_ = -std::log(r);
            x_error_ = 0x1p-49 * (1.0 + x_);
            estimate_ = true;
        }
    }
}

long double FractionCandidate::extended_value() const {
    return small_ ? std::exp(ln(p_) / a_) : -ln((b_ - p_) / a_);
}

// The exponent t, -x or (a - 1) ln x, with its error: for p > 1, x > 1, so ln x is within
// x_error / x and a unit of |ln x|, and a - 1 in double and the product add two roundings.
// exp(t) adds a unit; the margin is four times the sum.
bool FractionCandidate::accepted(double u2) {
    if (estimate_) {
        double t = -x_;
        double t_error = x_error_;
        if (!small_) {
            const double ln_x = std::log(x_);
            const auto a_minus_1 = static_cast<double>(a_ - 1.0L);
            t = a_minus_1 * ln_x;
            t_error = std::fabs(a_minus_1) * (1.01 * x_error_ / x_ + 0x1p-52 * std::fabs(ln_x)) +
                      0x1p-51 * std::fabs(t);
        }
        if (t_error < 0x1p-20 && t > -700.0) {
            const double e = std::exp(t);
            const double margin = 4.0 * (1.01 * t_error + 0x1p-51);
            if (u2 < e * (1.0 - margin)) {
                return true;
            }
            if (u2 > e * (1.0 + margin)) {
                return false;
            }
        }
    }
    went_extended_ = true;
    const long double x = extended_value();
    return small_ ? at_most_exp(u2, -x) : at_most_exp(u2, (a_ - 1.0L) * ln(x));
}

FractionCandidate draw_fraction(long double a, RandomStreams& streams, int stream) {
    const long double b = fraction_envelope(a);
    for (int draws = 0;;) {
        count_variate_draw(draws, "gamma", a);
        FractionCandidate candidate(a, b, streams.uniform_01_as_double(stream));
        if (candidate.accepted(streams.uniform_01_as_double(stream))) {
            return candidate;
        }
    }
}

namespace {

// The second part's draw and the months of the sum, given the first part.
template <class ExactFirst>
Real6 add_fraction(double g1, double error1, ExactFirst exact_first, long double fraction,
                   RandomStreams& streams, int stream) {
    if (fraction == 0.0L) {
        return months_of_sum(g1, error1, 0.0, 0.0, [&] { return exact_first() + 0.0L; });
    }
    FractionCandidate second = draw_fraction(fraction, streams, stream);
    double g2 = 0.0;
    double error2 = 0.0;
    if (second.estimated()) {
        g2 = second.value();
        error2 = second.error();
    } else {
        g2 = static_cast<double>(second.extended_value());
        error2 = 0x1p-53 * std::fabs(g2);
    }
    return months_of_sum(g1, error1, g2, error2,
                         [&] { return exact_first() + second.extended_value(); });
}

}  // namespace

Real6 gamma_months_by_parts(long double whole, long double fraction, RandomStreams& streams,
                            int stream) {
    if (whole >= 2.0L) {
        return whole_shape_draws<true>(
            whole_shape_method(whole), streams, stream, [&](WholeShapeCandidate& first) {
                if (fraction == 0.0L) {
                    return first.months();
                }
                double error1 = 0.0;
                const double g1 = first.value(error1);
                return add_fraction(
                    g1, error1, [&] { return first.extended_x(); }, fraction, streams, stream);
            });
    }
    if (whole == 1.0L) {
        FractionCandidate first = draw_fraction(1.0L, streams, stream);
        const double g1 =
            first.estimated() ? first.value() : static_cast<double>(first.extended_value());
        const double error1 = first.estimated() ? first.error() : 0x1p-53 * std::fabs(g1);
        return add_fraction(
            g1, error1, [&] { return first.extended_value(); }, fraction, streams, stream);
    }
    return add_fraction(
        0.0, 0.0, [] { return 0.0L; }, fraction, streams, stream);
}

void skip_whole_shape_gamma(WholeShapeMethod& method, RandomStreams& streams, int stream) {
    whole_shape_draws<false>(method, streams, stream, [](WholeShapeCandidate&) { return 0; });
}

void skip_whole_shape_gamma(long double n, RandomStreams& streams, int stream) {
    skip_whole_shape_gamma(whole_shape_method(n), streams, stream);
}

}  // namespace sim
