#pragma once

// Runs the real aidssim binary with arguments in a folder, for the batch commands' tests.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

/// The exit code of a finished run (-1 when a signal ended it) and what it wrote to the
/// files of its standard output and error, which go.
inline BinaryResult finished_run(int status, const std::filesystem::path& out,
                                 const std::filesystem::path& err) {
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
    return finished_run(status, out, err);
}

/// As run_binary, with every file the program writes held to `max_file_bytes`
/// (RLIMIT_FSIZE): a write beyond it fails (EFBIG) as a write to a full disk does, with
/// the signal it would raise ignored. Proves the handling of a full disk on any machine.
inline BinaryResult run_binary_with_file_limit(const std::filesystem::path& folder,
                                               const std::vector<std::string>& arguments,
                                               rlim_t max_file_bytes) {
    const std::string out = (folder / ".out").string();
    const std::string err = (folder / ".err").string();
    std::vector<std::string> words{AIDSSIM_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const std::string where = folder.string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int in_fd = ::open("/dev/null", O_RDONLY);
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in_fd < 0 || out_fd < 0 || err_fd < 0 || ::chdir(where.c_str()) != 0) {
            ::_exit(126);
        }
        ::dup2(in_fd, 0);
        ::dup2(out_fd, 1);
        ::dup2(err_fd, 2);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{max_file_bytes, max_file_bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return {};
    }
    return finished_run(status, out, err);
}

}  // namespace testsupport
