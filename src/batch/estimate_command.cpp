#include "batch/commands.h"

namespace batch {

void add_estimate_command(CLI::App& /*app*/, int& /*exit_code*/) {}

}  // namespace batch
