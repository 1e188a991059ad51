/*
 * Names the series of an output and writes chosen series as CSV or JSON text. Both exports take
 * their rows from rows_of, which turns a record's numbers into text, so the two formats show the
 * same digits and differ only in layout, quoting and the handling of values that are not finite.
 * The record pointer of an ExportedSeries is followed without a check, so it must point to a live
 * record during the call.
 */
#include "output/series_export.h"

#include <fmt/format.h>

#include "formats/cost_output.h"
#include "formats/csv.h"

namespace output {

namespace {

using formats::ModelKind;

// The order is the order of the records in the file, and "deaths" must stay last: series_names
// drops the last name to get the states that have a cost.
std::vector<std::string> patient_series_names(ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return {"HIV+", "AIDS", "deaths"};
        case ModelKind::who:
            return {"HIV+",
                    "PGL",
                    "ARC",
                    "AIDS, acute illness",
                    "AIDS, in remission",
                    "terminal AIDS",
                    "deaths"};
        case ModelKind::cdc:
            return {"Group II",
                    "Group IIA (asymptomatic, on prophylactic treatment)",
                    "Group III (PGL)",
                    "IV ARC",
                    "IV C1, acute illness",
                    "IV C1, in remission",
                    "IV D",
                    "IV C1 plus D, acute illness",
                    "IV C1 plus D, in remission",
                    "terminal IV C1",
                    "terminal IV D",
                    "terminal IV C1 plus D",
                    "deaths"};
        case ModelKind::none:
            break;
    }
    return {};
}

/// The fields of one interval of a series.
struct IntervalRow {
    int interval;
    std::string end_weeks;
    std::string mean;
    std::string std_dev;
    std::string minimum;
    std::string maximum;
};

std::string number(long double value) {
    return fmt::format("{}", static_cast<double>(value));
}

// Kept apart from the long double overload because widening first would show digits the float
// never held: 0.1f would come out as 0.10000000149011612 and not as 0.1.
std::string number(float value) {
    return fmt::format("{}", value);
}

std::vector<IntervalRow> rows_of(const formats::OutputSeriesRecord& record) {
    std::vector<IntervalRow> rows;
    const int n = formats::interval_count(record);
    // Intervals count from 1 and are also the array index, so element 0 is not exported. The end
    // is the start plus k intervals: from week 0 with 13-week intervals, interval 2 ends at week
    // 26.
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const long double end = static_cast<long double>(record.start_time) +
                                k * static_cast<long double>(record.interval_weeks);
        rows.push_back({k, number(end), number(record.mean[i]), number(record.std_dev[i]),
                        number(record.minimum[i]), number(record.maximum[i])});
    }
    return rows;
}

/// JSON has no NaN or infinity: a value that is not finite is null there.
std::string json_number(const std::string& number) {
    // "nan", "inf" and "-inf" all contain an "n", while a finite number has only digits, a sign, a
    // point and perhaps an "e", so 1e-05 passes unchanged.
    return number.find_first_of("ni") == std::string::npos ? number : "null";
}

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass for
        // control characters; as unsigned they are 0x80 or more and are copied as they are.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            out += fmt::format("\\u{:04x}", byte);
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace

std::vector<std::string> series_names(ModelKind model, bool costing,
                                      const std::optional<formats::ResourceTable>& resources) {
    std::vector<std::string> names = patient_series_names(model);
    if (!costing) {
        return names;
    }
    // Copied before names grows, since the last name is "deaths" only until the first cost is
    // added.
    const std::vector<std::string> states(names.begin(), names.end() - 1);  // not the deaths
    auto resource = [&](int e) {
        if (resources && !resources->entries[static_cast<std::size_t>(e)].name.empty()) {
            return resources->entries[static_cast<std::size_t>(e)].name;
        }
        return fmt::format("resource {}", e);
    };
    for (int e = 1; e <= 30; ++e) {
        names.push_back("cost of " + resource(e));
    }
    for (const std::string& state : states) {
        names.push_back("cost of state " + state);
    }
    for (int k = 1; k <= formats::kResourcesPerCategory; ++k) {
        names.push_back("hours of " + resource(k));
    }
    // With these four a WHO cost output has 7 patient series, 30 resource costs, 6 state costs, 10
    // hours and 4 totals: 57 names, one for each record.
    for (const char* total : {"personnel", "facilities", "drugs", "all resources"}) {
        names.push_back(fmt::format("total cost of {}", total));
    }
    return names;
}

std::string export_csv(const std::vector<ExportedSeries>& series) {
    std::string out =
        "series,name,interval,interval_end_weeks,mean,std_dev,minimum,maximum\r\n";
    for (const ExportedSeries& s : series) {
        const std::string name = formats::csv_field(s.name);
        for (const IntervalRow& row : rows_of(*s.record)) {
            out += fmt::format("{},{},{},{},{},{},{},{}\r\n", s.number, name, row.interval,
                               row.end_weeks, row.mean, row.std_dev, row.minimum, row.maximum);
        }
    }
    return out;
}

std::string export_json(const std::vector<ExportedSeries>& series) {
    std::string out = "[";
    // The first item is preceded by a bare line end and later ones by a comma as well, so no comma
    // follows the last.
    const char* series_separator = "\n";
    for (const ExportedSeries& s : series) {
        out += fmt::format("{}  {{\"series\": {}, \"name\": {}, \"intervals\": [", series_separator,
                           s.number, json_string(s.name));
        const char* separator = "\n";
        for (const IntervalRow& row : rows_of(*s.record)) {
            out += fmt::format(
                "{}    {{\"interval\": {}, \"interval_end_weeks\": {}, \"mean\": {}, "
                "\"std_dev\": {}, \"minimum\": {}, \"maximum\": {}}}",
                separator, row.interval, row.end_weeks, json_number(row.mean),
                json_number(row.std_dev), json_number(row.minimum), json_number(row.maximum));
            separator = ",\n";
        }
        // A separator that is still a bare line end means no interval was written, so the array
        // closes at once as "[]".
        out += std::string(*separator == '\n' ? "" : "\n  ") + "]}";
        series_separator = ",\n";
    }
    out += series.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace output
