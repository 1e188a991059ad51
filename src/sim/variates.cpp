#include "sim/variates.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace sim {

namespace {

// The constants as the generator's methods were written with them.
constexpr long double kPi = 3.141592654L;
constexpr long double kE = 2.718281828L;

}  // namespace

void throw_too_many_draws(const char* variate, long double shape) {
    throw VariateError(fmt::format("no {} variate of shape {} in {} draws", variate,
                                   static_cast<double>(shape), kMaxVariateDraws));
}

namespace {

enum class Verdict : std::uint8_t { no, yes, unsure };

// The steps of a Cauchy-envelope draw worked out in double beside a bound on how far they
// can stray from the long double ones, so that most draws are refused, accepted and
// rounded to months without the long double sine, cosine and logarithms. A verdict is given only
// when the bound leaves no doubt; the bounds carry a factor of 16 or more to spare.
struct CauchyEstimate {
    double sy = 0.0;
    double sy_error = 0.0;  // bound on |sy - the long double sy|
    double x = 0.0;
    Verdict refused = Verdict::unsure;  // sy > 1000 or x < 0

    CauchyEstimate(long double angle, double s, double am) {
        // tan in double is within a unit in the last place of a double; rounding the angle
        // to double adds at most (pi / 2) (1 + |tan|) such units.
        const double t = std::tan(static_cast<double>(angle));
        sy = s * t;
        sy_error = 0x1p-46 * (1.0 + std::fabs(t)) * std::fabs(sy);
        x = sy + am;
        const double x_error = sy_error + 0x1p-50 * std::fabs(x);
        if (sy - sy_error > 1000.0 || x + x_error < 0.0) {
            refused = Verdict::yes;
        } else if (sy + sy_error <= 1000.0 && x - x_error >= 0.0) {
            refused = Verdict::no;
        }
    }

    // Whether u <= exp(ln(1 + sy^2 / width) + am ln(x / am) - sy).
    Verdict accepted(Real6 u, double width, double am) const {
        const double x_error = sy_error + 0x1p-50 * std::fabs(x);
        if (!(x > 4.0 * x_error)) {
            return Verdict::unsure;
        }
        const double relative_sy_error = sy == 0.0 ? 0.0 : sy_error / std::fabs(sy);
        const double a = std::log1p(sy * sy / width);
        const double a_error = 2.0 * relative_sy_error + 0x1p-48 * (1.0 + std::fabs(a));
        const double l = std::log(x / am);
        const double l_error = x_error / (x - x_error) + 0x1p-48 * (1.0 + std::fabs(l));
        const double b = am * l;
        const double t = a + b - sy;
        const double t_error = a_error + am * l_error + sy_error +
                               0x1p-48 * (std::fabs(a) + std::fabs(b) + std::fabs(sy) + 1.0);
        const double margin = 4.0 * t_error;
        if (!std::isfinite(t) || !(margin < 0x1p-10)) {
            return Verdict::unsure;
        }
        const double e = std::exp(t);
        const auto v = static_cast<double>(u);
        if (v < e * (1.0 - margin)) {
            return Verdict::yes;
        }
        if (v > e * (1.0 + margin)) {
            return Verdict::no;
        }
        return Verdict::unsure;
    }
};

// x < 0 exactly when tan(angle) < -am / s, that is angle < -atan(am / s). An angle clearly
// below it is refused at once; the double arctangent and the margin of 2^-40 leave no
// doubt which side it is.
long double surely_refused_angle(long double am, long double s) {
    return -static_cast<long double>(std::atan(static_cast<double>(am / s))) * (1.0L + 0x1p-40L);
}

// What the Cauchy envelope of a whole shape n needs, worked out once per shape: a
// simulation draws transition after transition of the same few shapes.
struct CauchyEnvelope {
    long double n = 0.0L;
    long double am = 0.0L;
    long double width = 0.0L;
    long double s = 0.0L;
    long double surely_refused = 0.0L;
};

const CauchyEnvelope& cauchy_envelope(long double n) {
    thread_local CauchyEnvelope last;
    if (last.n != n) {
        last.n = n;
        last.am = n - 1.0L;
        last.width = 2.0L * n - 1.0L;
        last.s = std::sqrt(last.width);
        last.surely_refused = surely_refused_angle(last.am, last.s);
    }
    return last;
}

// round_real6(4 x) from a double approximation of x within `error` of the extended x, or
// false when that leaves the rounding in doubt.
bool four_times_real6(double x, double error, Real6& result) {
    const double approximation = 4.0 * x;
    const double magnitude = std::fabs(approximation);
    if (!(magnitude >= 0x1p-100 && magnitude <= 0x1p100)) {
        return false;
    }
    // Units in the last place of the double: at least |approximation| 2^-53 each.
    const double units = 4.0 * error * 0x1p53 / magnitude + 2.0;
    if (!(units < 1024.0)) {
        return false;
    }
    const auto margin = static_cast<std::uint64_t>(units) + 1;
    const std::uint64_t dropped = std::bit_cast<std::uint64_t>(approximation) & 0x1fff;
    if (dropped - (0x1000 - margin) <= 2 * margin) {  // unsigned
        return false;
    }
    result = std::bit_cast<double>((std::bit_cast<std::uint64_t>(approximation) + 0x1000) &
                                   ~std::uint64_t{0x1fff});
    return true;
}

// round_real6(4 x gamma_integer(n)) with the same draws: each candidate refused, accepted
// and rounded in double where the bounds leave no doubt, in extended precision otherwise.
Real6 gamma_integer_months(long double n, RandomStreams& streams, int stream) {
    const CauchyEnvelope& envelope = cauchy_envelope(n);
    const long double am = envelope.am;
    const long double width = envelope.width;
    const long double s = envelope.s;
    for (int draws = 0;;) {
        count_variate_draw(draws, "gamma", n);
        const long double angle = kPi * (streams.uniform_01(stream) - 0.5L);
        if (angle < envelope.surely_refused) {
            continue;
        }
        const CauchyEstimate estimate(angle, static_cast<double>(s), static_cast<double>(am));
        if (estimate.refused == Verdict::yes) {
            continue;
        }
        const auto extended_x = [&] { return s * (std::sin(angle) / std::cos(angle)) + am; };
        if (estimate.refused == Verdict::unsure) {
            const long double sy = s * (std::sin(angle) / std::cos(angle));
            if (sy > 1000.0L || sy + am < 0.0L) {
                continue;
            }
        }
        const Real6 u2 = streams.uniform_01(stream);
        Verdict accepted =
            estimate.refused == Verdict::no
                ? estimate.accepted(u2, static_cast<double>(width), static_cast<double>(am))
                : Verdict::unsure;
        if (accepted == Verdict::unsure) {
            const long double y = s * (std::sin(angle) / std::cos(angle));
            const long double x = y + am;
            accepted = at_most_exp(u2, ln(1.0L + y * y / width) + am * ln(x / am) - y)
                           ? Verdict::yes
                           : Verdict::no;
        }
        if (accepted == Verdict::no) {
            continue;
        }
        Real6 months;
        if (estimate.refused == Verdict::no &&
            four_times_real6(estimate.x, estimate.sy_error + 0x1p-50 * std::fabs(estimate.x),
                             months)) {
            return months;
        }
        return round_real6(4.0L * extended_x());
    }
}

}  // namespace

