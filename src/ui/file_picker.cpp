/*
 * Shows a framed, scrolling list of file names and turns keys and clicks into a picked name or a
 * result code. pick_file lists the files, then alternates drawing and handling one input until the
 * picker is done. The state is the highlighted index and the first index shown; moves go through
 * highlight, which changes both together so that the highlight stays in view. Drawing only reads
 * that state, so input can be handled without a screen.
 */
#include "ui/file_picker.h"

#include <algorithm>
#include <cctype>

#include "ui/window.h"

namespace ui {

namespace {

inline constexpr std::uint8_t kArrowUp = 24;
inline constexpr std::uint8_t kArrowDown = 25;
inline constexpr int kMinimumWidth = 14;

char upper(char ch) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

}  // namespace

FilePicker::FilePicker(std::vector<std::string> names, FilePickerOptions options)
    : names_(std::move(names)), options_(std::move(options)) {
    // An empty list is finished from the start, so handle returns before it could index the names
    // or clamp to a last index of -1.
    if (names_.empty()) {
        done_ = true;
        result_ = {"", kPickNoFile};
    }
}

int FilePicker::rows() const {
    // At least one row, and at most what leaves two screen rows for the frame.
    return std::clamp(std::min(options_.visible, count()), 1, kRows - 2);
}

Rect FilePicker::rect() const {
    // The mask counts with the blank that draw puts on each side of it in the top border.
    int longest = static_cast<int>(options_.mask.size()) + 2;
    for (const auto& name : names_) {
        longest = std::max(longest, static_cast<int>(name.size()));
    }
    // The 4 extra columns are the frame and a blank on each side. With names of up to 9 characters
    // the minimum of 14 applies, so the box is 18 wide and, centred on 80 columns, runs from 32 to
    // 49.
    const int width = std::min(kColumns, std::max(kMinimumWidth, longest) + 4);
    const int left = options_.col > 0 ? options_.col : (kColumns - width) / 2 + 1;
    // The upper limit keeps the bottom border on the screen: 12 names on 25 rows allow a top row
    // of at most 12.
    const int top = std::clamp(options_.row, 1, kRows - rows() - 1);
    return {left, top, left + width - 1, top + rows() + 1};
}

void FilePicker::draw(Screen& screen) const {
    KeptColour kept(screen);
    const Rect box = rect();
    const Rect inside = box.inside();
    screen.set_colour(options_.colours.frame);
    screen.frame(box, Border::double_line);
    screen.write_centred(box.left, box.right, box.top, " " + options_.mask + " ");
    for (int line = 0; line < rows(); ++line) {
        const int index = first_shown_ + line;
        const int row = inside.top + line;
        screen.set_colour(index == highlighted_ ? options_.colours.highlight
                                                : options_.colours.name);
        // Clearing the row first removes what a longer name left there before the list scrolled.
        screen.clear({inside.left, row, inside.right, row});
        if (index < count()) {
            const auto& name = names_[static_cast<std::size_t>(index)];
            screen.write(inside.left + 1, row, name.substr(0, inside.width() - 2));
        }
    }
    // Arrows on the frame say that more names lie above or below.
    screen.set_colour(options_.colours.frame);
    // The arrows replace a piece of the right border. The frame is drawn anew each time, so an
    // arrow goes away once the list reaches that end.
    if (first_shown_ > 0) {
        screen.write_repeated(box.right, inside.top, kArrowUp, 1);
    }
    if (first_shown_ + rows() < count()) {
        screen.write_repeated(box.right, inside.bottom, kArrowDown, 1);
    }
    screen.move_cursor(inside.left + 1, inside.top + highlighted_ - first_shown_);
}

void FilePicker::highlight(int index) {
    highlighted_ = std::clamp(index, 0, count() - 1);
    if (highlighted_ < first_shown_) {
        first_shown_ = highlighted_;
    } else if (highlighted_ >= first_shown_ + rows()) {
        // Scrolls just far enough to make the highlight the last row: with 5 rows, moving to index
        // 5 gives a first index of 1.
        first_shown_ = highlighted_ - rows() + 1;
    }
}

void FilePicker::jump_to_letter(int key) {
    const char wanted = upper(static_cast<char>(key));
    // Starts after the highlight and wraps round, so repeating a letter goes through its names in
    // turn. The last step comes back to the highlighted name itself.
    for (int step = 1; step <= count(); ++step) {
        const int index = (highlighted_ + step) % count();
        const auto& name = names_[static_cast<std::size_t>(index)];
        if (!name.empty() && upper(name.front()) == wanted) {
            highlight(index);
            return;
        }
    }
}

// Returns whether the input was used. A letter counts as used even when no name starts with it.
bool FilePicker::handle(const Input& input) {
    if (done_) {
        return false;
    }
    if (input.is_click()) {
        if (input.key == kMouseRight) {
            done_ = true;
            result_ = {"", kPickEscaped};
            return true;
        }
        const Rect inside = rect().inside();
        const int index = first_shown_ + input.row - inside.top;
        // The index may be out of range for a click outside the box, so it is used only after this
        // test.
        if (inside.contains(input.col, input.row) && index < count()) {
            highlight(index);
            done_ = true;
            result_ = {names_[static_cast<std::size_t>(index)], kPickChosen};
            return true;
        }
        return false;
    }
    switch (input.key) {
        case kUp:
            highlight(highlighted_ - 1);
            return true;
        case kDown:
            highlight(highlighted_ + 1);
            return true;
        case kPgUp:
            highlight(highlighted_ - rows());
            return true;
        case kPgDn:
            highlight(highlighted_ + rows());
            return true;
        case kHome:
            highlight(0);
            return true;
        case kEnd:
            highlight(count() - 1);
            return true;
        case kReturn:
            done_ = true;
            result_ = {names_[static_cast<std::size_t>(highlighted_)], kPickChosen};
            return true;
        case kEsc:
            done_ = true;
            result_ = {"", kPickEscaped};
            return true;
        default:
            break;
    }
    // Only codes in this range reach the cast to char in jump_to_letter, so no larger key code can
    // be cut down to a letter.
    if (input.key > kSpace && input.key < 127) {
        jump_to_letter(input.key);
        return true;
    }
    return false;
}

PickedFile pick_file(Screen& screen, Console& console, const FileSystem& files,
                     const FilePickerOptions& options) {
    FilePicker picker(files.list(options.mask), options);
    if (picker.done()) {
        return picker.result();
    }
    // One window serves the whole loop because rect depends on the names and options alone, which
    // do not change while the picker runs.
    Window area(screen, picker.rect(), Border::none, options.colours.name);
    while (!picker.done()) {
        picker.draw(screen);
        picker.handle(show_and_read_input(console, screen));
    }
    area.close();
    return picker.result();
}

}  // namespace ui
