/*
 * Runs a framed menu as a small state machine. handle turns one key or click into a moved
 * highlight or a finished choice, and draw paints the current state without changing it. Both take
 * the box from rect, so a click is matched against the same rows that were painted. run_list_menu
 * alternates the two until done_ is set; after that, handle ignores further input.
 */
#include "ui/list_menu.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace ui {

namespace {

/// The character an item is picked by: the first one of its text that is not blank.
char first_letter(const std::string& text) {
    for (char ch : text) {
        if (ch != ' ') {
            // toupper is undefined for negative values, which a plain char above 127 can have;
            // hence the cast to unsigned char first.
            return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
    }
    return 0;
}

}  // namespace

ListMenu::ListMenu(ListMenuOptions options) : options_(std::move(options)) {
    // The inner max keeps the upper bound at 1 for an empty list, since clamp needs its bounds in
    // order. With four items, an initial of 9 becomes 4.
    highlighted_ = std::clamp(options_.initial, 1, std::max(1, count()));
}

std::string ListMenu::label(int item) const {
    const std::string& text = options_.items[static_cast<std::size_t>(item - 1)];
    return options_.numbered ? fmt::format("{}. {}", item, text) : text;
}

int ListMenu::label_width() const {
    int width = 0;
    for (int item = 1; item <= count(); ++item) {
        width = std::max(width, static_cast<int>(label(item).size()));
    }
    return width;
}

Rect ListMenu::rect() const {
    // A blank on each side of the text, then the frame.
    const int width = std::min(kColumns, label_width() + 4);
    const int height = std::min(kRows, count() + 2);
    const int left = options_.col > 0 ? options_.col : (kColumns - width) / 2 + 1;
    // Four items give a height of 6, so the box runs from row 13 - 3 = 10 to row 15. The max keeps
    // a tall box from starting above row 1.
    const int top = options_.row > 0 ? options_.row : std::max(1, 13 - height / 2);
    return {left, top, left + width - 1, top + height - 1};
}

void ListMenu::draw(Screen& screen) const {
    KeptColour kept(screen);
    const Rect box = rect();
    screen.set_colour(options_.colours.frame);
    screen.frame(box, options_.border);
    const Rect inside = box.inside();
    for (int item = 1; item <= count() && item <= inside.height(); ++item) {
        const int row = inside.top + item - 1;
        const bool lit = item == highlighted_;
        screen.set_colour(lit ? options_.colours.highlight : options_.colours.item);
        screen.clear({inside.left, row, inside.right, row});
        const std::string text = label(item);
        screen.write(inside.left + 1, row, text);
        const auto hot = text.find_first_not_of(' ');
        // The highlighted row keeps one colour throughout; on other rows the first non-blank
        // character is written again in the hot colour. In a numbered menu that is the digit.
        if (!lit && hot != std::string::npos) {
            screen.set_colour(options_.colours.hot);
            screen.write(inside.left + 1 + static_cast<int>(hot), row, text.substr(hot, 1));
        }
    }
    screen.move_cursor(inside.left + 1, inside.top + highlighted_ - 1);
}

void ListMenu::choose(int item) {
    highlighted_ = item;
    choice_ = item;
    done_ = true;
}

bool ListMenu::pick_by_letter(int key) {
    // Extended keys and typed characters beyond ASCII stop here; narrowed to a char, they could
    // match the wrong letter.
    if (key <= kSpace || key >= 127) {
        return false;
    }
    const char wanted = static_cast<char>(std::toupper(key));
    std::vector<int> matches;
    for (int item = 1; item <= count(); ++item) {
        if (first_letter(options_.items[static_cast<std::size_t>(item - 1)]) == wanted) {
            matches.push_back(item);
        }
    }
    if (matches.empty()) {
        return false;
    }
    if (matches.size() == 1) {
        choose(matches.front());
        return true;
    }
    // Several items share the letter: step through them and let Return decide.
    const auto next =
        std::find_if(matches.begin(), matches.end(), [&](int item) { return item > highlighted_; });
    // With items 2 and 3 sharing a letter and the highlight on 1, repeated presses go to 2, 3 and
    // back to 2.
    highlighted_ = next != matches.end() ? *next : matches.front();
    return true;
}

bool ListMenu::handle(const Input& input) {
    // Without the check for an empty list, Up would set the highlight to count(), which is 0 and
    // no valid item.
    if (done_ || count() == 0) {
        return false;
    }
    if (input.is_click()) {
        if (input.key == kMouseRight) {
            done_ = true;
            choice_ = kNoChoice;
            return true;
        }
        const Rect inside = rect().inside();
        // If the first item is on row 10, a click on row 12 gives 12 - 10 + 1 = 3.
        const int item = input.row - inside.top + 1;
        if (inside.contains(input.col, input.row) && item >= 1 && item <= count()) {
            choose(item);
            return true;
        }
        return false;
    }
    switch (input.key) {
        case kUp:
            highlighted_ = highlighted_ == 1 ? count() : highlighted_ - 1;
            return true;
        case kDown:
            highlighted_ = highlighted_ == count() ? 1 : highlighted_ + 1;
            return true;
        case kHome:
        case kPgUp:
            highlighted_ = 1;
            return true;
        case kEnd:
        case kPgDn:
            highlighted_ = count();
            return true;
        case kReturn:
            choose(highlighted_);
            return true;
        case kEsc:
            done_ = true;
            choice_ = kNoChoice;
            return true;
        default:
            break;
    }
    // A digit beyond the last item is not consumed here; it falls through to the letter search,
    // where it can still match an item whose text starts with it.
    if (options_.numbered && input.key >= '1' && input.key <= '9' && input.key - '0' <= count()) {
        choose(input.key - '0');
        return true;
    }
    return pick_by_letter(input.key);
}

int run_list_menu(Screen& screen, Console& console, const ListMenuOptions& options) {
    ListMenu menu(options);
    // handle never finishes an empty menu, so the loop below would not end without this return.
    if (options.items.empty()) {
        return kNoChoice;
    }
    while (!menu.done()) {
        menu.draw(screen);
        menu.handle(show_and_read_input(console, screen));
    }
    // The last input may have moved the highlight after the previous draw, as a digit does, so the
    // chosen item is shown once more.
    menu.draw(screen);
    return menu.choice();
}

}  // namespace ui
