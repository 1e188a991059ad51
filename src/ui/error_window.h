#pragma once

#include <string>
#include <vector>

#include "formats/file_error.h"
#include "ui/console.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace ui {

/// The lines of the window that reports a file problem.
std::vector<std::string> file_error_lines(const formats::FileError& error);

/// Beeps, shows a framed window naming the file, the operation and the reason, waits for a
/// key and removes the window.
void show_file_error(Screen& screen, Console& console, Speaker& speaker,
                     const formats::FileError& error);

}  // namespace ui
