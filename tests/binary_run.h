#pragma once

// Runs the real aidssim binary with arguments in a folder, for the batch commands' tests.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace testsupport {

struct BinaryResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

/// The program run in `folder` with `arguments`, no input, its output kept apart.
inline BinaryResult run_binary(const std::filesystem::path& folder,
                               const std::vector<std::string>& arguments) {
    const std::filesystem::path out = folder / ".out";
    const std::filesystem::path err = folder / ".err";
    std::string command =
        "cd " + shell_quoted(folder.string()) + " && " + shell_quoted(AIDSSIM_BINARY);
    for (const std::string& argument : arguments) {
        command += " " + shell_quoted(argument);
    }
    command +=
        " >" + shell_quoted(out.string()) + " 2>" + shell_quoted(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    auto text_of = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    BinaryResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, text_of(out), text_of(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

}  // namespace testsupport
