#pragma once

// Comma-separated values as RFC 4180 has them: fields separated by commas, records by
// CRLF or LF, a field in double quotes when it holds a comma, a quote or a line break, and
// a quote inside it doubled.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

using CsvRecord = std::vector<std::string>;

struct CsvTable {
    std::vector<CsvRecord> records;
    std::vector<int> lines;  // the line each record begins on, from 1
};

/// The records of a text; a last line break adds no empty record. Nothing when a quoted
/// field is never closed or a quote stands inside an unquoted field; `problem` then says
/// on which line.
std::optional<CsvTable> parse_csv(std::string_view text, std::string* problem);

/// The field as it is written: quoted when it must be.
std::string csv_field(std::string_view field);
/// The fields written and joined by commas, with a CRLF at the end.
std::string csv_line(const CsvRecord& fields);

}  // namespace formats
