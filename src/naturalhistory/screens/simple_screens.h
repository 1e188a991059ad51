#pragma once

#include "naturalhistory/screens/model_screen.h"

namespace naturalhistory {

/// "Durations spent in each state" of the Simple model: M, T and P of HIV+ to AIDS and of
/// AIDS to Death on the arrows of the three-state diagram.
void edit_simple_durations(ModelScreenContext& c);

}  // namespace naturalhistory
