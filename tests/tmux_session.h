#pragma once

// Runs the real program in a detached tmux session, for the few tests that prove the
// terminal backend: keys are sent as tmux key names or raw bytes, the screen is read back
// with capture-pane. Every session has its own tmux socket, so parallel tests do not meet.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// The output of a shell command.
inline std::string command_output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return out;
}

inline bool tmux_available() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

/// Quotes a word for sh.
inline std::string shell_quoted(const std::string& word) {
    std::string out = "'";
    for (char ch : word) {
        out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return out + "'";
}

/// `length` character cells of a UTF-8 row from the 1-based column `col` (every character
/// the program draws is one cell wide).
inline std::string cells(const std::string& row, int col, int length) {
    std::string out;
    int at = 1;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t n = 1;
        auto lead = static_cast<unsigned char>(row[i]);
        if (lead >= 0xF0) {
            n = 4;
        } else if (lead >= 0xE0) {
            n = 3;
        } else if (lead >= 0xC0) {
            n = 2;
        }
        if (at >= col && at < col + length) {
            out += row.substr(i, n);
        }
        i += n;
        ++at;
    }
    return out;
}

/// Foreground and background of a cell as terminal colour numbers (-1: the default).
struct CellColours {
    int fg = -1;
    int bg = -1;
    bool operator==(const CellColours&) const = default;
};

