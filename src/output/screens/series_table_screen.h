#pragma once

#include "formats/output_series.h"
#include "ui/console.h"
#include "ui/screen.h"

namespace output {

/// The table of one series on the whole screen, black on light grey with the "TIME" lines
/// in red, a page at a time; each page waits for a key.
void show_series_table(ui::Screen& screen, ui::Console& console,
                       const formats::OutputSeriesRecord& record);

}  // namespace output
