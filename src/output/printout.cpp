/*
 * Turns a saved output into the lines of its printout: the link text first, then one table after
 * another. printed_tables decides which records are printed, in what order and under which
 * headings; printout_lines reads each record at the position given there, swaps in the printed
 * headings and lets series_table_pages lay it out. The positions tie the two together, so headings
 * and file layout have to be changed together.
 */
#include "output/printout.h"

#include <fmt/format.h>

#include "formats/cost_output.h"
#include "formats/output_series.h"
#include "formats/text_lines.h"
#include "output/series_table.h"

namespace output {

namespace {

using formats::CostTotal;
using formats::ModelKind;

// A single byte, the pound sign of DOS code pages such as 437, so it takes one column in a
// heading. It is not valid UTF-8 by itself.
constexpr char kPound = '\x9c';
constexpr std::size_t kPrintedLineLength = 80;

struct Titles {
    std::string title_line_1;
    std::string title_line_2;
};

/// The printed headings of the patient tables; `w` is the interval in 3 columns.
std::vector<Titles> patient_titles(ModelKind model, const std::string& w) {
    const std::string periods = "averaged over " + w + "-week periods";
    const std::string first = "                  " + periods + " ";
    const std::string others = "                    " + periods;
    // The order of the headings is the order of the records in the file: printed_tables numbers
    // them from 0 as they come. Inserting or moving one would put every later heading over the
    // wrong series. The blanks inside the strings position the text on the page.
    switch (model) {
        case ModelKind::simple:
            return {
                {"     Number of HIV positive patients ", first},
                {"     Number of patients with AIDS,  ", others},
                {"  Cumulative number of deaths, ", "           " + periods},
            };
        case ModelKind::who:
            return {
                {"     Number of HIV positive patients,", first},
                {"     Number of patients with PGL,", others},
                {"  Number of patients with ARC, ", others},
                {"         Number of patients with acute AIDS,", others},
                {"         Number of patients with AIDS, (in remission), ", others},
                {" Number of patients with terminal AIDS, ", others},
                {" Cumulative number of deaths, " + periods, std::string(24, ' ')},
            };
        case ModelKind::cdc:
            return {
                {"     Number of HIV+ patients in CDC Group II (HIV positive, asymptomatic),",
                 first},
                {"     Number of asymptomatic HIV+ patients receiving prophylactic treatment,  ",
                 others},
                {"  Number of patients in CDC Group III (PGL), " + periods + " ", ""},
                {"         Number of patients with ARC, " + periods, std::string(4, ' ')},
                {" No. of patients in CDC Group IV C1 (eg PCP), in acute illness", " " + periods},
                {" No. of patients in CDC Group IV C1 (eg PCP), in remission,", " " + periods},
                {"  No. of patients in CDC Group IV D (eg KS), " + periods, std::string(24, ' ')},
                {" No. of patients in CDC Groups IV D and C1, in acute illness,", periods},
                {" No. of patients in CDC Groups IV D and C1, in remission,", periods},
                {"  No. of patients in terminal Group IV C1, " + periods, std::string(8, ' ')},
                {"  No. of patients in terminal Group IV D, " + periods, std::string(19, ' ')},
                {" No. of patients in terminal Groups C1 and D, " + periods, ""},
                {" Cumulative number of deaths, " + periods, ""},
            };
        case ModelKind::none:
            // Without a model there are no headings, and so no patient tables.
            break;
    }
    return {};
}

// The place in the list, counted from 1, is the state number that add_cost_tables passes on to
// find the record. Deaths have a patient table but no cost, so each list is one shorter than the
// patient headings: 2, 6 and 12 names against 3, 7 and 13.
std::vector<std::string> printed_state_names(ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return {"State HIV+", "State AIDS"};
        case ModelKind::who:
            return {"State HIV+",         "State PGL",
                    "State ARC",          "State AIDS (acute)",
                    "State AIDS (remission)", "State Terminal AIDS"};
        case ModelKind::cdc:
            return {"State II",
                    "State IIA",
                    "State III",
                    "State IV ARC",
                    "State IV C1 (acute)",
                    "State IV C1 (remission)",
                    "State IV D",
                    "State IV C1 plus D (acute)",
                    "State IV C1 plus D (remission)",
                    "Terminal state IV C1",
                    "Terminal state IV D",
                    "Terminal state IV C1 plus D"};
        case ModelKind::none:
            break;
    }
    return {};
}

/// An entry named "*" is the list's mark of a resource not in use; an empty one, as a new
/// list leaves it, is not in use either.
bool in_use(const std::string& name) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t last = name.find_last_not_of(' ');
    // Blanks at both ends are ignored, so " * " is also the mark, while a longer name that merely
    // contains a star is in use.
    return name.substr(first, last - first + 1) != "*";
}

