#pragma once

namespace naturalhistory {

/// e^x in extended precision, within a few units in the last place of a long double.
/// The estimation evaluates its integrand about a hundred thousand times; the C
/// library's expl is exact to the last bit but several times slower, and the searches'
/// results do not depend on that last bit. Returns +infinity above the long double range,
/// 0 below it, NaN for NaN.
long double extended_exp(long double x);

}  // namespace naturalhistory
