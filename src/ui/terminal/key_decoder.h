#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "ui/keys.h"

namespace ui {

/// Turns the bytes a terminal sends into DOS key codes and mouse clicks: escape sequences
/// of xterm, tmux, rxvt and the Linux console, Alt + letter as Esc + letter, SGR mouse
/// reports, UTF-8 characters that code page 437 has. Pure: it is told the time, so a lone
/// Esc is only taken as the Esc key when nothing has followed it for a while.
class KeyDecoder {
  public:
    static constexpr long kEscWaitMs = 40;

    void add(std::uint8_t byte, long now_ms);
    /// Called when no byte came: finishes a lone Esc that has waited long enough.
    void tick(long now_ms);

    bool has_input() const { return !ready_.empty(); }
    Input next();
    /// A sequence has begun and is not complete yet.
    bool pending() const { return !sequence_.empty(); }

  private:
    void finish_escape(std::uint8_t byte);
    void finish_csi();
    void add_plain(std::uint8_t byte);
    void add_utf8(std::uint8_t byte);
    void emit(int key, int col = 0, int row = 0) { ready_.push_back(Input{key, col, row}); }

    std::string sequence_;  // an escape sequence so far, Esc included
    long sequence_started_ms_ = 0;
    char32_t utf8_value_ = 0;
    int utf8_left_ = 0;
    std::deque<Input> ready_;
};

}  // namespace ui
