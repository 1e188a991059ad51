#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/console.h"

namespace ui {

/// Raised when the code under test waits for a key the script does not have. Its
/// message carries the screen that was waiting, so a failing test shows where it stopped.
class ScriptExhausted : public std::runtime_error {
  public:
    explicit ScriptExhausted(const std::string& screen_dump);
    const std::string& screen_dump() const { return screen_dump_; }

  private:
    std::string screen_dump_;
};

/// A console for tests: keys and clicks come from a queue, waits are recorded and do not
/// sleep. Built on a screen, it reports that live screen when the keys run out;
/// otherwise the one last shown.
class ScriptedConsole : public Console {
  public:
    ScriptedConsole() = default;
    explicit ScriptedConsole(const Screen& watched) : watched_(&watched) {}
    ScriptedConsole(const Screen& watched, std::initializer_list<int> keys);

    ScriptedConsole& key(int key);
    ScriptedConsole& keys(std::initializer_list<int> keys);
    /// Each byte of the text as a key, as typed.
    ScriptedConsole& type(std::string_view text);
    ScriptedConsole& click(int col, int row, int button = kMouseLeft);

    void show(const Screen& screen) override;
    void show_picture(const GraphicsScreen& picture) override;
    bool key_waiting() override { return !queue_.empty(); }
    Input read_input() override;
    void wait_ms(int ms) override { waits_.push_back(ms); }
    bool monochrome() const override { return monochrome_; }
    /// Makes the console report a monochrome display.
    ScriptedConsole& set_monochrome(bool monochrome) {
        monochrome_ = monochrome;
        return *this;
    }

    std::size_t keys_left() const { return queue_.size(); }
    int shows() const { return shows_; }
    const std::vector<int>& waits() const { return waits_; }
    /// The screen as last shown.
    const Screen& shown() const { return shown_; }
    /// The screen the user saw when the i-th key or click (0-based) was read.
    const Screen& seen_at_read(std::size_t i) const { return seen_at_reads_.at(i); }
    std::size_t reads() const { return seen_at_reads_.size(); }
    /// The first screen seen at a read with `text` at (col, row), or none.
    const Screen* first_seen_with(int col, int row, std::string_view text) const;
    /// The first read whose screen shows `text` somewhere, or reads() when none does.
    std::size_t first_read_showing(std::string_view text) const;
    /// How many of the screens seen at reads show `text` somewhere.
    int times_seen(std::string_view text) const;
    /// The same for `text` on `row`, and the first screen seen at a read with it there.
    int times_seen_on_row(std::string_view text, int row) const;
    const Screen* first_seen_on_row(std::string_view text, int row) const;
    /// Every graphics screen shown, in order.
    const std::vector<GraphicsScreen>& pictures() const { return pictures_; }
    /// The index in pictures() of the graphics screen the user saw when the i-th key was
    /// read; none when the text screen was on show.
    std::optional<std::size_t> picture_seen_at_read(std::size_t i) const {
        return picture_at_reads_.at(i);
    }

  private:
    const Screen* watched_ = nullptr;
    std::deque<Input> queue_;
    std::vector<int> waits_;
    Screen shown_;
    std::vector<Screen> seen_at_reads_;
    std::vector<GraphicsScreen> pictures_;
    bool picture_on_show_ = false;
    std::vector<std::optional<std::size_t>> picture_at_reads_;
    int shows_ = 0;
    bool monochrome_ = false;
};

}  // namespace ui
