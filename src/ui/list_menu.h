#pragma once

#include <string>
#include <vector>

#include "ui/console.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace ui {

struct ListMenuColours {
    TextColour frame{kRed, kLightGray};
    TextColour item{kBlack, kLightGray};
    TextColour hot{kRed, kLightGray};
    TextColour highlight{kWhite, kBlack};
};

struct ListMenuOptions {
    std::vector<std::string> items{};
    /// The item (1-based) highlighted first.
    int initial = 1;
    /// Top-left corner of the frame; 0 centres the box across the screen (col) or on
    /// row 13 (row), between the headings and footers the menu screens put around it.
    int col = 0;
    int row = 0;
    /// Shows "1. ", "2. ", ... before the items and lets the digits 1..9 pick them.
    bool numbered = false;
    Border border = Border::double_line;
    ListMenuColours colours{};
};

/// What run_list_menu returns for Esc.
inline constexpr int kNoChoice = 0;

/// A framed list of items. Up and Down move the highlight (wrapping), Return picks it; an
/// item's first letter picks it, or, when several items share that letter, moves the
/// highlight to the next of them; with numbering, a digit picks that item. Esc and the
/// right mouse button give no choice; a left click picks the item under it.
class ListMenu {
  public:
    explicit ListMenu(ListMenuOptions options);

    Rect rect() const;
    void draw(Screen& screen) const;
    /// True when the key or click meant something to the menu.
    bool handle(const Input& input);

    int highlighted() const { return highlighted_; }
    bool done() const { return done_; }
    /// The chosen item, 1-based, or kNoChoice after Esc.
    int choice() const { return choice_; }

  private:
    int count() const { return static_cast<int>(options_.items.size()); }
    std::string label(int item) const;
    int label_width() const;
    bool pick_by_letter(int key);
    void choose(int item);

    ListMenuOptions options_;
    int highlighted_ = 1;
    bool done_ = false;
    int choice_ = kNoChoice;
};

/// Draws the menu and waits until an item is chosen (its number) or Esc (kNoChoice). The
/// menu stays drawn; the screen under it is the caller's to restore.
int run_list_menu(Screen& screen, Console& console, const ListMenuOptions& options);

}  // namespace ui
