/*
 * Puts text screens and pictures on the terminal through curses, and turns the bytes that come
 * back into keys. show() keeps the wanted screen and compares it with drawn_, the cells last
 * handed to curses; emptying drawn_ forces a whole redraw. poll() is where typed bytes reach the
 * decoder and where a change of size is noticed while waiting, so key_waiting() and read_input()
 * both go through it. Sixel data and requests to the terminal are written past curses, which
 * therefore is refreshed first. The flag g_terminal_active lets the destructor, a signal or a
 * sanitizer report give the terminal back once.
 */
#include "ui/terminal/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "ui/cp437.h"
#include "ui/interrupt_cleanup.h"
#include "ui/keys.h"
#include "ui/picture_text.h"
#include "ui/terminal/sixel_image.h"
#include "ui/terminal/terminal_replies.h"

namespace ui {

namespace {

// Mouse reports: button presses (1000) in the SGR form (1006), which has no limit on the
// column.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";

// The signal handler must find the terminal without an object.
std::atomic<bool> g_terminal_active{false};

// give_back() sets these to their default action, not to whatever handled them before the console
// was made.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                            SIGBUS, SIGFPE,  SIGILL, SIGABRT};

// A terminal without an alternate screen (the Linux console) keeps what was drawn after
// the program has gone; its clear sequence, kept here for the signal handler, wipes it.
char g_clear_at_exit[64] = {};

// Several paths can lead here, and the exchange lets the first one do the work and turns later
// calls into nothing. The same flag keeps endwin() from being called when curses never started.
// The clear sequence goes out after endwin(), as that still writes to the screen itself.
void give_back_terminal() {
    if (g_terminal_active.exchange(false)) {
        [[maybe_unused]] auto written = ::write(STDOUT_FILENO, kMouseOff, sizeof kMouseOff - 1);
        endwin();
        if (g_clear_at_exit[0] != '\0') {
            written = ::write(STDOUT_FILENO, g_clear_at_exit, std::strlen(g_clear_at_exit));
        }
    }
}

/// A string capability of the terminal type, or null (tigetstr gives -1 for a name that is
/// not a string capability, 0 for one the type lacks).
const char* string_capability(const char* name) {
    char* value = tigetstr(name);
    return value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

// The length test leaves room for the closing zero: up to 63 characters fit. A longer sequence is
// not kept, and an empty buffer tells give_back_terminal() to wipe nothing.
void keep_clear_sequence_when_no_alternate_screen() {
    const char* alternate = string_capability("smcup");
    const char* clear = string_capability("clear");
    g_clear_at_exit[0] = '\0';
    if ((alternate == nullptr || *alternate == '\0') && clear != nullptr &&
        std::strlen(clear) < sizeof g_clear_at_exit) {
        std::strcpy(g_clear_at_exit, clear);
    }
}

void on_signal(int signal_number) {
    // What leaving would delete goes too: an unsaved output is lost either way.
    remove_files_on_interrupt();
    give_back_terminal();
    // With the default action back in place, raising the signal again ends the process by that
    // signal, so the parent sees the real cause instead of an ordinary exit code.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

// A steady clock, so that setting the system time cannot stretch or cut the wait in ask_terminal()
// or the times given to the decoder.
long now_ms() {
    using namespace std::chrono;
    return static_cast<long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// DOS colour numbers to the terminal's: the order of red and blue differs.
constexpr short kTerminalColour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

}  // namespace

TerminalConsole::TerminalConsole() {
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        throw std::runtime_error("the interactive program needs a terminal");
    }
    // The locale must be set before nl_langinfo() is asked for the character set, and before
    // curses starts, which takes its character handling from it.
    std::setlocale(LC_ALL, "");
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Installed before curses starts, so that curses keeps ours.
    for (int s : kSignals) {
        std::signal(s, on_signal);
    }
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer's report ends the program without a signal.
    __sanitizer_set_death_callback(give_back_terminal);
#endif
    // newterm, unlike initscr, reports an unknown terminal type instead of exiting.
    if (newterm(nullptr, stdout, stdin) == nullptr) {
        throw std::runtime_error("cannot use the terminal type \"" +
                                 std::string(std::getenv("TERM") ? std::getenv("TERM") : "") +
                                 "\"");
    }
    // Set once newterm() has succeeded: a signal before this point finds the flag false and leaves
    // curses alone.
    g_terminal_active = true;
    keep_clear_sequence_when_no_alternate_screen();
    cbreak();  // Ctrl-C still interrupts
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // escape sequences are decoded by KeyDecoder
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);
    // Curses itself does not wait after an Escape; read_input() and the decoder time that instead.
    set_escdelay(0);
    // curs_set() returns the former visibility, which give_back() restores, or ERR (-1) if the
    // terminal cannot change it.
    cursor_at_start_ = curs_set(0);
    if (has_colors()) {
        start_color();
        // Sixteen colours need the pairs 1 to 256, hence more than 256 with pair 0, which curses
        // reserves. Foreground 15 on background 4 is pair 1 + 15 * 16 + 4 = 245. With eight
        // colours the pairs are 1 to 64. draw_cell() and draw_picture_cells() repeat these
        // formulas, so the three must change together.
        sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS > 256;
        for (int fg = 0; fg < 16; ++fg) {
            for (int bg = 0; bg < 16; ++bg) {
                if (sixteen_colours_) {
                    init_pair(static_cast<short>(1 + fg * 16 + bg), kTerminalColour[fg],
                              kTerminalColour[bg]);
                } else if (fg < 8 && bg < 8) {
                    init_pair(static_cast<short>(1 + fg * 8 + bg), kTerminalColour[fg],
                              kTerminalColour[bg]);
                }
            }
        }
    }
    const char* forced = std::getenv("AIDSSIM_MONOCHROME");
    // This is just what monochrome() reports. Drawing goes by has_colors(), so forcing it does not
    // by itself change how a cell is drawn.
    monochrome_ = !has_colors() || (forced != nullptr && *forced != '\0' &&
                                    std::strcmp(forced, "0") != 0);
    refresh();
    [[maybe_unused]] auto written = ::write(STDOUT_FILENO, kMouseOn, sizeof kMouseOn - 1);
    getmaxyx(stdscr, lines_, cols_);
}

TerminalConsole::~TerminalConsole() {
    give_back();
}

void TerminalConsole::give_back() {
    if (g_terminal_active) {
        // A negative value means the former visibility is unknown; the cursor is then made
        // visible.
        curs_set(cursor_at_start_ < 0 ? 1 : cursor_at_start_);
        refresh();
    }
    give_back_terminal();
    for (int s : kSignals) {
        std::signal(s, SIG_DFL);
    }
}

// std::exit() does not destroy local objects, so the terminal is given back explicitly before it.
void TerminalConsole::quit_from_enlarge_request() {
    remove_files_on_interrupt();
    give_back();
    std::exit(0);
}

bool TerminalConsole::large_enough() const {
    return lines_ >= kRows && cols_ >= kColumns;
}

void TerminalConsole::show(const Screen& screen) {
    // Both members are set before check_size(), which redraws from them if the size has changed:
    // without the reset it would bring the old picture back.
    wanted_ = screen;
    picture_.reset();
    check_size();
    if (!large_enough()) {
        show_enlarge_request();
        return;
    }
    if (repaint_all_) {
        // A sixel picture was written without curses knowing. Marking curscr makes the next
        // refresh send the whole screen, not just the cells curses believes have changed.
        clearok(curscr, TRUE);
        repaint_all_ = false;
    }
    if (drawn_) {
        draw_changed();
    } else {
        draw_all();
    }
    if (wanted_.cursor_shape() == CursorShape::hidden) {
        curs_set(0);
    } else {
        curs_set(1);
        // Screen positions count from 1, those of curses from 0. The move follows the drawing
        // because adding characters moves the cursor too.
        move(wanted_.cursor_row() - 1, wanted_.cursor_col() - 1);
    }
    refresh();
}

void TerminalConsole::show_picture(const GraphicsScreen& picture) {
    // Stored before check_size(), so that a redraw after a change of size shows this picture and
    // not the text screen.
    picture_ = picture;
    check_size();
    draw_picture();
}

void TerminalConsole::draw_picture() {
    if (!large_enough()) {
        show_enlarge_request();
        return;
    }
    if (!sixel_) {
        learn_picture_support();
    }
    curs_set(0);
    if (*sixel_) {
        draw_sixel(*picture_);
    } else {
        draw_picture_cells(*picture_);
    }
    drawn_.reset();  // the text screen is drawn whole again
}

void TerminalConsole::learn_picture_support() {
    // The answer is kept even when it is no or never came, so a terminal that stays silent costs
    // the half second once.
    sixel_ = offers_sixel(ask_terminal("\x1b[c", 'c', 500));
    if (!*sixel_) {
        return;
    }
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 &&
        size.ws_ypixel > 0 && size.ws_col > 0 && size.ws_row > 0) {
        // An 800 x 425 pixel window of 80 x 25 cells gives cells of 10 x 17. Some terminals leave
        // the pixel fields at zero; those are asked directly below. If that fails as well,
        // cell_pixels_ stays empty and draw_sixel() assumes 10 x 20.
        cell_pixels_ = Resolution{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
        return;
    }
    if (auto area = text_area_pixels(ask_terminal("\x1b[14t", 't', 500)); area && cols_ > 0) {
        cell_pixels_ = Resolution{area->width / cols_, area->height / lines_};
    }
}

// Returns whatever has arrived when the time runs out, possibly nothing or half an answer; the
// parsers of the replies turn those down.
std::string TerminalConsole::ask_terminal(const char* request, char final, int wait_ms) {
    refresh();
    std::fflush(stdout);
    [[maybe_unused]] auto written = ::write(STDOUT_FILENO, request, std::strlen(request));
    std::string reply;
    long until = now_ms() + wait_ms;
    while (now_ms() < until) {
        // Time may run out between the loop test and this line. A negative timeout would make
        // getch() wait without limit, so at least 1 ms is passed.
        timeout(static_cast<int>(std::max(1L, until - now_ms())));
        int ch = getch();
        // KEY_RESIZE is above 255 and is dropped here; check_size() compares the sizes itself and
        // still finds the change.
        if (ch == ERR || ch < 0 || ch > 255) {
            continue;
        }
        if (reply.empty() && ch != 0x1b) {
            decoder_.add(static_cast<std::uint8_t>(ch), now_ms());  // a key typed before
            continue;
        }
        reply += static_cast<char>(ch);
        // The first two characters belong to the introducer, such as ESC [, and are not taken for
        // the end.
        if (reply.size() > 2 && ch == final) {
            break;
        }
    }
    timeout(0);
    return reply;
}

void TerminalConsole::draw_picture_cells(const GraphicsScreen& picture) {
    PictureCells cells = picture_as_text(picture);
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            const PictureCell& cell = picture_cell(cells, col, row);
            Cell shown{' ', {cell.fg, cell.bg}};
            if (!unicode_) {
                // Without Unicode the dots become asterisks and letters stay letters.
                auto byte = unicode_to_cp437(cell.ch);
                shown.ch = byte ? *byte : '*';
                draw_cell(col, row, shown);
                continue;
            }
            // Without sixteen colours the pair holds the low three bits of each colour, and bold
            // stands in for a bright foreground: 12 on 1 becomes pair 1 + 4 * 8 + 1 = 34 in bold.
            short pair = sixteen_colours_ ? static_cast<short>(1 + cell.fg * 16 + cell.bg)
                                          : static_cast<short>(1 + (cell.fg & 7) * 8 + (cell.bg & 7));
            attr_t attrs = !sixteen_colours_ && cell.fg >= 8 ? A_BOLD : A_NORMAL;
            wchar_t text[2] = {static_cast<wchar_t>(cell.ch), 0};
            cchar_t wide;
            setcchar(&wide, text, attrs, has_colors() ? pair : 0, nullptr);
            mvadd_wch(row - 1, col - 1, &wide);
        }
    }
    refresh();
}

