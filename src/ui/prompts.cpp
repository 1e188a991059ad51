#include "ui/prompts.h"

#include <algorithm>
#include <cctype>
#include <string>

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
    const TextColour saved = screen.colour();
    screen.set_colour(text_colour);
    screen.write(col, row, text);
    screen.set_colour(saved);
    return {colours.answer.value_or(text_colour), col + static_cast<int>(text.size())};
}

/// Reads keys into the editor until Return or Esc; returns that key.
int edit_answer(Screen& screen, Console& console, FieldEditor& editor, const Placed& place, int row,
                int width) {
    for (;;) {
        draw_field_text(screen, place.answer_col, row, width, editor.text(), place.answer);
        screen.move_cursor(place.answer_col + std::min(editor.cursor(), width - 1), row);
        const int key = show_and_read_key(console, screen);
        if (key == kReturn || key == kEsc) {
            return key;
        }
        editor.handle_key(key);
    }
}

}  // namespace

std::optional<std::string> ask_string(Screen& screen, Console& console,
                                      const StringPrompt& prompt) {
    const Placed place = write_prompt(screen, prompt.text, prompt.col, prompt.row, prompt.colours);
    const int width = std::max(1, prompt.max_length);
    FieldEditor editor({width, false, 0, false}, prompt.initial.substr(0, width));
    if (edit_answer(screen, console, editor, place, prompt.row, width) == kEsc) {
        return std::nullopt;
    }
    return editor.text();
}

int ask_integer(Screen& screen, Console& console, const IntegerPrompt& prompt) {
    const Placed place = write_prompt(screen, prompt.text, prompt.col, prompt.row, prompt.colours);
    const int offered = std::clamp(prompt.current, prompt.min, prompt.max);
    const int width = std::max(1, prompt.digits);
    FormField range = integer_field(place.answer_col, prompt.row, std::string(width, '#'),
                                    prompt.min, prompt.max, static_cast<int*>(nullptr));
    FieldEditor editor({width, true, 0, prompt.min < 0}, std::to_string(offered));
    for (;;) {
        const int key = edit_answer(screen, console, editor, place, prompt.row, width);
        if (key == kEsc || editor.text().empty()) {
            draw_field_text(screen, place.answer_col, prompt.row, width, std::to_string(offered),
                            place.answer);
            return offered;
        }
        const ParsedValue parsed = parse_field_text(range, editor.text());
        if (parsed.in_range) {
            return static_cast<int>(parsed.number);
        }
        show_refusal(screen, console, prompt.speaker, place.answer_col, prompt.row,
                     range_message(prompt.min, prompt.max, 0), prompt.refusal);
        editor.reselect();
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

}  // namespace ui
