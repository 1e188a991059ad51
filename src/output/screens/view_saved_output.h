#pragma once

#include "output/output_form.h"
#include "output/screens/output_context.h"

namespace output {

/// "View Output" of the main menu: picks a saved output of the selected model (a cost
/// output when output_is_costing), loads its link file and opens the viewer on it.
void view_saved_output(OutputContext& context, OutputForm form);

}  // namespace output
