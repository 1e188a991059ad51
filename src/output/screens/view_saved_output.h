#pragma once

#include "output/screens/output_context.h"

namespace output {

enum class ViewerKind { text, graphs };

/// "View Output" of the main menu: picks a saved output of the selected model (a cost
/// output when output_is_costing), loads its link file and opens the viewer on it.
void view_saved_output(OutputContext& context, ViewerKind kind);

}  // namespace output
