#pragma once

#include "naturalhistory/screens/model_screen.h"

namespace naturalhistory {

/// "From State II to State IV : proportions": the eleven paths out of II, IIA and III.
void edit_cdc_progression_paths(ModelScreenContext& c);

/// "From State II to State IV : durations": M, T and P of CDC transitions 1..7.
void edit_cdc_progression_durations(ModelScreenContext& c);

}  // namespace naturalhistory
