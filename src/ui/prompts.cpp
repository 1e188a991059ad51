/*
 * Writes a question on the screen, puts the answer right behind it and reads keys until the answer
 * is settled. ask_string and ask_integer share edit_answer, which feeds a FieldEditor and stops at
 * Return or Esc; what those keys mean is left to the caller. ask_integer goes round again, keeping
 * the refused text, until the number fits. A key that closes a refusal window is handed back
 * through key_passed_on and edits the field next. The yes/no questions read their keys directly.
 */
#include "ui/prompts.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "ui/form.h"
#include "ui/keys.h"

namespace ui {

namespace {

struct Placed {
    TextColour answer;
    int answer_col;
};

/// Writes the prompt's text and says where, and in which colour, its answer goes.
Placed write_prompt(Screen& screen, const std::string& text, int col, int row,
                    const PromptColours& colours) {
    const TextColour text_colour = colours.text.value_or(screen.colour());
    {
        KeptColour kept(screen);
        screen.set_colour(text_colour);
        screen.write(col, row, text);
    }
    // The answer starts in the cell after the text, one cell to a byte: "Name:- " at column 10
    // puts it at column 17.
    return {colours.answer.value_or(text_colour), col + static_cast<int>(text.size())};
}

/// Where an answer is typed and what is said when a key is refused.
struct AnswerField {
    // This and `overflow_message` are references, so what they name must outlive the field.
    const Placed& place;
    int row;
    int width;
    Speaker* speaker;
    const std::string& overflow_message;  // empty: a character for a full field only beeps
    TextColour refusal;
};

bool is_character(int key) {
    return key >= kSpace && key < 127;
}

/// Reads keys into the editor, `first_key` first, until Return or Esc; returns that key.
int edit_answer(Screen& screen, Console& console, FieldEditor& editor, const AnswerField& field,
                int first_key) {
    const Placed& place = field.place;
    int pending = first_key;
    for (;;) {
        draw_field_text(screen, place.answer_col, field.row, field.width, editor.text(),
                        place.answer);
        // After the last character of a full field the cursor would stand outside it, so it is
        // held on the last cell: offset 7 in a field of 8.
        screen.move_cursor(place.answer_col + std::min(editor.cursor(), field.width - 1),
                           field.row);
        // A pending key is used once and replaced by 0, so that the next round reads the console
        // again.
        const int key = pending != 0 ? std::exchange(pending, 0) : show_and_read_key(console, screen);
        if (key == kReturn || key == kEsc) {
            return key;
        }
        // The answers are file names and numbers: a character beyond ASCII is refused.
        if (is_character_key(key) && (!is_character(key) || !editor.takes(key))) {
            // An untouched offer may fill the field, but the next character replaces it, so it
            // does not count as full.
            const bool full = editor.touched() &&
                              static_cast<int>(editor.text().size()) >= field.width;
            if (full && !field.overflow_message.empty()) {
                // The closing key is handled as if typed in the field: a Backspace closes the
                // window and also deletes a character.
                pending = key_passed_on(show_refusal(screen, console, field.speaker, place.answer_col,
                                                 field.row, field.overflow_message,
                                                 field.refusal));
            } else if (field.speaker != nullptr) {
                warning_beep(*field.speaker);
            }
            continue;
        }
        editor.handle_key(key);
    }
}

std::string whole_number_message(int min, int max) {
    return fmt::format("Please enter a whole number between {} and {}", min, max);
}

}  // namespace

// Without this, a Return that closes the window would at once enter the refused text again, and an
// Esc would cancel the prompt.
int key_passed_on(int closing_key) {
    return closing_key == kReturn || closing_key == kEsc || closing_key == kSpace ? 0
                                                                                  : closing_key;
}

std::optional<std::string> ask_string(Screen& screen, Console& console,
                                      const StringPrompt& prompt) {
    const Placed place = write_prompt(screen, prompt.text, prompt.col, prompt.row, prompt.colours);
    const int width = std::max(1, prompt.max_length);
    // An initial text longer than the field is cut to its width.
    FieldEditor editor({width, false, 0, false}, prompt.initial.substr(0, width));
    if (prompt.edit_initial) {
        editor.continue_editing();
    }
    const AnswerField field{place,          prompt.row, width, prompt.speaker, prompt.overflow_message,
                            prompt.refusal};
    if (edit_answer(screen, console, editor, field, prompt.first_key) == kEsc) {
        return std::nullopt;
    }
    return editor.text();
}

int ask_integer(Screen& screen, Console& console, const IntegerPrompt& prompt) {
    const Placed place = write_prompt(screen, prompt.text, prompt.col, prompt.row, prompt.colours);
    // Needs min <= max, as std::clamp does. In 1..4 a current value of 7 is offered as 4, and 0 as
    // 1.
    const int offered = std::clamp(prompt.current, prompt.min, prompt.max);
    const int width = std::max(1, prompt.digits);
    // Serves only as the range for parse_field_text; the number is returned, so no variable stands
    // behind the field.
    FormField range = integer_field(place.answer_col, prompt.row, std::string(width, '#'),
                                    prompt.min, prompt.max, static_cast<int*>(nullptr));
    // A decimal point may be typed, so that "1.5" is refused as it stands rather than
    // read as 15.
    FieldEditor editor({width, true, width, prompt.min < 0}, std::to_string(offered));
    // A named variable, because AnswerField keeps a reference to it. Being empty, it makes a digit
    // too many beep without a window.
    const std::string no_overflow_message;
    const AnswerField field{place,          prompt.row, width, prompt.speaker, no_overflow_message,
                            prompt.refusal};
    int pending = 0;
    for (;;) {
        const int key = edit_answer(screen, console, editor, field, pending);
        if (key == kEsc || editor.text().empty()) {
            // The field may still show a half-typed or emptied entry, so the value that is
            // returned is drawn over it.
            draw_field_text(screen, place.answer_col, prompt.row, width, std::to_string(offered),
                            place.answer);
            return offered;
        }
        // Tested apart from the range, since 1.5 lies within 1..200 and the range alone would let
        // it through.
        const bool whole = editor.text().find('.') == std::string::npos;
        const ParsedValue parsed = parse_field_text(range, editor.text());
        if (whole && parsed.in_range) {
            return static_cast<int>(parsed.number);
        }
        const std::string message = whole ? range_message(prompt.min, prompt.max, 0)
                                          : whole_number_message(prompt.min, prompt.max);
        pending = key_passed_on(show_refusal(screen, console, prompt.speaker, place.answer_col,
                                         prompt.row, message, prompt.refusal));
        // The next character now adds to the refused text instead of replacing it.
        editor.continue_editing();
    }
}

bool ask_yes_no(Screen& screen, Console& console, const YesNoPrompt& prompt) {
    const Placed place = write_prompt(screen, prompt.text, prompt.col, prompt.row, prompt.colours);
    auto show_answer = [&](bool yes) {
        draw_field_text(screen, place.answer_col, prompt.row, 1, yes ? "Y" : "N", place.answer);
        screen.move_cursor(place.answer_col, prompt.row);
    };
    show_answer(prompt.offered);
    for (;;) {
        const int key = show_and_read_key(console, screen);
        // The offered letter is still on the screen, so nothing needs drawing.
        if (key == kReturn || key == kEsc) {
            return prompt.offered;
        }
        if (key == 'Y' || key == 'y' || key == 'N' || key == 'n') {
            const bool yes = key == 'Y' || key == 'y';
            show_answer(yes);
            return yes;
        }
    }
}

bool read_yes_or_no(Screen& screen, Console& console) {
    for (;;) {
        const int key = show_and_read_key(console, screen);
        if (key == 'Y' || key == 'y') {
            return true;
        }
        if (key == 'N' || key == 'n') {
            return false;
        }
    }
}

}  // namespace ui
