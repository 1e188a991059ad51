#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/file_error.h"
#include "ui/console.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace ui {

inline constexpr std::string_view kBackToTheMenu = "Press any key to return to the menu";

/// The lines of the window that reports a file problem, ending with `closing`.
std::vector<std::string> file_error_lines(const formats::FileError& error,
                                          std::string_view closing = kBackToTheMenu);

/// Beeps, shows a framed window naming the file, the operation and the reason, waits for a
/// key and removes the window.
void show_file_error(Screen& screen, Console& console, Speaker& speaker,
                     const formats::FileError& error,
                     std::string_view closing = kBackToTheMenu);

}  // namespace ui
