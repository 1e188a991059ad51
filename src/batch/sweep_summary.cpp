/*
 * Builds a sweep's CSV summary: it derives a header from the plan, fills one row per scenario, and
 * joins the files of a sharded sweep. Cells are placed by column name, so scenarios of different
 * models share one header and leave blank what does not apply to them. The merge works from the
 * shard files alone: it finds them by name, demands a full set with equal headers and sorts their
 * rows by the first cell. It therefore depends on the file names that summary_file_name forms.
 */
#include "batch/sweep_summary.h"

#include <algorithm>
#include <map>
#include <regex>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/file_arguments.h"
#include "formats/cost_output.h"
#include "formats/file_io.h"

namespace batch {

namespace {

namespace fs = std::filesystem;
using formats::ModelKind;

/// The living states of each model as column names, in series order.
std::vector<std::string> state_columns(ModelKind model) {
    // The order ties each name to a position in the saved series, and the length of the list tells
    // summary_row where the deaths series stands. A name used by two models, such as HIV, becomes
    // one shared column.
    switch (model) {
        case ModelKind::simple:
            return {"HIV", "AIDS"};
        case ModelKind::who:
            return {"HIV", "PGL", "ARC", "AIDS_acute", "AIDS_remission", "AIDS_terminal"};
        case ModelKind::cdc:
            return {"II",
                    "IIA",
                    "III",
                    "IV_ARC",
                    "IV_C1_acute",
                    "IV_C1_remission",
                    "IV_D",
                    "IV_C1_D_acute",
                    "IV_C1_D_remission",
                    "IV_C1_terminal",
                    "IV_D_terminal",
                    "IV_C1_D_terminal"};
        case ModelKind::none:
            break;
    }
    return {};
}

// "row" must stay first, since the merge sorts on the first cell.
constexpr const char* kScenarioColumns[] = {"row",  "name",         "model", "seed",
                                            "runs", "wall_seconds", "status"};
/// The four category totals of a cost output and their column names.
constexpr std::pair<formats::CostTotal, const char*> kTotals[] = {
    {formats::CostTotal::personnel, "personnel"},
    {formats::CostTotal::facilities, "facilities"},
    {formats::CostTotal::drugs, "drugs"},
    {formats::CostTotal::all, "all_resources"}};

// The default format gives the shortest text that reads back as the same float, so 0.1f is written
// as 0.1.
std::string number(float value) {
    return fmt::format("{}", value);
}

// A column the header lacks is passed over without an error, so a misspelt name shows only as a
// blank cell. The row must already have the header's length.
void set(CsvRecord& row, const CsvRecord& header, const std::string& column, std::string value) {
    auto it = std::find(header.begin(), header.end(), column);
    if (it != header.end()) {
        row[static_cast<std::size_t>(it - header.begin())] = std::move(value);
    }
}

/// The last mean, the largest mean and the interval it is first reached in.
struct SeriesFigures {
    float last = 0;
    float peak = 0;
    int peak_interval = 1;
    float average = 0;
};

// Means of 3, 7, 7 and 5 give last 5, peak 7 in interval 2 and average 5.5. A record without
// intervals keeps the defaults of SeriesFigures.
SeriesFigures figures_of(const formats::OutputSeriesRecord& record) {
    SeriesFigures figures;
    int n = formats::interval_count(record);
    double sum = 0;
    for (int k = 1; k <= n; ++k) {
        float mean = record.mean[k];
        sum += mean;
        // The first interval replaces the default peak even when its mean is not above 0; after
        // that only a strictly larger mean does, so a tie keeps the earliest interval.
        if (k == 1 || mean > figures.peak) {
            figures.peak = mean;
            figures.peak_interval = k;
        }
    }
    if (n > 0) {
        figures.last = record.mean[n];
        figures.average = static_cast<float>(sum / n);
    }
    return figures;
}

}  // namespace

// The result depends on the whole plan, and the merge refuses shards with differing headers, so
// each shard needs a plan that gives the same columns.
CsvRecord summary_header(const SweepPlan& plan) {
    CsvRecord header(std::begin(kScenarioColumns), std::end(kScenarioColumns));
    auto add = [&](const std::string& column) {
        if (std::find(header.begin(), header.end(), column) == header.end()) {
            header.push_back(column);
        }
    };
    bool costed = false;
    for (const SweepScenario& scenario : plan.scenarios) {
        for (const std::string& state : state_columns(scenario.simulation.model)) {
            add(state + "_last");
            add(state + "_peak");
            add(state + "_peak_interval");
        }
        costed = costed || scenario.costing.has_value();
    }
    add("deaths_end");
    if (costed) {
        for (const auto& [total, column] : kTotals) {
            add(std::string(column) + "_cost_average");
            add(std::string(column) + "_cost_last");
        }
    }
    return header;
}

CsvRecord summary_row(const CsvRecord& header, const ScenarioOutcome& outcome,
                      std::span<const formats::OutputSeriesRecord> series) {
    const SweepScenario& scenario = *outcome.scenario;
    const SimulateInputs& inputs = scenario.simulation;
    CsvRecord row(header.size());
    set(row, header, "row", std::to_string(scenario.row));
    set(row, header, "name", scenario.name);
    set(row, header, "model", model_name(inputs.model));
    set(row, header, "seed", std::to_string(inputs.seed));
    set(row, header, "runs", std::to_string(inputs.runs));
    set(row, header, "wall_seconds", fmt::format("{:.3f}", outcome.wall_seconds));
    // The figures stay blank for a failed scenario, while the cells already set, including the
    // wall time, are kept.
    if (outcome.failure) {
        set(row, header, "status", "failed: " + *outcome.failure);
        return row;
    }
    set(row, header, "status", "ok");
    const std::vector<std::string> states = state_columns(inputs.model);
    // The patients' series are the living states followed by the deaths, so the who model needs 6
    // + 1 = 7. With fewer, the figures stay blank.
    const std::size_t patient_series = states.size() + 1;
    if (series.size() < patient_series) {
        return row;
    }
    for (std::size_t s = 0; s < states.size(); ++s) {
        SeriesFigures figures = figures_of(series[s]);
        set(row, header, states[s] + "_last", number(figures.last));
        set(row, header, states[s] + "_peak", number(figures.peak));
        set(row, header, states[s] + "_peak_interval", std::to_string(figures.peak_interval));
    }
    set(row, header, "deaths_end", number(figures_of(series[states.size()]).last));
    // cost_total_position gives an index into the full cost output, so it is used only when the
    // series has exactly that output's length.
    if (scenario.costing && series.size() == formats::cost_output_record_count(inputs.model)) {
        for (const auto& [total, column] : kTotals) {
            SeriesFigures figures =
                figures_of(series[formats::cost_total_position(inputs.model, total)]);
            set(row, header, std::string(column) + "_cost_average", number(figures.average));
            set(row, header, std::string(column) + "_cost_last", number(figures.last));
        }
    }
    return row;
}

std::string summary_file_name(const std::string& base_name,
                              std::optional<std::pair<int, int>> shard) {
    if (shard) {
        return fmt::format("{}.shard-{}-of-{}.csv", base_name, shard->first, shard->second);
    }
    return base_name + ".summary.csv";
}

fs::path merge_shard_summaries(const fs::path& folder) {
    // The whole name must match, so BASE.summary.csv from an earlier merge is not picked up as a
    // shard.
    static const std::regex kShardName(R"((.+)\.shard-(\d+)-of-(\d+)\.csv)");
    struct Shard {
        fs::path path;
        int index;
        int count;
    };
    std::map<std::string, std::vector<Shard>> by_base;
    std::error_code error;
    // If the folder cannot be opened, the loop runs zero times and error is set; that is tested
    // before the empty check, so the message gives the real cause.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::smatch match;
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(name, match, kShardName)) {
            by_base[match[1]].push_back(
                {entry.path(), std::stoi(match[2].str()), std::stoi(match[3].str())});
        }
    }
    if (error) {
        failed(fmt::format("{}: {}", folder.string(), error.message()));
    }
    if (by_base.empty()) {
        failed(fmt::format("{} holds no shard summaries (NAME.shard-I-of-N.csv)", folder.string()));
    }
    if (by_base.size() > 1) {
        failed(fmt::format("{} holds the shards of {} sweeps; merge them in folders of their own",
                           folder.string(), by_base.size()));
    }
    // Directory order is unspecified, so any shard may come first; its count is the one the others
    // must equal.
    auto& [base, shards] = *by_base.begin();
    const int count = shards.front().count;
    // One slot per shard number; a slot still null after the loop is a missing shard.
    std::vector<const Shard*> in_order(static_cast<std::size_t>(count), nullptr);
    for (const Shard& shard : shards) {
        // Shards are numbered from 0, so of 4 the highest index is 3. The check also keeps the
        // write into in_order within its bounds.
        if (shard.count != count || shard.index >= count) {
            failed(fmt::format("{}: the shards of {} do not agree on their number", base,
                               folder.string()));
        }
        in_order[static_cast<std::size_t>(shard.index)] = &shard;
    }
    CsvRecord header;
    std::vector<CsvRecord> rows;
    for (int i = 0; i < count; ++i) {
        const Shard* shard = in_order[static_cast<std::size_t>(i)];
        if (!shard) {
            failed(fmt::format("shard {} of {} of {} is missing", i, count, base));
        }
        formats::Bytes bytes = formats::read_whole_file(shard->path);
        std::string problem;
        std::optional<CsvTable> table = formats::parse_csv(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &problem);
        if (!table || table->records.empty()) {
            failed(fmt::format("{}: not a shard summary{}", shard->path.string(),
                               problem.empty() ? "" : " (" + problem + ")"));
        }
        if (i == 0) {
            header = table->records.front();
        } else if (table->records.front() != header) {
            failed(
                fmt::format("{}: its columns differ from those of shard 0", shard->path.string()));
        }
        rows.insert(rows.end(), table->records.begin() + 1, table->records.end());
    }
    // Gives a number to compare, so row 10 follows row 9 and not row 1. A first cell that is no
    // number counts as 0.
    auto row_of = [](const CsvRecord& row) {
        return row.empty() ? 0 : parse_int(row.front()).value_or(0);
    };
    // Shards holding rows 0, 2 and 1, 3 come out as 0, 1, 2, 3. Rows with equal numbers keep their
    // shard order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const CsvRecord& a, const CsvRecord& b) { return row_of(a) < row_of(b); });
    std::string text = formats::csv_line(header);
    for (const CsvRecord& row : rows) {
        text += formats::csv_line(row);
    }
    fs::path merged = folder / summary_file_name(base, std::nullopt);
    formats::save_whole_file(
        merged, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return merged;
}

}  // namespace batch
