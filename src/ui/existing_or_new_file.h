#pragma once

#include <optional>
#include <string>

#include "ui/console.h"
#include "ui/file_system.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace ui {

/// What an editor asks when it opens its file: the mask of existing files, and for a new
/// one the prompt and the extension its name is given.
struct FileChoice {
    std::string mask{};             // "*.rdt"
    std::string new_name_prompt{};  // "New Run Data File name (do not give extension .RDT):- "
    int prompt_col = 10;
    std::string extension{};  // ".RDT"
    /// Sounds the warning beep of a refused name; none is silent.
    Speaker* speaker = nullptr;
};

struct ChosenFile {
    std::string name{};  // an existing file's name on disk, or the new name and extension
    bool is_new = false;
    bool operator==(const ChosenFile&) const = default;
};

/// The start of every editor: "Press <return> to select an existing file or <Esc> to
/// create a new one" centred on row 3 in the screen's colour, and the picker. On Esc, or
/// when no file matches, row 3 is cleared (columns 3 to 77) and a base name is asked at
/// (prompt_col, 3): an empty name, or one that could not be a plain file of the folder, is
/// refused with a message and asked again; the name of a file that exists is taken only
/// when the user agrees to overwrite it, and asked again otherwise. Nothing when the user
/// leaves the name with Esc.
std::optional<ChosenFile> choose_existing_or_new_file(Screen& screen, Console& console,
                                                      const FileSystem& files,
                                                      const FileChoice& choice);

}  // namespace ui
