#pragma once

#include <optional>
#include <string>

#include "costing/screens/editor_context.h"
#include "ui/existing_or_new_file.h"
#include "ui/screen.h"

namespace costing {

/// The colour of the resource editors' screens.
inline constexpr ui::TextColour kEntryColour{ui::kYellow, ui::kBlue};

/// The start of every data screen of the resource editors: the screen cleared in
/// kEntryColour, a double frame over rows 1..24 in light cyan and " F10 to Continue " at
/// column 60 of row 1. The screen's colour is left at kEntryColour.
void draw_entry_frame(ui::Screen& screen);

/// The editor's file: the window over columns 2..78 in kEntryColour, then an existing file
/// matching `mask` or a new name given `extension`, asked with `new_name_prompt`.
std::optional<ui::ChosenFile> choose_editor_file(ResourceEditor& editor, const std::string& mask,
                                                 const std::string& new_name_prompt,
                                                 const std::string& extension);

}  // namespace costing