// Appends the cost tables in print order: cost by state, cost by resource, hours worked, then
// totals. Every position is asked of formats by state, entry or total. A running counter would not
// do, because unused resources are skipped here and the tables after them must still find their
// own records.
void add_cost_tables(std::vector<SeriesHeading>& tables, ModelKind model,
                     const formats::ResourceTable& resources, const std::string& w) {
    const bool cdc = model == ModelKind::cdc;
    const std::string pound(1, kPound);
    const std::string periods = "        (averaged over " + w + "-week periods) ";

    int state = 0;
    for (const std::string& name : printed_state_names(model)) {
        ++state;
        // Only the cdc headings for states and resources name the currency; the totals further
        // down name it for every model.
        tables.push_back({formats::state_cost_position(model, state),
                          (cdc ? "Total Cost in " + pound + " of all Resources for Patients in "
                               : std::string("Total Cost of all Resources for Patients in ")) +
                              name,
                          "  ", ""});
    }
    // Entries are numbered from 1 across three categories of equal size, and e keeps its number
    // when others are skipped, since it selects the record.
    for (int e = 1; e <= 3 * formats::kResourcesPerCategory; ++e) {
        const std::string& name = resources.entries[e].name;
        if (in_use(name)) {
            tables.push_back({formats::resource_cost_position(model, e),
                              (cdc ? "      Total Cost in " + pound + " of "
                                   : std::string("      Total Cost of ")) +
                                  name + " for all patients",
                              periods, ""});
        }
    }
    // Hours are printed for the first category alone, so a resource in use there gets two tables,
    // its cost above and its hours here.
    for (int k = 1; k <= formats::kResourcesPerCategory; ++k) {
        const std::string& name = resources.entries[k].name;
        if (in_use(name)) {
            tables.push_back({formats::hours_position(model, k),
                              "      Total Hours worked by " + name + " per week", periods, ""});
        }
    }
    // The totals are printed even when no resource is in use.
    const std::pair<CostTotal, const char*> totals[] = {
        {CostTotal::personnel, "Personnel"},
        {CostTotal::drugs, "Drugs"},
        {CostTotal::facilities, "Facilities"},
        {CostTotal::all, "All Resources"},
    };
    for (const auto& [total, what] : totals) {
        tables.push_back({formats::cost_total_position(model, total),
                          "      Total cost in " + pound + " of " + what + " for all patients",
                          periods, ""});
    }
}

}  // namespace

std::vector<SeriesHeading> printed_tables(ModelKind model, bool costing,
                                          const formats::ResourceTable& resources,
                                          double interval_weeks) {
    // Right-aligned in three columns without decimals: 4 becomes two blanks and a 4, and 13 one
    // blank and 13. The headings keep their width whichever interval was used.
    const std::string w = fmt::format("{:3.0f}", interval_weeks);
    std::vector<SeriesHeading> tables;
    std::size_t position = 0;
    // The strings can be moved out because the list is a temporary that lives until the loop ends.
    for (Titles& titles : patient_titles(model, w)) {
        tables.push_back(
            {position++, std::move(titles.title_line_1), std::move(titles.title_line_2), ""});
    }
    // A costing prints the patient tables as well, from the first records of the same file.
    if (costing) {
        add_cost_tables(tables, model, resources, w);
    }
    return tables;
}

std::vector<std::string> printout_lines(const PrintRequest& request) {
    std::vector<std::string> lines;
    for (std::string& line : formats::read_text_lines(request.link_text)) {
        // Cuts long lines to 80 characters. Taking the smaller size matters, since resize to 80
        // alone would fill short lines with null characters.
        line.resize(std::min(line.size(), kPrintedLineLength));
        lines.push_back(std::move(line));
    }
    formats::OutputFile file = formats::OutputFile::open_for_reading(request.output_file);
    // The interval of the first record is used in the headings of all tables. It is needed before
    // the headings can be built, so that record is read here and again in the loop when its table
    // comes.
    const double weeks = static_cast<double>(file.read(0).interval_weeks);
    for (const SeriesHeading& table :
         printed_tables(request.model, request.costing, request.resources, weeks)) {
        formats::OutputSeriesRecord record = file.read(table.position);
        // The titles are replaced in the copy held in memory, just before layout; the file is open
        // for reading only.
        record.title_line_1 = table.title_line_1;
        record.title_line_2 = table.title_line_2;
        // Pages are joined into one list, with nothing added between them, and only the text of
        // each table line is kept.
        for (const TablePage& page : series_table_pages(record, TableMedium::printer)) {
            for (const TableLine& line : page) {
                lines.push_back(line.text);
            }
        }
    }
    return lines;
}

}  // namespace output
