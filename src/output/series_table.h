#pragma once

#include <string>
#include <vector>

#include "formats/output_series.h"

namespace output {

/// Where a table goes: the screen pages carry "  " before the first heading and show the
/// wide table's deviations with 2 decimals; the paper pages have their own blank lines.
enum class TableMedium { screen, printer };

enum class TableLineKind { heading, blank, time, values };

/// One line of a table page; the screen draws the "TIME" lines in red.
struct TableLine {
    TableLineKind kind = TableLineKind::blank;
    std::string text;
    bool operator==(const TableLine&) const = default;
};

using TablePage = std::vector<TableLine>;

/// The table of one series (its mean and standard deviation in each interval it holds),
/// headed by the record's two title lines, page by page. Rows of 9 intervals in cells of 6
/// characters, or of 6 in cells of 9 when a mean exceeds 999999; at most 7 rows to a page,
/// each interval shown once. A series of no interval is its heading alone.
std::vector<TablePage> series_table_pages(const formats::OutputSeriesRecord& record,
                                          TableMedium medium);

}  // namespace output
