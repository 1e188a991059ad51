#pragma once

#include <string>
#include <vector>

#include "ui/console.h"
#include "ui/file_system.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace ui {

/// Result codes of the picker, as the callers test them.
inline constexpr int kPickChosen = 0;
inline constexpr int kPickEscaped = 1;
inline constexpr int kPickNoFile = 3;

struct PickedFile {
    std::string name{};  // as on disk; empty unless chosen
    int code = kPickEscaped;
    bool operator==(const PickedFile&) const = default;
};

struct FilePickerColours {
    TextColour frame{kWhite, kCyan};
    TextColour name{kBlack, kCyan};
    TextColour highlight{kWhite, kBlack};
};

struct FilePickerOptions {
    std::string mask{};
    /// Top-left corner of the frame; col 0 centres the box across the screen.
    int col = 0;
    int row = 5;
    /// Names shown at once; a longer list scrolls.
    int visible = 12;
    FilePickerColours colours{};
};

/// A framed list of the files matching a mask, scrolled to keep the highlight in view.
/// Up, Down, PgUp, PgDn, Home and End move; a letter moves to the next name starting with
/// it; Return or a left click picks; Esc or the right button leaves.
class FilePicker {
  public:
    FilePicker(std::vector<std::string> names, FilePickerOptions options);

    Rect rect() const;
    void draw(Screen& screen) const;
    bool handle(const Input& input);

    bool done() const { return done_; }
    PickedFile result() const { return result_; }
    int highlighted() const { return highlighted_; }
    /// Index (0-based) of the first name shown.
    int first_shown() const { return first_shown_; }

  private:
    int count() const { return static_cast<int>(names_.size()); }
    int rows() const;
    void highlight(int index);
    void jump_to_letter(int key);

    std::vector<std::string> names_;
    FilePickerOptions options_;
    int highlighted_ = 0;
    int first_shown_ = 0;
    bool done_ = false;
    PickedFile result_;
};

/// Lists the files of `files` matching the mask (case-insensitively, sorted). With none,
/// returns kPickNoFile at once; otherwise waits for a choice or Esc. The screen under the
/// list is restored. A file system failure reaches the caller as a FileError.
PickedFile pick_file(Screen& screen, Console& console, const FileSystem& files,
                     const FilePickerOptions& options);

}  // namespace ui
