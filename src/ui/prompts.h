#pragma once

#include <optional>
#include <string>

#include "ui/console.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace ui {

/// Colours of a prompt: its text, and the answer typed after it. Unset, the text takes the
/// screen's current colour and the answer the text's.
struct PromptColours {
    std::optional<TextColour> text{};
    std::optional<TextColour> answer{};
};

/// The text at (col, row), then a field of `max_length` cells in which the answer is typed,
/// showing `initial` first (the first key typed replaces it, unless `edit_initial`).
struct StringPrompt {
    std::string text{};
    int col = 1;
    int row = 1;
    int max_length = 8;
    std::string initial{};
    PromptColours colours{};
    /// `initial` is edited in place, the cursor at its end: after the caller refused it.
    bool edit_initial = false;
    /// A key already read (the one that closed the caller's refusal), handled first; 0: none.
    int first_key = 0;
    /// Shown in a refusal window when a character is typed into a full field; empty: such a
    /// character is only ignored.
    std::string overflow_message{};
    TextColour refusal{kYellow, kRed};
    Speaker* speaker = nullptr;  // beeps at a refusal when given
};

/// The key that closed a refusal, as the first key of the field asked again (`first_key`):
/// 0 when it only meant "seen" (Return, Esc, Space).
int key_passed_on(int closing_key);

/// The typed answer on Return (it may be empty), nothing on Esc.
std::optional<std::string> ask_string(Screen& screen, Console& console, const StringPrompt& prompt);

/// A whole number of at most `digits` digits in min..max. The current value, moved into
/// the range, is offered; Esc or an empty entry keeps it. A key that is no part of a number
/// beeps and changes nothing. A typed number out of range, or with a decimal point, is
/// refused with a message; the key that closes it goes on editing the typed text.
struct IntegerPrompt {
    std::string text{};
    int col = 1;
    int row = 1;
    int digits = 1;
    int min = 0;
    int max = 9;
    int current = 0;
    PromptColours colours{};
    TextColour refusal{kYellow, kRed};
    Speaker* speaker = nullptr;
};

int ask_integer(Screen& screen, Console& console, const IntegerPrompt& prompt);

/// A question answered by Y or N in either case; Return (or Esc) takes the offered answer,
/// which is shown after the question until the user decides.
struct YesNoPrompt {
    std::string text{};
    int col = 1;
    int row = 1;
    bool offered = true;
    PromptColours colours{};
};

bool ask_yes_no(Screen& screen, Console& console, const YesNoPrompt& prompt);

/// Shows the screen and reads keys until one of Y, y, N, n; true for Y or y. Nothing is
/// offered: every other key, Return and Esc included, is passed over.
bool read_yes_or_no(Screen& screen, Console& console);

}  // namespace ui