void TerminalConsole::draw_sixel(const GraphicsScreen& picture) {
    Resolution cell = cell_pixels_.value_or(Resolution{10, 20});
    std::string sixel = encode_sixel(picture, cell.width * kColumns,
                                     sixel_picture_height(cell.height * kRows));
    // What curses still holds goes out first; sent later, it would land on top of the picture.
    refresh();
    std::fflush(stdout);
    // Sixel display mode: the picture starts at the top left corner and never scrolls.
    std::string out = "\x1b[?80h\x1b[H" + sixel + "\x1b[?80l";
    // write() may take just part of a long sequence, so the rest is sent from where it stopped. An
    // error ends the loop with the picture cut short.
    for (std::size_t at = 0; at < out.size();) {
        auto n = ::write(STDOUT_FILENO, out.data() + at, out.size() - at);
        if (n <= 0) {
            break;
        }
        at += static_cast<std::size_t>(n);
    }
    repaint_all_ = true;
}

void TerminalConsole::draw_all() {
    attr_set(A_NORMAL, 0, nullptr);
    erase();
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kColumns; ++col) {
            draw_cell(col, row, wanted_.cell(col, row));
        }
    }
    drawn_ = wanted_.cells();
}

void TerminalConsole::draw_changed() {
    const Screen::Cells& now = wanted_.cells();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] != (*drawn_)[i]) {
            // Cells lie row by row: index 165 is column 165 % 80 + 1 = 6 in row 165 / 80 + 1 = 3.
            draw_cell(static_cast<int>(i % kColumns) + 1, static_cast<int>(i / kColumns) + 1,
                      now[i]);
        }
    }
    drawn_ = now;
}

