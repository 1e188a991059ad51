/*
 * Plays a queue of scripted keys and clicks to the code under test and keeps what was on show at
 * each read. Showing a screen or a picture only updates the current state; read_input copies that
 * state into the history before it hands out the next input. The search methods look through this
 * history, so a screen that was replaced before any read is not found by them.
 */
#include "ui/scripted_console.h"

#include "ui/cp437.h"

namespace ui {

// The message is converted to UTF-8 for printing, while screen_dump_ keeps the bytes as they were
// given.
ScriptExhausted::ScriptExhausted(const std::string& screen_dump)
    : std::runtime_error("the script has no more keys; the screen waiting for one:\n" +
                         cp437_to_utf8(screen_dump)),
      screen_dump_(screen_dump) {}

ScriptedConsole::ScriptedConsole(const Screen& watched, std::initializer_list<int> keys)
    : watched_(&watched) {
    // The parameter hides the method of the same name, hence this->.
    this->keys(keys);
}

ScriptedConsole& ScriptedConsole::key(int key) {
    queue_.push_back(Input{key, 0, 0});
    return *this;
}

ScriptedConsole& ScriptedConsole::keys(std::initializer_list<int> keys) {
    for (int k : keys) {
        key(k);
    }
    return *this;
}

ScriptedConsole& ScriptedConsole::type(std::string_view text) {
    for (char ch : text) {
        // Through unsigned char, a byte such as 0x82 becomes key 130 and not a negative number.
        key(static_cast<unsigned char>(ch));
    }
    return *this;
}

ScriptedConsole& ScriptedConsole::click(int col, int row, int button) {
    queue_.push_back(Input{button, col, row});
    return *this;
}

void ScriptedConsole::show(const Screen& screen) {
    shown_ = screen;
    picture_on_show_ = false;
    ++shows_;
}

void ScriptedConsole::show_picture(const GraphicsScreen& picture) {
    pictures_.push_back(picture);
    picture_on_show_ = true;
}

Input ScriptedConsole::read_input() {
    // Thrown before anything is recorded, so reads() counts only the inputs really handed out.
    if (queue_.empty()) {
        throw ScriptExhausted(watched_ != nullptr ? watched_->dump() : shown_.dump());
    }
    // Both histories grow together, so index i means the same read in each. The picture on show is
    // the last one added, as the flag is set only after a push.
    seen_at_reads_.push_back(shown_);
    picture_at_reads_.push_back(picture_on_show_ ? std::optional(pictures_.size() - 1)
                                                 : std::nullopt);
    Input next = queue_.front();
    queue_.pop_front();
    return next;
}

// The pointer goes into seen_at_reads_, so a later read_input may invalidate it.
const Screen* ScriptedConsole::first_seen_with(int col, int row, std::string_view text) const {
    for (const Screen& screen : seen_at_reads_) {
        if (screen.text(col, row, static_cast<int>(text.size())) == text) {
            return &screen;
        }
    }
    return nullptr;
}

std::size_t ScriptedConsole::first_read_showing(std::string_view text) const {
    for (std::size_t i = 0; i < seen_at_reads_.size(); ++i) {
        if (seen_at_reads_[i].dump().find(text) != std::string::npos) {
            return i;
        }
    }
    return seen_at_reads_.size();
}

// Counts screens, not occurrences: a screen left unchanged over three reads counts three times,
// and text that appears twice on one screen counts once.
int ScriptedConsole::times_seen(std::string_view text) const {
    int seen = 0;
    for (const Screen& screen : seen_at_reads_) {
        seen += screen.dump().find(text) != std::string::npos ? 1 : 0;
    }
    return seen;
}

int ScriptedConsole::times_seen_on_row(std::string_view text, int row) const {
    int seen = 0;
    for (const Screen& screen : seen_at_reads_) {
        seen += screen.row_text(row).find(text) != std::string::npos ? 1 : 0;
    }
    return seen;
}

const Screen* ScriptedConsole::first_seen_on_row(std::string_view text, int row) const {
    for (const Screen& screen : seen_at_reads_) {
        if (screen.row_text(row).find(text) != std::string::npos) {
            return &screen;
        }
    }
    return nullptr;
}

}  // namespace ui
