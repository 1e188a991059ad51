/*
 * Paints the backdrop in layers, later ones over earlier ones: the blue screen with its double
 * frame, then the legend row, the title window and the prompt box. The screen keeps a current
 * colour that clearing, framing and writing use, so the colour is set ahead of each piece.
 */
#include "shell/main_screen.h"

namespace shell {

namespace {

void draw_legend(ui::Screen& screen) {
    struct Entry {
        int key_col;
        const char* key;
        int meaning_col;
        const char* meaning;
    };
    static const Entry kLegend[] = {
        {2, "F1", 4, "-Help"},
        {12, "F10", 15, "-Main Menu"},
        {28, "Alt-X", 33, "-Quit main menu"},
        {51, "Esc", 54, "-quit submenu"},
        {70, "\x18,\x19", 73, "-select"},
    };
    screen.set_colour(ui::kBlack, ui::kLightGray);
    screen.clear({1, 25, ui::kColumns, 25});
    for (const auto& entry : kLegend) {
        screen.set_colour(ui::kRed, ui::kLightGray);
        screen.write(entry.key_col, 25, entry.key);
        screen.set_colour(ui::kBlack, ui::kLightGray);
        screen.write(entry.meaning_col, 25, entry.meaning);
    }
}

void draw_title(ui::Screen& screen) {
    const ui::Rect title_window{14, 13, 66, 18};
    screen.set_colour(ui::kWhite, ui::kRed);
    // Cleared before it is framed, since clearing covers the border's cells too.
    screen.clear(title_window);
    screen.frame(title_window, ui::Border::double_line);
    // Columns 4 to 76 centre on 40, as the window's 14 to 66 do. The 41 characters fill columns 20
    // to 60, the same span that is underlined on the next row.
    screen.write_centred(4, 76, 15, "A I D S   S I M U L A T I O N   M O D E L");
    screen.write_repeated(20, 16, 247, 41);
}

void draw_prompt_box(ui::Screen& screen) {
    const ui::Rect box{18, 20, 62, 22};
    screen.set_colour(ui::kWhite, ui::kMagenta);
    screen.clear(box);
    screen.frame(box, ui::Border::double_line);
    screen.write(kPromptCol, kPromptRow, " First select model from Main Menu");
}

}  // namespace

void draw_main_screen(ui::Screen& screen) {
    screen.set_colour(ui::kLightCyan, ui::kBlue);
    screen.clear();
    screen.frame({2, 1, 79, 24}, ui::Border::double_line);
    draw_legend(screen);
    draw_title(screen);
    draw_prompt_box(screen);
    // Leaves the backdrop's colours current for whatever is written next.
    screen.set_colour(ui::kLightCyan, ui::kBlue);
}

}  // namespace shell
