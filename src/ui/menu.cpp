/*
 * Runs a tree of nested pull-down menus on a text screen. The loop in run() reads one input at a
 * time and hands it to on_key or on_click, which change the stack levels_, whose last entry is the
 * menu that keys act on. Arrows, hot letters, hot keys and clicks all move the highlight there
 * first and then go through pick_current. That either pushes a submenu or calls the dispatcher,
 * whose reply follow() turns into a redraw, a close or the end of the loop. Menus are named by
 * index and looked up in the tree again at each step, so the dispatcher's changes show at the next
 * draw.
 */
#include "ui/menu.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "ui/keys.h"
#include "ui/window.h"

namespace ui {

// The returned index is what MenuItem::submenu stores, so a submenu has to be added before the
// item that opens it can be filled in.
int MenuTree::add_menu(std::string title, int width) {
    menus.push_back(Menu{std::move(title), width, {}});
    return static_cast<int>(menus.size()) - 1;
}

char hot_letter(const std::string& text) {
    for (char ch : text) {
        if (ch >= 'A' && ch <= 'Z') {
            return ch;
        }
    }
    return 0;
}

// Both corners are inclusive. Width 10 at column 1 gives right = 14: borders at 1 and 14, blanks
// at 2 and 13, text in 3 to 12. An empty menu still gets one blank row.
Rect menu_rect(const Menu& menu, int col, int row) {
    int items = std::max<int>(1, static_cast<int>(menu.items.size()));
    return {col, row, col + menu.width + 3, row + items + 1};
}

namespace {

char upper(int key) {
    return (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : static_cast<char>(key);
}

/// One run of the menu loop: the stack of open menus and what the keys do to it.
class MenuRun {
  public:
    MenuRun(Screen& screen, Console& console, MenuTree& tree, int top, const MenuStyle& style,
            const Dispatcher& dispatch)
        : screen_(screen),
          console_(console),
          tree_(tree),
          top_(top),
          style_(style),
          dispatch_(dispatch) {}

    // Also runs when reading input or the dispatcher throws, so the windows come off the screen
    // while the exception passes through run_menus.
    ~MenuRun() { close_to(0); }

    void run() {
        if (style_.open_at_start) {
            open_top();
        }
        while (running_) {
            Input input = show_and_read_input(console_, screen_);
            if (input.is_click()) {
                on_click(input);
            } else {
                on_key(input.key);
            }
        }
    }

  private:
    // An open menu: its index in the tree, the index of its highlighted item, its frame after any
    // shift, and the window it owns.
    struct Level {
        int menu;
        int item;
        Rect rect;
        std::unique_ptr<Window> window;
    };

    const Menu& menu_of(const Level& level) const { return tree_.menus.at(level.menu); }
    const MenuItem& item_of(const Level& level, int item) const {
        return menu_of(level).items.at(item);
    }

    void open(int menu, int col, int row) {
        const Menu& m = tree_.menus.at(menu);
        Rect rect = menu_rect(m, col, row);
        // A frame that would pass the bottom or right edge is moved back by the overshoot and
        // keeps its size. With 25 rows, a bottom of 27 moves the top up by 2.
        if (rect.bottom > kRows) {
            rect.top -= rect.bottom - kRows;
            rect.bottom = kRows;
        }
        if (rect.right > kColumns) {
            rect.left -= rect.right - kColumns;
            rect.right = kColumns;
        }
        // The window has to exist before anything is drawn in its rectangle, because closing it
        // brings back what was there.
        Level level{menu, 0, rect,
                    std::make_unique<Window>(screen_, rect, style_.border, style_.active)};
        level.item = first_active(m);
        levels_.push_back(std::move(level));
        draw(levels_.back());
    }

    void open_top() { open(top_, style_.top_col, style_.top_row); }

    // Places the submenu just right of the frame, its top border level with the current item: from
    // a frame spanning columns 1 to 14 and starting at row 1, item 0 opens at column 15, row 2.
    // The arguments are plain numbers, so it does not matter that the push in open() can move the
    // levels and leave `level` dangling.
    void open_submenu_of_current() {
        Level& level = levels_.back();
        const MenuItem& item = item_of(level, level.item);
        open(item.submenu, level.rect.right + 1, level.rect.top + 1 + level.item);
    }

    /// Closes menus until `depth` remain open.
    void close_to(std::size_t depth) {
        // The innermost menu goes first, so overlapping windows are undone in the reverse order of
        // opening. A depth at or above the current size changes nothing, which lets callers use
        // close_to(1) with no menu open.
        while (levels_.size() > depth) {
            levels_.back().window->close();
            levels_.pop_back();
        }
    }

    static int first_active(const Menu& menu) {
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            if (menu.items[i].active) {
                return static_cast<int>(i);
            }
        }
        // With nothing active the highlight rests on item 0, and pick_current refuses it as
        // inactive.
        return 0;
    }

    void draw(const Level& level) {
        KeptColour kept(screen_);
        const Menu& menu = menu_of(level);
        screen_.set_colour(style_.frame);
        screen_.frame(level.rect, style_.border);
        // Two columns are kept for the corners. The max stops a negative length from turning into
        // a huge unsigned count, which would let the whole title through.
        std::string title = menu.title.substr(0, std::max(0, level.rect.width() - 2));
        screen_.write_centred(level.rect.left, level.rect.right, level.rect.top, title);
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            draw_item(level, static_cast<int>(i));
        }
    }