/// The colours of every cell of captured rows with escape sequences (capture-pane -e).
inline std::vector<std::vector<CellColours>> parse_colours(const std::string& captured) {
    std::vector<std::vector<CellColours>> rows(1);
    CellColours now;
    for (std::size_t i = 0; i < captured.size();) {
        char ch = captured[i];
        if (ch == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        if (ch == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            std::size_t end = captured.find_first_of("mABCDHJK", i + 2);
            if (end == std::string::npos) {
                break;
            }
            if (captured[end] == 'm') {
                std::vector<int> n;
                std::stringstream params(captured.substr(i + 2, end - i - 2));
                std::string part;
                while (std::getline(params, part, ';')) {
                    n.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
                }
                if (n.empty()) {
                    n.push_back(0);
                }
                for (std::size_t k = 0; k < n.size(); ++k) {
                    int p = n[k];
                    if (p == 0) {
                        now = {};
                    } else if (p >= 30 && p <= 37) {
                        now.fg = p - 30;
                    } else if (p >= 90 && p <= 97) {
                        now.fg = p - 90 + 8;
                    } else if (p >= 40 && p <= 47) {
                        now.bg = p - 40;
                    } else if (p >= 100 && p <= 107) {
                        now.bg = p - 100 + 8;
                    } else if (p == 39) {
                        now.fg = -1;
                    } else if (p == 49) {
                        now.bg = -1;
                    } else if ((p == 38 || p == 48) && k + 2 < n.size() && n[k + 1] == 5) {
                        (p == 38 ? now.fg : now.bg) = n[k + 2];
                        k += 2;
                    }
                }
            }
            i = end + 1;
            continue;
        }
        auto lead = static_cast<unsigned char>(ch);
        std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        rows.back().push_back(now);
        i += n;
    }
    return rows;
}

class TmuxSession {
  public:
    struct Options {
        std::string term = "tmux-256color";
        int cols = 80;
        int rows = 25;
        std::string locale = "C.UTF-8";
        /// More settings for the program, as NAME=value words for env.
        std::vector<std::string> environment{};
    };

    /// Starts `binary` in `folder` (which must exist), by default with a UTF-8 locale. The pane
    /// stays after the program ends, and the exit code and the terminal modes before and after are
    /// written beside it.
    TmuxSession(const std::filesystem::path& binary, const std::filesystem::path& folder,
                const Options& options)
        : folder_(folder) {
        static std::atomic<int> counter{0};
        socket_ = "aidssim-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // The script outlives a Ctrl-C meant for the program, to note how it ended.
        std::ofstream(folder / "run.sh") << "trap : INT TERM\n"
                                         << "stty -g > stty.before\n"
                                         << shell_quoted(binary.string()) << "\n"
                                         << "echo $? > rc.tmp && mv rc.tmp rc\n"
                                         << "stty -g > stty.tmp && mv stty.tmp stty.after\n"
                                         << "exec sleep 600\n";
        std::string program = "env LANG=" + options.locale + " LC_ALL=" + options.locale +
                              " TERM=" + options.term;
        for (const std::string& setting : options.environment) {
            program += " " + shell_quoted(setting);
        }
        program += " sh run.sh";
        tmux("new-session -d -x " + std::to_string(options.cols) + " -y " +
             std::to_string(options.rows) + " -c " + shell_quoted(folder.string()) + " " +
             shell_quoted(program));
    }

    ~TmuxSession() {
        std::string socket_path = tmux("display-message -p '#{socket_path}'");
        tmux("kill-server");
        while (!socket_path.empty() && socket_path.back() == '\n') {
            socket_path.pop_back();
        }
        if (!socket_path.empty() && socket_path.find(socket_) != std::string::npos) {
            std::error_code ignored;
            std::filesystem::remove(socket_path, ignored);
        }
    }
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    std::string tmux(const std::string& arguments) const {
        return command_output("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>&1");
    }

    /// tmux key names: "F10", "Enter", "Down", "M-x", "C-c".
    void keys(const std::string& names) const { tmux("send-keys -t 0 " + names); }

    /// Bytes as the terminal would send them (mouse reports).
    void raw(const std::string& bytes) const {
        std::string hex;
        char buffer[4];
        for (unsigned char ch : bytes) {
            std::snprintf(buffer, sizeof buffer, "%02x", ch);
            hex += std::string(" ") + buffer;
        }
        tmux("send-keys -t 0 -H" + hex);
    }

    void resize(int cols, int rows) const {
        tmux("resize-window -t 0 -x " + std::to_string(cols) + " -y " + std::to_string(rows));
    }

    /// The screen's rows, 0-based here: rows()[r - 1] is row r.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        std::stringstream text(tmux("capture-pane -p -t 0"));
        std::string line;
        while (std::getline(text, line)) {
            out.push_back(line);
        }
        return out;
    }

    std::string text(int col, int row, int length) const {
        auto all = rows();
        return row >= 1 && row <= static_cast<int>(all.size()) ? cells(all[row - 1], col, length)
                                                               : "";
    }

    std::string screen() const { return tmux("capture-pane -p -t 0"); }

    CellColours colours(int col, int row) const {
        auto all = parse_colours(tmux("capture-pane -p -e -t 0"));
        if (row < 1 || row > static_cast<int>(all.size()) || col < 1 ||
            col > static_cast<int>(all[row - 1].size())) {
            return {};
        }
        return all[row - 1][col - 1];
    }

    /// Polls until `ready` holds; false if it never did within `max_ms`. The limit only
    /// keeps a broken program from hanging the suite.
    static bool wait_until(const std::function<bool()>& ready, int max_ms = 15000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
        while (std::chrono::steady_clock::now() < deadline) {
            if (ready()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return ready();
    }

    bool wait_for_text(const std::string& wanted) const {
        return wait_until([&] { return screen().find(wanted) != std::string::npos; });
    }

    std::optional<int> exit_code() const {
        std::ifstream in(folder_ / "rc");
        int code = 0;
        if (in >> code) {
            return code;
        }
        return std::nullopt;
    }

    std::optional<int> wait_for_exit() const {
        wait_until([&] {
            return exit_code().has_value() && std::filesystem::exists(folder_ / "stty.after");
        });
        return exit_code();
    }

    std::string file(const std::string& name) const {
        std::ifstream in(folder_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    /// The process id of the program: the child of the pane's shell.
    int program_pid() const {
        std::string pane = tmux("display-message -p -t 0 '#{pane_pid}'");
        int shell = std::atoi(pane.c_str());
        std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                               "/children");
        int child = 0;
        children >> child;
        return child;
    }

  private:
    std::filesystem::path folder_;
    std::string socket_;
};

}  // namespace testsupport
