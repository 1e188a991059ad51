/*
 * Lays out one series as pages of text lines for the screen or the printer. The largest mean fixes
 * one layout for the whole table, which sets how many intervals share a row and so the number of
 * rows and pages. Each page gets a heading and up to seven row groups of a TIME, a MEAN and an SD
 * line.
 */
#include "output/series_table.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace output {

namespace {

constexpr int kRowGroupsPerPage = 7;

struct Layout {
    int per_row;     // intervals to a row
    int width;       // characters of a cell, before its two blanks
    int mean_decimals;
    int sd_decimals;
};

Layout layout_of(const formats::OutputSeriesRecord& record, int n, TableMedium medium) {
    // The peak starts at 0 and looks at means only, so negative means and large deviations do not
    // change the layout. A NaN mean is passed over, since comparing with it is false.
    float peak = 0;
    for (int k = 1; k <= n; ++k) {
        peak = std::max(peak, record.mean[static_cast<std::size_t>(k)]);
    }
    if (peak > 999999) {
        return {6, 9, 0, medium == TableMedium::screen ? 2 : 0};
    }
    // A peak of 998.5 gives "998.50", which just fills the 6 characters; from 999 up the decimals
    // go to keep the width.
    const int decimals = peak < 999 ? 2 : 0;
    return {9, 6, decimals, decimals};
}

/// A number right-aligned in `width` with `decimals` decimals; a whole number is rounded
/// half away from zero, as the tables have always printed it.
std::string cell(double value, int width, int decimals) {
    if (decimals == 0) {
        // Formatting alone would round a tie to even, making 2.5 a "2"; here it becomes "3". A
        // value such as -0.4 rounds to negative zero, hence the reset below.
        value = std::round(value);
        if (value == 0) {
            value = 0;  // no "-0"
        }
    }
    return fmt::format("{:{}.{}f}  ", value, width, decimals);
}

/// The three lines of the intervals first..last.
void add_row_group(TablePage& page, const formats::OutputSeriesRecord& record,
                   const Layout& layout, int first, int last) {
    std::string time = "TIME";
    std::string mean = "MEAN  ";
    std::string sd = "SD    ";
    for (int k = first; k <= last; ++k) {
        const auto i = static_cast<std::size_t>(k);
        time += fmt::format("{:>{}}  ", k, layout.width);
        mean += cell(record.mean[i], layout.width, layout.mean_decimals);
        sd += cell(record.std_dev[i], layout.width, layout.sd_decimals);
    }
    page.push_back({TableLineKind::time, time});
    page.push_back({TableLineKind::values, mean});
    page.push_back({TableLineKind::values, sd});
}

void add_blanks(TablePage& page, int count) {
    for (int i = 0; i < count; ++i) {
        page.push_back({TableLineKind::blank, ""});
    }
}

/// The lines above the rows of a page; `remainder_alone` when the page holds only the
/// short last row.
TablePage page_heading(const formats::OutputSeriesRecord& record, const Layout& layout,
                       TableMedium medium, bool remainder_alone) {
    TablePage page;
    if (medium == TableMedium::screen) {
        page.push_back({TableLineKind::heading, "  " + record.title_line_1});
        page.push_back({TableLineKind::heading, record.title_line_2});
        add_blanks(page, remainder_alone ? 2 : 1);
        return page;
    }
    // Printer headings have one blank above and two below the titles; a wide table has three
    // below, or none above and two below when its short row is alone.
    const bool wide = layout.per_row == 6;
    if (!(wide && remainder_alone)) {
        add_blanks(page, 1);
    }
    page.push_back({TableLineKind::heading, record.title_line_1});
    page.push_back({TableLineKind::heading, record.title_line_2});
    add_blanks(page, wide && !remainder_alone ? 3 : 2);
    return page;
}

}  // namespace

std::vector<TablePage> series_table_pages(const formats::OutputSeriesRecord& record,
                                          TableMedium medium) {
    const int n = formats::interval_count(record);
    const Layout layout = layout_of(record, n, medium);
    const int full_rows = n / layout.per_row;
    const int rows = full_rows + (n % layout.per_row != 0 ? 1 : 0);

    std::vector<TablePage> pages;
    // A series without intervals still gets one page, with its titles only.
    if (rows == 0) {
        pages.push_back(page_heading(record, layout, medium, false));
        return pages;
    }
    for (int row = 0; row < rows; row += kRowGroupsPerPage) {
        const int last_row = std::min(rows, row + kRowGroupsPerPage);
        // full_rows is also the index of the short row. With 65 intervals at 9 to a row it is 7,
        // so the second page starts on it and holds only intervals 64 and 65.
        const bool remainder_alone = row == full_rows;
        TablePage page = page_heading(record, layout, medium, remainder_alone);
        for (int r = row; r < last_row; ++r) {
            const int first = r * layout.per_row + 1;
            add_row_group(page, record, layout, first, std::min(n, first + layout.per_row - 1));
            if (medium == TableMedium::printer) {
                add_blanks(page, 1);
            }
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace output
