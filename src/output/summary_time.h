#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "formats/file_set.h"

namespace output {

/// A link file's stamp: the date and time of the file itself.
using SummaryTime = formats::FileTime;

/// hour ":" minute "  on  " day "/" month "/" year: the minute in two digits, the year in
/// four, the rest without leading zeros ("9:05  on  3/7/1990").
std::string format_summary_time(const SummaryTime& time);

/// Where a link file's stamp comes from: the date and time of the file just created, given
/// open before anything is written to it.
using SummaryClock = std::function<SummaryTime(std::FILE* created_file)>;

/// The last-modified time of the open file, in local time. Throws FileError when the
/// file cannot be examined.
SummaryTime created_file_time(std::FILE* created_file);

using ComposeLines = std::function<std::vector<std::string>(const SummaryTime&)>;

/// A link file of CR LF lines to save, alone or in a set; `compose` makes the lines from
/// the stamp that `clock` reads off the file just created.
formats::FileToSave stamped_lines_file(const std::filesystem::path& file, SummaryClock clock,
                                       ComposeLines compose);

}  // namespace output
