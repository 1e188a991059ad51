#pragma once

#include <functional>
#include <optional>
#include <string>

#include "costing/screens/editor_context.h"
#include "ui/existing_or_new_file.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace costing {

/// The colours of the resource editors' screens on a colour display.
struct EntryColours {
    ui::TextColour screen{ui::kYellow, ui::kBlue};
    ui::TextColour frame{ui::kLightCyan, ui::kBlue};
    ui::TextColour title{ui::kYellow, ui::kRed};
    ui::TextColour notice{ui::kWhite, ui::kRed};  // the amount line and the input error
    ui::TextColour footer{ui::kYellow, ui::kMagenta};
    ui::TextColour help{ui::kWhite, ui::kMagenta};
    ui::TextColour intro{ui::kWhite, ui::kBlue};  // the allocation editor's first page
    ui::FormColours form{};
};

/// The colours above, or black and white on a monochrome display, as the other data-entry
/// screens have them.
EntryColours entry_colours(bool monochrome);

/// The start of every data screen of the resource editors: the screen cleared, a double
/// frame over rows 1..24 and " F10 to Continue " at column 60 of row 1. The screen's colour
/// is left at `colours.screen`.
void draw_entry_frame(ui::Screen& screen, const EntryColours& colours);

/// The editor's file: the window over columns 2..78 in the screen's colour, then an existing file
/// matching `mask` or a new name given `extension`, asked with `new_name_prompt`.
std::optional<ui::ChosenFile> choose_editor_file(ResourceEditor& editor, const std::string& mask,
                                                 const std::string& new_name_prompt,
                                                 const std::string& extension);

/// "Save changes and quit": runs `save`; a file that cannot be written is shown in the file
/// error window and false returned, so that the editor's menu comes back with the edits in
/// hand (to be saved again once the folder takes them, or left with "Quit without saving").
bool save_or_report(ResourceEditor& editor, const std::function<void()>& save);

}  // namespace costing
