#pragma once

#include "naturalhistory/screens/model_screen.h"

namespace naturalhistory {

/// "Proportions who follow each path": the five path percentages of the WHO model; the
/// screen comes back until the paths from HIV+ and from PGL each total 100.
void edit_who_paths(ModelScreenContext& c);

/// "Durations spent in each state": M, T and P of the six WHO transitions and the days
/// in the Term state.
void edit_who_durations(ModelScreenContext& c);

}  // namespace naturalhistory
