#pragma once

#include "ui/graphics_screen.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace ui {

/// The keyboard, mouse and display. Code that waits for the user shows the screen first:
/// nothing reaches the user until show() is called.
class Console {
  public:
    virtual ~Console() = default;

    /// Makes the user see the screen as it is now.
    virtual void show(const Screen& screen) = 0;
    /// Makes the user see a graphics screen in place of the text screen, until the next
    /// show(), which brings the text screen back.
    virtual void show_picture(const GraphicsScreen& picture) = 0;
    /// True when a key or click is waiting to be read.
    virtual bool key_waiting() = 0;
    /// Waits for the next key or mouse click.
    virtual Input read_input() = 0;
    virtual void wait_ms(int ms) = 0;
    /// True on a display without colours: the data-entry screens then use their black
    /// and white scheme.
    virtual bool monochrome() const { return false; }

    /// Waits for the next key; a left click reads as Return, a right click as Esc.
    int read_key() { return key_of(read_input()); }
};

/// Shows the screen, then waits for a key: the usual way to ask the user.
inline int show_and_read_key(Console& console, const Screen& screen) {
    console.show(screen);
    return console.read_key();
}

inline Input show_and_read_input(Console& console, const Screen& screen) {
    console.show(screen);
    return console.read_input();
}

}  // namespace ui
