#include "sim/variates.h"

#include <cmath>

namespace sim {

namespace {

// The constants as the generator's methods were written with them.
constexpr long double kPi = 3.141592654L;
constexpr long double kE = 2.718281828L;

}  // namespace

long double gamma_integer(long double n, RandomStreams& streams, int stream) {
    const long double am = n - 1.0L;
    const long double width = 2.0L * n - 1.0L;
    const long double s = std::sqrt(width);
    // x < 0 exactly when tan(angle) < -am / s, that is angle < -atan(am / s). An angle
    // clearly below it is refused without its sine and cosine (the dearest part of a
    // draw); the double arctangent and the margin of 2^-40 leave no doubt which side it is.
    const long double surely_refused =
        -static_cast<long double>(std::atan(static_cast<double>(am / s))) * (1.0L + 0x1p-40L);
    for (;;) {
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
    for (;;) {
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

}  // namespace sim