void TerminalConsole::draw_cell(int col, int row, const Cell& cell) {
    int fg = cell.colour.fg & 15;
    int bg = cell.colour.bg & 15;
    attr_t attrs = cell.colour.blink ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (sixteen_colours_) {
        pair = static_cast<short>(1 + fg * 16 + bg);
    } else if (has_colors()) {
        pair = static_cast<short>(1 + (fg & 7) * 8 + (bg & 7));
        if (fg >= 8) {
            attrs |= A_BOLD;
        }
    } else if (bg != kBlack) {
        attrs |= A_REVERSE;
    }
    if (unicode_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
        cchar_t wide;
        setcchar(&wide, text, attrs, pair, nullptr);
        mvadd_wch(row - 1, col - 1, &wide);
        return;
    }
    attr_set(attrs, pair, nullptr);
    char letter = line_drawing_letter(cell.ch);
    chtype ch = letter != 0 ? NCURSES_ACS(letter) : static_cast<chtype>(ascii_stand_in(cell.ch));
    mvaddch(row - 1, col - 1, ch);
}

void TerminalConsole::show_enlarge_request() {
    drawn_.reset();  // everything is drawn again once the terminal is large enough
    attr_set(A_NORMAL, 0, nullptr);
    erase();
    curs_set(0);
    const std::string lines[] = {
        "The screen needs 80 x 25 cells (now " + std::to_string(cols_) + " x " +
            std::to_string(lines_) + ").",
        "Please enlarge this terminal",
        "or press Alt-X to quit.",
    };
    int top = std::max(0, (lines_ - 3) / 2);
    for (int i = 0; i < 3; ++i) {
        int length = static_cast<int>(lines[i].size());
        // Centred: 28 characters in 40 columns start at column 6. In a narrower terminal the line
        // starts at 0 and is cut at the right edge, so it does not wrap.
        int col = std::max(0, (cols_ - length) / 2);
        mvaddnstr(top + i, col, lines[i].c_str(), std::max(0, cols_ - col));
    }
    refresh();
}