    void draw_item(const Level& level, int index) {
        KeptColour kept(screen_);
        const Menu& menu = menu_of(level);
        const MenuItem& item = menu.items.at(index);
        int row = level.rect.top + 1 + index;
        int col = level.rect.left + 2;
        // Cutting and then padding to the full width makes the highlight bar equally long on every
        // item and wipes out a longer text drawn there before.
        std::string text = item.text.substr(0, menu.width);
        text.resize(menu.width, ' ');
        // The highlight wins over the active and inactive colours, so an inactive item can look
        // highlighted when the menu has no active one.
        bool highlighted = index == level.item;
        TextColour colour = highlighted   ? style_.highlight
                            : item.active ? style_.active
                                          : style_.inactive;
        screen_.set_colour(colour);
        screen_.write(col - 1, row, " " + text + " ");
        char hot = hot_letter(item.text);
        if (item.active && !highlighted && hot != 0) {
            // hot is the first capital in the text, so find lands on that very letter: in "eXit"
            // at = 1, one column right of the text start. A letter beyond the width was cut off
            // above and must not be written over the border.
            std::size_t at = item.text.find(hot);
            if (at < static_cast<std::size_t>(menu.width)) {
                screen_.set_colour(style_.hot_letter);
                screen_.write(col + static_cast<int>(at), row, std::string(1, hot));
            }
        }
    }

    void move_highlight(int to) {
        Level& level = levels_.back();
        int from = level.item;
        // Has to change before the two draws, since draw_item compares each index with level.item
        // to choose the colour.
        level.item = to;
        draw_item(level, from);
        draw_item(level, to);
    }

    void step(int direction) {
        Level& level = levels_.back();
        int count = static_cast<int>(menu_of(level).items.size());
        for (int i = 1; i <= count; ++i) {
            // In C++ the remainder of a negative number is negative, hence the added count: from
            // item 0 going up among 4, -1 % 4 + 4 gives 3. The last try, i == count, is the
            // current item itself, so a lone active item keeps the highlight. An empty menu never
            // reaches the division.
            int candidate = ((level.item + direction * i) % count + count) % count;
            if (item_of(level, candidate).active) {
                move_highlight(candidate);
                return;
            }
        }
    }

    void pick_current() {
        Level& level = levels_.back();
        const MenuItem& item = item_of(level, level.item);
        if (!item.active) {
            return;
        }
        // A submenu takes precedence over the code: an item that has both opens its menu and its
        // code is not dispatched.
        if (item.submenu != kNoSubmenu) {
            open_submenu_of_current();
            return;
        }
        // Nothing here uses `item` after the call, because the dispatcher may change the tree and
        // invalidate the reference.
        follow(dispatch_(item.code));
    }

    void follow(MenuReply reply) {
        switch (reply) {
            case MenuReply::stay:
                break;
            case MenuReply::redraw_item:
                if (!levels_.empty()) {
                    draw_item(levels_.back(), levels_.back().item);
                }
                break;
            case MenuReply::redraw_menu:
                if (!levels_.empty()) {
                    draw(levels_.back());
                }
                break;
            case MenuReply::close_submenu:
                // With two menus open the inner one closes and its parent becomes current, the
                // highlight still on the item that opened it. With one open there is no parent to
                // return to, so the loop ends.
                if (levels_.size() > 1) {
                    close_to(levels_.size() - 1);
                } else {
                    finish();
                }
                break;
            case MenuReply::close_all:
                finish();
                break;
        }
    }

    // Leaves levels_ empty while the input is still being handled, so code that calls pick_current
    // must not touch levels_.back() afterwards.
    void finish() {
        close_to(0);
        running_ = false;
    }

    /// The items leading from the top menu to the active item with this hot key.
    std::optional<std::vector<int>> path_to_hot_key(int menu, int key, int depth) const {
        // A path that repeats no menu holds at most menus.size() of them, so a greater depth can
        // only come from a cycle.
        if (depth > static_cast<int>(tree_.menus.size())) {
            return std::nullopt;  // a menu that contains itself
        }
        const auto& items = tree_.menus.at(menu).items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // An inactive item hides its whole submenu, so hot keys below it are not found either.
            if (!items[i].active) {
                continue;
            }
            // The search goes depth first in item order, so of two items with the same hot key the
            // first one met wins.
            if (items[i].hot_key == key) {
                return std::vector<int>{static_cast<int>(i)};
            }
            if (items[i].submenu != kNoSubmenu) {
                if (auto rest = path_to_hot_key(items[i].submenu, key, depth + 1)) {
                    // Each level puts its own index in front as the recursion returns, so the path
                    // reads from the top down: {0, 1} is the second item in the submenu of the
                    // first.
                    rest->insert(rest->begin(), static_cast<int>(i));
                    return rest;
                }
            }
        }
        return std::nullopt;
    }

