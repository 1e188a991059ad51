/*
 * Shows one series as full-screen pages, leaving the layout to series_table_pages and holding each
 * page until a key. Which key it was does not matter, so the pages cannot be cut short.
 */
#include "output/screens/series_table_screen.h"

#include "output/series_table.h"

namespace output {

namespace {

constexpr ui::TextColour kTableColour{ui::kBlack, ui::kLightGray};
constexpr ui::TextColour kTimeColour{ui::kRed, ui::kLightGray};

}  // namespace

void show_series_table(ui::Screen& screen, ui::Console& console,
                       const formats::OutputSeriesRecord& record) {
    for (const TablePage& page : series_table_pages(record, TableMedium::screen)) {
        screen.set_colour(kTableColour);
        screen.clear();
        // A full screen page is 2 title lines, 1 blank and 7 groups of 3 lines, so its text ends
        // on row 24.
        int row = 1;
        for (const TableLine& line : page) {
            screen.set_colour(line.kind == TableLineKind::time ? kTimeColour : kTableColour);
            screen.write(1, row++, line.text);
        }
        screen.set_colour(kTableColour);
        screen.write(1, ui::kRows, "Press any key to continue");
        ui::show_and_read_key(console, screen);
    }
}

}  // namespace output
