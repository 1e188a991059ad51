#pragma once

#include "formats/model_kind.h"
#include "formats/natural_history.h"

namespace batch {

/// A natural history of untreated HIV infection for the demo workspace, for one model:
/// about ten years on average from HIV+ to AIDS, a year or two from AIDS to death, faster
/// in older patients, with acute/remission cycles that end in death. Every transition's
/// Gamma and Weibull parameters come from the system's own estimation; throws
/// std::logic_error if a search fails, since the demo would then be unusable.
formats::NaturalHistory demo_natural_history(formats::ModelKind model);

}  // namespace batch