void TerminalConsole::check_size() {
    int lines = 0;
    int cols = 0;
    getmaxyx(stdscr, lines, cols);
    if (lines == lines_ && cols == cols_) {
        return;
    }
    // The new size is stored before redrawing, because show() calls check_size() again; the nested
    // call finds nothing changed and the recursion ends.
    lines_ = lines;
    cols_ = cols;
    drawn_.reset();
    clearok(stdscr, TRUE);
    // What the user was looking at comes back: a graph stays up until its key.
    if (picture_) {
        draw_picture();
    } else {
        show(wanted_);
    }
}

// Just the first getch() waits. The rest take what has already arrived, so a burst of bytes, such
// as an escape sequence, is decoded in one call.
void TerminalConsole::poll(int wait_ms) {
    timeout(wait_ms);
    int ch = getch();
    timeout(0);
    while (ch != ERR) {
        if (ch == KEY_RESIZE) {
            check_size();
        } else if (ch >= 0 && ch <= 255) {
            decoder_.add(static_cast<std::uint8_t>(ch), now_ms());
            drop_input_while_too_small();
        }
        ch = getch();
    }
    // Runs even when no byte came, so the decoder learns that time has passed and can settle an
    // unfinished sequence.
    decoder_.tick(now_ms());
    check_size();
    drop_input_while_too_small();
}

void TerminalConsole::drop_input_while_too_small() {
    // The screens below the request cannot be seen, so no key reaches them; Alt-X, as the
    // request says, leaves the program.
    while (!large_enough() && decoder_.has_input()) {
        if (decoder_.next().key == kAltX) {
            quit_from_enlarge_request();
        }
    }
}

bool TerminalConsole::key_waiting() {
    poll(0);
    return decoder_.has_input();
}

Input TerminalConsole::read_input() {
    while (!decoder_.has_input()) {
        // Waiting in slices lets poll() notice a change of size while no key is pressed. With a
        // sequence pending the slice is kEscWaitMs, so that the decoder is asked again when its
        // wait is over.
        poll(decoder_.pending() ? static_cast<int>(KeyDecoder::kEscWaitMs) : 100);
    }
    return decoder_.next();
}

void TerminalConsole::wait_ms(int ms) {
    napms(ms);
}

// The bell has no pitch, so the frequency is ignored.
void TerminalSpeaker::tone(int, int ms) {
    beep();
    napms(ms);
}

}  // namespace ui
