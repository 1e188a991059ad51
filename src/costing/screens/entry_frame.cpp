#include "costing/screens/entry_frame.h"

namespace costing {

void draw_entry_frame(ui::Screen& screen) {
    screen.set_colour(kEntryColour);
    screen.clear();
    screen.set_colour(ui::kLightCyan, ui::kBlue);
    screen.frame({1, 1, ui::kColumns, 24}, ui::Border::double_line);
    screen.set_colour(kEntryColour);
    screen.write(60, 1, " F10 to Continue ");
}

std::optional<ui::ChosenFile> choose_editor_file(ResourceEditor& editor, const std::string& mask,
                                                 const std::string& new_name_prompt,
                                                 const std::string& extension) {
    editor.screen.set_colour(kEntryColour);
    editor.screen.clear();
    editor.screen.frame({2, 1, 78, 25}, ui::Border::double_line);
    return ui::choose_existing_or_new_file(editor.screen, editor.console, editor.files,
                                           {.mask = mask,
                                            .new_name_prompt = new_name_prompt,
                                            .prompt_col = 10,
                                            .extension = extension,
                                            .speaker = &editor.speaker});
}

}  // namespace costing
