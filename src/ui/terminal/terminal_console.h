#pragma once

#include <memory>
#include <optional>

#include "ui/console.h"
#include "ui/terminal/key_decoder.h"
#include "ui/speaker.h"

namespace ui {

/// The console on the user's terminal, through ncursesw. Code page 437 is drawn as
/// Unicode (or, without a UTF-8 locale, with the terminal's line-drawing set and ASCII),
/// the 16 colours as the terminal's 16, keys and mouse come back as DOS codes. Only the
/// cells that changed are sent. A terminal smaller than 80 x 25 shows a request to enlarge
/// it until it is large enough, or Alt-X ends the program there. The terminal is given back
/// as it was on destruction, and on Ctrl-C, SIGTERM, SIGHUP or a fatal signal, which also
/// delete the armed work files (ui/interrupt_cleanup.h); a terminal without an alternate
/// screen is cleared. One at a time.
class TerminalConsole : public Console {
  public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void show(const Screen& screen) override;
    /// As a sixel picture over the 80 x 25 cells where the terminal says it shows sixel
    /// graphics (asked once), otherwise drawn with characters (picture_as_text).
    void show_picture(const GraphicsScreen& picture) override;
    bool key_waiting() override;
    Input read_input() override;
    void wait_ms(int ms) override;
    /// A terminal without colours, or AIDSSIM_MONOCHROME set to anything but "" or "0".
    bool monochrome() const override { return monochrome_; }

  private:
    bool large_enough() const;
    /// Gives the terminal back as it was found (also after a signal, without this object).
    void give_back();
    /// Alt-X at the enlarge request: the work files go as at an interrupt, then exit code 0.
    [[noreturn]] void quit_from_enlarge_request();
    void drop_input_while_too_small();
    void draw_all();
    void draw_changed();
    void draw_cell(int col, int row, const Cell& cell);
    void show_enlarge_request();
    /// Reads what the terminal has sent within `wait_ms` (0: only what is there).
    void poll(int wait_ms);
    void check_size();
    /// Sends a request and reads the answer up to its final character, for at most
    /// `wait_ms`; keys typed meanwhile are kept as keys.
    std::string ask_terminal(const char* request, char final, int wait_ms);
    void learn_picture_support();
    void draw_picture_cells(const GraphicsScreen& picture);
    void draw_sixel(const GraphicsScreen& picture);
    /// The picture on show, or the enlarge request while the terminal is too small.
    void draw_picture();

    bool unicode_ = true;
    bool sixteen_colours_ = false;
    bool monochrome_ = false;
    int cursor_at_start_ = 1;
    int lines_ = 0;
    int cols_ = 0;
    Screen wanted_;
    std::optional<GraphicsScreen> picture_;  // on show in place of wanted_ until show()
    std::optional<Screen::Cells> drawn_;
    std::optional<bool> sixel_;  // unknown until the first picture
    std::optional<Resolution> cell_pixels_;
    bool repaint_all_ = false;  // a sixel picture covers what curses thinks is there
    KeyDecoder decoder_;
};

/// The terminal bell for a tone, then a wait of its duration.
class TerminalSpeaker : public Speaker {
  public:
    void tone(int freq_hz, int ms) override;
};

}  // namespace ui
