#pragma once

#include <cstdint>

namespace formats {

/// The family of a simulation's transition times, and of a parameter search: the
/// summary of a saved output stores it as 0 Weibull, 1 Gamma.
enum class DistributionFamily : std::uint8_t { weibull = 0, gamma = 1 };

}  // namespace formats
