#pragma once

#include <string>
#include <vector>

#include "ui/console.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace patients {

inline constexpr ui::TextColour kFrameColour{ui::kLightCyan, ui::kBlue};
inline constexpr ui::TextColour kLabelColour{ui::kWhite, ui::kBlue};
inline constexpr ui::TextColour kHeadingColour{ui::kYellow, ui::kBlue};

/// The frame of the patients' data-entry screens: the screen cleared, a double frame
/// over rows 1..24 and the F1 and F10 reminders on its top edge.
void draw_data_entry_frame(ui::Screen& screen, ui::TextColour frame = kFrameColour,
                           ui::TextColour label = kLabelColour);

using ui::cursor_keys_line;

/// A help window over `rect` with the given lines; any key closes it.
struct HelpText {
    ui::Rect rect;
    std::vector<std::string> lines;
};

void show_help(ui::Screen& screen, ui::Console& console, const HelpText& help);

}  // namespace patients