    // The path is looked up before anything closes, so an unknown key leaves the open menus alone.
    // Otherwise the menus are rebuilt from the top one along the path, as if the user had walked
    // there, and the last item is picked.
    bool pick_by_hot_key(int key) {
        auto path = path_to_hot_key(top_, key, 0);
        if (!path) {
            return false;
        }
        close_to(1);
        if (levels_.empty()) {
            open_top();
        }
        for (std::size_t step = 0; step < path->size(); ++step) {
            move_highlight((*path)[step]);
            if (step + 1 < path->size()) {
                open_submenu_of_current();
            }
        }
        pick_current();
        return true;
    }

    bool pick_by_letter(int key) {
        Level& level = levels_.back();
        const auto& items = menu_of(level).items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            char hot = hot_letter(items[i].text);
            // The test for 0 keeps an item without a capital letter from matching a key that
            // converts to 0.
            if (items[i].active && hot != 0 && hot == upper(key)) {
                move_highlight(static_cast<int>(i));
                pick_current();
                return true;
            }
        }
        return false;
    }

    void on_key(int key) {
        // Hot keys come first, whether or not a menu is open, so an item's hot key overrides any
        // meaning the key has below. Key 0 is left out because a hot_key of 0 means none and would
        // match it.
        if (key != 0 && key >= kExtended && pick_by_hot_key(key)) {
            return;
        }
        if (levels_.empty()) {
            if (key == kF10) {
                open_top();
            }
            return;
        }
        switch (key) {
            case kUp:
                step(-1);
                return;
            case kDown:
                step(+1);
                return;
            case kHome:
                step_to_end(false);
                return;
            case kEnd:
                step_to_end(true);
                return;
            case kReturn:
                pick_current();
                return;
            // Unlike Return, Right does nothing on an item without a submenu, so it cannot trigger
            // a pick.
            case kRight: {
                const MenuItem& item = item_of(levels_.back(), levels_.back().item);
                if (item.active && item.submenu != kNoSubmenu) {
                    open_submenu_of_current();
                }
                return;
            }
            case kEsc:
            case kLeft:
                if (levels_.size() > 1) {
                    close_to(levels_.size() - 1);
                }
                return;
            case kF10:
                // Goes back to the top menu, whose highlight stays where it was, rather than
                // closing it.
                close_to(1);
                return;
            default:
                pick_by_letter(key);
        }
    }

    void step_to_end(bool last) {
        Level& level = levels_.back();
        const auto& items = menu_of(level).items;
        int count = static_cast<int>(items.size());
        for (int i = 0; i < count; ++i) {
            int candidate = last ? count - 1 - i : i;
            if (items[candidate].active) {
                move_highlight(candidate);
                return;
            }
        }
    }

    void on_click(const Input& click) {
        if (click.key == kMouseRight) {
            on_key(kEsc);
            return;
        }
        // With the menus closed, a left click anywhere only opens the top menu; its position picks
        // nothing.
        if (levels_.empty()) {
            open_top();
            return;
        }
        // Searches from the innermost menu outwards, because a submenu shifted back from the
        // screen edge can cover its parent and the click belongs to the one on top.
        for (std::size_t depth = levels_.size(); depth-- > 0;) {
            const Level& level = levels_[depth];
            if (!level.rect.inside().contains(click.col, click.row)) {
                continue;
            }
            // The first item is one row below the top border: with the frame at row 2, a click on
            // row 4 is item 1. The range check below covers the blank row of an empty menu.
            int index = click.row - level.rect.top - 1;
            if (index >= static_cast<int>(menu_of(level).items.size()) ||
                !item_of(level, index).active) {
                return;
            }
            // Makes the clicked menu the last level, which is the one move_highlight and
            // pick_current act on. A click on an inactive item has already returned, so it leaves
            // deeper submenus open.
            close_to(depth + 1);
            move_highlight(index);
            pick_current();
            return;
        }
    }

    Screen& screen_;
    Console& console_;
    MenuTree& tree_;
    int top_;
    const MenuStyle& style_;
    const Dispatcher& dispatch_;
    // Outermost menu first; empty means the menus are closed, though the loop may still be
    // running.
    std::vector<Level> levels_;
    bool running_ = true;
};

}  // namespace

void run_menus(Screen& screen, Console& console, MenuTree& tree, int top_menu,
               const MenuStyle& style, const Dispatcher& dispatch) {
    MenuRun run(screen, console, tree, top_menu, style, dispatch);
    run.run();
}

}  // namespace ui