Real6 gamma_months(Real6 shape, RandomStreams& streams, int stream) {
    const long double whole = std::trunc(shape);
    if (whole >= 2.0L && shape == whole) {
        return gamma_integer_months(whole, streams, stream);
    }
    return round_real6(4.0L * gamma_unit(shape, streams, stream));
}

long double gamma_integer(long double n, RandomStreams& streams, int stream) {
    const CauchyEnvelope& envelope = cauchy_envelope(n);
    const long double am = envelope.am;
    const long double width = envelope.width;
    const long double s = envelope.s;
    const long double surely_refused = envelope.surely_refused;
    for (int draws = 0;;) {
        count_variate_draw(draws, "gamma", n);
        long double angle = kPi * (streams.uniform_01(stream) - 0.5L);
        if (angle < surely_refused) {
            continue;
        }
        long double sy = s * (std::sin(angle) / std::cos(angle));
        long double x = sy + am;
        if (sy > 1000.0L || x < 0.0L) {
            continue;
        }
        Real6 u2 = streams.uniform_01(stream);
        if (at_most_exp(u2, ln(1.0L + sy * sy / width) + am * ln(x / am) - sy)) {
            return x;
        }
    }
}

long double gamma_fraction(long double a, RandomStreams& streams, int stream) {
    const long double b = (a + kE) / kE;
    for (int draws = 0;;) {
        count_variate_draw(draws, "gamma", a);
        long double p = b * streams.uniform_01(stream);
        if (p <= 1.0L) {
            long double x = std::exp(ln(p) / a);
            if (at_most_exp(streams.uniform_01(stream), -x)) {
                return x;
            }
        } else {
            long double x = -ln((b - p) / a);
            if (at_most_exp(streams.uniform_01(stream), (a - 1.0L) * ln(x))) {
                return x;
            }
        }
    }
}

long double gamma_unit(Real6 shape, RandomStreams& streams, int stream) {
    const long double whole = std::trunc(shape);
    const long double fraction = shape - whole;
    long double g1 = 0.0L;
    if (whole == 1.0L) {
        g1 = gamma_fraction(1.0L, streams, stream);
    } else if (whole >= 2.0L) {
        g1 = gamma_integer(whole, streams, stream);
    }
    long double g2 = fraction == 0.0L ? 0.0L : gamma_fraction(fraction, streams, stream);
    return g1 + g2;
}

void skip_gamma_unit(Real6 shape, RandomStreams& streams, int stream) {
    const long double whole = std::trunc(shape);
    const long double fraction = shape - whole;
    if (whole == 1.0L) {
        gamma_fraction(1.0L, streams, stream);
    } else if (whole >= 2.0L) {
        gamma_integer_months(whole, streams, stream);  // the same draws, most decided in double
    }
    if (fraction != 0.0L) {
        gamma_fraction(fraction, streams, stream);
    }
}

}  // namespace sim
