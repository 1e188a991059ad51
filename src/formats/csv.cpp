/*
 * Parses comma-separated text in one pass, character by character, and writes fields back in a
 * form the parser accepts. A flag for being inside quotes decides whether commas and line breaks
 * are data or separators. Finished fields collect in a record, and finished records in the table
 * next to their starting line.
 */
#include "formats/csv.h"

#include <fmt/format.h>

namespace formats {

std::optional<CsvTable> parse_csv(std::string_view text, std::string* problem) {
    CsvTable table;
    CsvRecord record;
    std::string field;
    int line = 1;
    // Kept apart from line because a quoted line break advances line in the middle of a record.
    int record_line = 1;
    bool quoted = false;         // inside a quoted field
    int quote_line = 1;          // where it opened
    // Lets a text that ends in "" still yield a record with one empty field, since field and
    // record are both empty then.
    bool field_started = false;  // the record has a field in hand, perhaps empty
    auto fail = [&](const std::string& why) -> std::optional<CsvTable> {
        if (problem) {
            *problem = fmt::format("line {}: {}", line, why);
        }
        return std::nullopt;
    };
    auto end_record = [&] {
        record.push_back(std::move(field));
        // A moved-from string or vector has an unspecified value, so both are cleared before
        // reuse.
        field.clear();
        table.records.push_back(std::move(record));
        table.lines.push_back(record_line);
        record.clear();
        field_started = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: the first is kept and the index steps over the
                // second.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    if (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != '\r' &&
                        text[i + 1] != '\n') {
                        return fail("a quoted field goes on after its closing quote");
                    }
                }
            } else {
                line += c == '\n';
                field += c;
            }
            continue;
        }
        if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            field_started = true;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            // Steps from the CR to its LF, so the pair counts as one line break.
            i += c == '\r';
            end_record();
            record_line = ++line;
        } else if (c == '"') {
            if (!field.empty()) {
                return fail("a quote inside a field that is not quoted");
            }
            quoted = true;
            quote_line = line;
            field_started = true;
        } else {
            field += c;
            field_started = true;
        }
    }
    if (quoted) {
        // fail reports line, which has reached the end of the text by now; the opening line is
        // more useful.
        line = quote_line;
        return fail("the quoted field that opens here is not closed");
    }
    // Takes in a last record without a line break. A text ending in "a," gives "a" and an empty
    // field, while after a final line break nothing is pending.
    if (field_started || !record.empty()) {
        end_record();
    }
    return table;
}

std::string csv_field(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string csv_line(const CsvRecord& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? "" : ",") + csv_field(fields[i]);
    }
    return line + "\r\n";
}

}  // namespace formats
