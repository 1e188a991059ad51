#pragma once

#include "formats/natural_history.h"
#include "naturalhistory/screens/model_screen.h"

namespace naturalhistory {

/// The three stages whose patients alternate between acute episodes and remission.
enum class CycleInstance { who_aids, cdc_c1, cdc_c1_plus_d };

/// The cycle of the instance in the current category's block.
formats::AcuteRemissionCycle& instance_cycle(ModelScreenContext& c, CycleInstance instance);

/// The acute/remission screen: the four values of the cycle, the episode grid and, on F8
/// from the first field, the death percentage of each episode. Shown again until the
/// last episode in use is 100 and no earlier one is.
void edit_acute_remission(ModelScreenContext& c, CycleInstance instance);

/// The F8 form over the episode grid, until its check passes.
void edit_episode_percentages(ModelScreenContext& c, formats::AcuteRemissionCycle& cycle);

}  // namespace naturalhistory
