/*
 * Gets an editor the name of its file, either picked from the folder or typed as a new one. The
 * picker runs first, and any outcome but a chosen name leads to the name prompt. There a loop runs
 * until a name is accepted or the user leaves with Esc. The choice line, the prompt and the
 * overwrite question share one screen row, so the row is cleared before each of the last two.
 */
#include "ui/existing_or_new_file.h"

#include <cctype>

#include "formats/file_names.h"
#include "ui/file_picker.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/speaker.h"

namespace ui {

namespace {

constexpr int kChoiceRow = 3;
constexpr int kBaseNameLength = 8;

std::string capitalised(std::string text) {
    if (!text.empty()) {
        // The cast is needed because toupper is undefined for a negative char other than EOF.
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

/// A new name that is already a file of the folder replaces it only when the user says so:
/// an editor empties or overwrites its new file, and a slip of the name would lose the old.
bool agree_to_replace(Screen& screen, Console& console, const FileChoice& choice) {
    if (choice.speaker) {
        warning_beep(*choice.speaker);
    }
    screen.clear({3, kChoiceRow, 77, kChoiceRow});
    return ask_yes_no(screen, console,
                      {.text = "WARNING: FILE EXISTS. OVERWRITE (Y/N) ?  ",
                       .col = choice.prompt_col,
                       .row = kChoiceRow,
                       .offered = false});
}

std::optional<std::string> ask_new_base_name(Screen& screen, Console& console,
                                             const FileSystem& files, const FileChoice& choice) {
    // Lives outside the loop so that a refused or declined name is offered again for correction.
    std::string typed;
    for (;;) {
        screen.clear({3, kChoiceRow, 77, kChoiceRow});
        std::optional<std::string> answer = ask_string(screen, console,
                                                       {.text = choice.new_name_prompt,
                                                        .col = choice.prompt_col,
                                                        .row = kChoiceRow,
                                                        .max_length = kBaseNameLength,
                                                        .initial = typed});
        if (!answer) {
            return std::nullopt;
        }
        typed = *answer;
        // The name is checked before the folder is asked, so exists only sees names that passed.
        std::optional<std::string> problem = formats::base_name_problem(typed);
        if (!problem) {
            if (!files.exists(typed + choice.extension) ||
                agree_to_replace(screen, console, choice)) {
                return typed;
            }
            // The user has just declined, so the name is asked again without a refusal message.
            continue;
        }
        show_refusal(screen, console, choice.speaker, choice.prompt_col, kChoiceRow,
                     capitalised(*problem), {kYellow, kRed});
    }
}

}  // namespace

std::optional<ChosenFile> choose_existing_or_new_file(Screen& screen, Console& console,
                                                      const FileSystem& files,
                                                      const FileChoice& choice) {
    screen.write_centred(kChoiceRow,
                         "Press <return> to select an existing file or <Esc> to create a new one");
    FilePickerOptions options;
    options.mask = choice.mask;
    const PickedFile picked = pick_file(screen, console, files, options);
    // Esc in the picker and a folder without a match both fail this test and go on to the name
    // prompt.
    if (picked.code == kPickChosen && !picked.name.empty()) {
        return ChosenFile{picked.name, false};
    }
    std::optional<std::string> base = ask_new_base_name(screen, console, files, choice);
    if (!base) {
        return std::nullopt;
    }
    // The flag is true also when the user agreed to overwrite a file, so is_new does not mean that
    // the name is free.
    return ChosenFile{*base + choice.extension, true};
}

}  // namespace ui
