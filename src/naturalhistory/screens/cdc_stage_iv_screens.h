#pragma once

#include "naturalhistory/screens/model_screen.h"

namespace naturalhistory {

/// "From ARC to death : proportions": the eight paths inside Group IV.
void edit_cdc_stage_iv_paths(ModelScreenContext& c);

/// "From ARC to death : durations": M, T and P of CDC transitions 8..12 and the days in
/// the three terminal states.
void edit_cdc_stage_iv_durations(ModelScreenContext& c);

}  // namespace naturalhistory
