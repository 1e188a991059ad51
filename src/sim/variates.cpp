#include "sim/variates.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "sim/gamma_candidate.h"

namespace sim {

namespace {

// The constants as the generator's methods were written with them.
constexpr long double kPi = 3.141592654L;
constexpr long double kE = 2.718281828L;

// std::trunc of a shape, without the switch of the x87 rounding mode that the long double
// one makes on every call: a six-byte shape is exact in double, and below 2^52 the
// conversion to a whole number drops its fraction. Anything else (a NaN, an infinity, a
// huge or a long double shape) takes the long double one.
long double whole_part(Real6 shape) {
    const auto value = static_cast<double>(shape);
    if (value == shape && std::fabs(value) < 0x1p52) {
        return static_cast<double>(static_cast<std::int64_t>(value));
    }
    return std::trunc(shape);
}

// Shapes and fractions from this on have their draws decided in double where the error
// bounds allow (below it every candidate would need the long double steps).
constexpr long double kSmallestFraction = 0x1p-20L;

}  // namespace

void throw_too_many_draws(const char* variate, long double shape) {
    throw VariateError(fmt::format("no {} variate of shape {} in {} draws", variate,
                                   static_cast<double>(shape), kMaxVariateDraws));
}

Real6 variates_detail::gamma_months_of_shape(Real6 shape, RandomStreams& streams, int stream) {
    const long double whole = whole_part(shape);
    if (whole >= 2.0L && shape == whole) {
        return whole_shape_gamma_months(whole, streams, stream);
    }
    if (whole >= 2.0L || (shape >= kSmallestFraction && shape < 2.0L)) {
        return gamma_months_by_parts(whole, shape - whole, streams, stream);
    }
    return round_real6(4.0L * gamma_unit(shape, streams, stream));
}

long double gamma_integer(long double n, RandomStreams& streams, int stream) {
    const CauchyEnvelope& envelope = cauchy_envelope(n);
    const long double am = envelope.am;
    const long double width = envelope.width;
    const long double s = envelope.s;
    const long double surely_refused = envelope.surely_below;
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
    const long double whole = whole_part(shape);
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

void variates_detail::skip_gamma_unit_of_shape(Real6 shape, RandomStreams& streams, int stream) {
    const long double whole = whole_part(shape);
    const long double fraction = shape - whole;
    if (whole == 1.0L) {
        draw_fraction(1.0L, streams, stream);
    } else if (whole >= 2.0L) {
        skip_whole_shape_gamma(whole, streams, stream);
    }
    if (fraction >= kSmallestFraction && fraction < 1.0L) {
        draw_fraction(fraction, streams, stream);
    } else if (fraction != 0.0L) {
        gamma_fraction(fraction, streams, stream);
    }
}

}  // namespace sim
