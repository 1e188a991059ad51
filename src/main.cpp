#include <cstdio>

#include "batch/command_line.h"

namespace {

int interactive() {
    std::puts("The interactive program is not built yet.");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return batch::run_command_line(argc, argv, interactive);
}
