#include "batch/commands.h"

namespace batch {

void add_demo_command(CLI::App& /*app*/, int& /*exit_code*/) {}

}  // namespace batch
