#pragma once

namespace naturalhistory {

/// e^x in extended precision, within 4 units of 2^-63 (relative) of the C library's expl.
/// The estimation evaluates its integrand about a hundred thousand times, and expl is
/// several times slower; times_exp_minus uses this one where those last units cannot
/// change its result. Returns +infinity above the long double range, 0 below it, NaN for
/// NaN.
long double extended_exp(long double x);

}  // namespace naturalhistory
