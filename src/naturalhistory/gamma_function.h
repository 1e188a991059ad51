#pragma once

#include <array>

#include "formats/bytes.h"
#include "formats/real6.h"

namespace naturalhistory {

using formats::Float8;
using formats::Real6;

/// Entry k (0..100) is Gamma(1 + k/100) truncated, not rounded, to five decimals. Only
/// the estimation uses it, and its figures depend on these exact constants.
using GammaTable = std::array<Real6, 101>;

GammaTable make_gamma_table();

/// The entry for u in [0, 100]: the whole part of u, or the next entry when the fraction
/// is above 0.9. There is no interpolation.
int gamma_table_index(long double u);

/// Gamma(x) for x > 0 from the table: Gamma(x) = Gamma(x + 1) / x below 1, the table
/// itself on [1, 2], and the table times (x - 1)(x - 2)... above 2. Throws
/// std::domain_error for x <= 0 or a value that is not finite.
Float8 gamma_function(const GammaTable& table, Float8 x);

}  // namespace naturalhistory
