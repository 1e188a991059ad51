#pragma once

#include "naturalhistory/screens/model_screen.h"

namespace naturalhistory {

/// "First diagnosis in State IV : which subclass first": ARC, IV C1 and IV D, which must
/// total 100.
void edit_cdc_first_diagnosis(ModelScreenContext& c);

}  // namespace naturalhistory
