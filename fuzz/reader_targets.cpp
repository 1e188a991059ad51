/*
 * Defines the fuzz targets: for each file format a valid seed, the layout of its fields, and a
 * function that takes a file through what the program does with it after reading. make_seed_files
 * produces the valid files by running the demo simulation and costing; reader_target then picks a
 * seed by target name and binds the examine function to it. An examine function reports bad
 * content as problem lines or lets a FileError through, and throws logic_error where the program
 * contradicts itself. Content that passes the checks goes on to simulation, costing, export or
 * viewing, so that values the checks let through are tried there too.
 */
#include "fuzz/reader_targets.h"

#include <stdexcept>

#include <fmt/format.h>

#include "batch/cost_job.h"
#include "batch/demo_workspace.h"
#include "batch/simulate_job.h"
#include "costing/cost_series.h"
#include "costing/resource_checks.h"
#include "formats/allocation_record.h"
#include "formats/cost_output.h"
#include "formats/covariance.h"
#include "formats/natural_history_file.h"
#include "formats/output_series.h"
#include "formats/patient_record.h"
#include "formats/resource_table.h"
#include "formats/run_data.h"
#include "formats/text_lines.h"
#include "naturalhistory/natural_history_checks.h"
#include "output/graph_layout.h"
#include "output/link_text.h"
#include "output/screens/graph_drawing.h"
#include "output/series_table.h"
#include "output/series_export.h"
#include "sim/simulation.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;
using formats::Bytes;
using formats::ModelKind;
using formats::OutputSeriesRecord;

constexpr ModelKind kModels[] = {ModelKind::simple, ModelKind::who, ModelKind::cdc};

/// The model as target names give it.
std::string model_word(ModelKind model) {
    // The words become the suffixes of target names, so changing one renames tests. The default
    // branch stands for cdc and also gives each path a return value.
    switch (model) {
        case ModelKind::simple: return "simple";
        case ModelKind::who: return "who";
        default: return "cdc";
    }
}

// The digit ends the extensions, and for output files also the stem: with digit 2 the patient
// series are in OUT2.PS2.
std::string digit(ModelKind model) {
    return std::string(1, formats::model_digit(model));
}

// A missing seed is a mistake in the set-up rather than a bad input, hence logic_error. The
// reference points into `seeds` and is valid only as long as that map's entry.
const Bytes& seed(const SeedFiles& seeds, const std::string& name) {
    auto found = seeds.find(name);
    if (found == seeds.end()) {
        throw std::logic_error("no seed file " + name);
    }
    return found->second;
}

// --- layouts ------------------------------------------------------------------------

void add_durations(Layout& l, std::size_t at, std::size_t count) {
    // A duration is three 16-bit integers, 6 bytes, so two of them from offset 101 end at 113.
    add_fields(l, at, 3 * count, FieldKind::int16, 2);
}
// A cycle takes 22 x 2 = 44 bytes, which is why the two in the cdc block start at 59 and 103 and
// the next field at 147.
void add_cycle(Layout& l, std::size_t at) {
    add_fields(l, at, 22, FieldKind::int16, 2);
}

// One block per patient group and age group, both counted from 1. The offsets chain: each run
// starts where the last one ended, as in the who block, where 24 reals from 63 take 144 bytes and
// the durations begin at 207. A change to one count moves every later offset in that branch. The
// byte at 52, between the second string and the first number, belongs to no field.
Layout natural_history_layout(ModelKind model) {
    Layout l;
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        for (int a = 1; a <= formats::kAgeGroups; ++a) {
            const std::size_t b = formats::natural_history_block_offset(g, a);
            l.push_back({b, 31, FieldKind::counted_string});
            l.push_back({b + 31, 21, FieldKind::counted_string});
            switch (model) {
                case ModelKind::simple:
                    add_fields(l, b + 53, 8, FieldKind::real6, 6);
                    add_durations(l, b + 101, 2);
                    break;
                case ModelKind::who:
                    add_fields(l, b + 53, 5, FieldKind::int16, 2);
                    add_fields(l, b + 63, 24, FieldKind::real6, 6);
                    add_durations(l, b + 207, 6);
                    add_cycle(l, b + 243);
                    add_fields(l, b + 287, 2, FieldKind::int16, 2);
                    break;
                // The cdc block: 48 reals from 185 reach 473, 12 durations reach 545, and 6
                // integers end the block at 557.
                default:
                    add_fields(l, b + 53, 3, FieldKind::int16, 2);
                    add_cycle(l, b + 59);
                    add_cycle(l, b + 103);
                    add_fields(l, b + 147, 19, FieldKind::int16, 2);
                    add_fields(l, b + 185, 48, FieldKind::real6, 6);
                    add_durations(l, b + 473, 12);
                    add_fields(l, b + 545, 6, FieldKind::int16, 2);
            }
        }
    }
    return l;
}

Layout patient_layout(std::size_t size) {
    Layout l;
    // Only whole records get fields, so bytes left over at the end are never named as a field that
    // would run past the file.
    for (std::size_t at = 0; at + formats::kPatientRecordSize <= size;
         at += formats::kPatientRecordSize) {
        // Three integers fill the first 6 bytes and the real the next 6, which makes 12 bytes for
        // a patient.
        add_fields(l, at, 3, FieldKind::int16, 2);
        l.push_back({at + 6, 6, FieldKind::real6});
    }
    return l;
}

Layout resource_layout() {
    Layout l;
    // An entry has a length byte with 30 characters, then a real: 37 bytes for each of the 30.
    for (std::size_t k = 0; k < 30; ++k) {
        const std::size_t at = k * formats::kResourceEntrySize;
        l.push_back({at, 31, FieldKind::counted_string});
        l.push_back({at + 31, 6, FieldKind::real6});
    }
    return l;
}

// All the reals come first, 20 for each state, then 44 single bytes for each state. With 4 states
// that is 80 reals in 480 bytes, then 176 bytes from offset 480.
Layout allocation_layout(ModelKind model) {
    const auto states = static_cast<std::size_t>(formats::allocation_state_count(model));
    Layout l;
    add_fields(l, 0, 20 * states, FieldKind::real6, 6);
    add_fields(l, 120 * states, 44 * states, FieldKind::byte, 1);
    return l;
}

Layout output_layout(std::size_t size) {
    Layout l;
    for (std::size_t at = 0; at + formats::kOutputSeriesRecordSize <= size;
         at += formats::kOutputSeriesRecordSize) {
        // In each record 500 floats take 2000 bytes, four reals the next 24, and three strings of
        // 81 bytes run from 2024 to 2267.
        add_fields(l, at, 500, FieldKind::float4, 4);
        add_fields(l, at + 2000, 4, FieldKind::real6, 6);
        add_fields(l, at + 2024, 3, FieldKind::counted_string, 81);
    }
    return l;
}

// --- what the program does with a file once read --------------------------------------

formats::NaturalHistory seed_history(const SeedFiles& seeds, ModelKind model) {
    // A valid history for the patient targets, so that anything going wrong in their simulation
    // comes from the patients.
    return formats::decode_natural_history(seed(seeds, "DEMO.AD" + digit(model)), model);
}

/// One run of one year over the patients, as the run driver would make it: what the
/// engine reports is its own business; a crash, a throw or a hang is not.
void simulate(const formats::NaturalHistory& history, ModelKind model,
              formats::DistributionFamily family,
              const std::vector<formats::PatientRecord>& patients) {
    // The setup points at `history` instead of holding a copy, so `history` must stay alive until
    // the run is over.
    sim::SimulationSetup setup{.model = model,
                               .natural_history = &history.data,
                               .run_data = {.run_length_years = 1, .collection_interval_weeks = 4},
                               .family = family,
                               .number_of_runs = 1};
    sim::RandomStreams streams;
    sim::SimulationHooks hooks;
    // The engine's messages are dropped; only a throw, a crash or a hang would show in the fuzz
    // run.
    hooks.errors = [](std::string_view) {};
    sim::Simulation simulation(setup, streams, std::move(hooks));
    sim::run_simulation(simulation, {.known = patients, .generated = {}});
}

/// A patient of every category in every initial state, starting at once.
std::vector<formats::PatientRecord> every_kind_of_patient(ModelKind model) {
    std::vector<formats::PatientRecord> patients;
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        for (int a = 1; a <= formats::kAgeGroups; ++a) {
            // The states depend on the model, so the list is as long as groups x age groups x
            // initial states. Each block of a fuzzed history then has patients that start from it.
            for (int s = 1; s <= formats::max_initial_state(model); ++s) {
                patients.push_back({static_cast<std::int16_t>(g), static_cast<std::int16_t>(a),
                                    static_cast<std::int16_t>(s), 0});
            }
        }
    }
    return patients;
}

// Works in stages: load, check the tables, check the setup for each distribution family, simulate.
// Tables with problems stop before the setup, and a family with setup problems is not simulated.
Examination examine_natural_history(const fs::path& path, ModelKind model) {
    const formats::NaturalHistory history = formats::load_natural_history(path, model);
    // Nothing is taken from this call; it is made to see that it copes with whatever was loaded.
    naturalhistory::check_natural_history(history, model);  // what the editor shows
    Examination e;
    e.problems = naturalhistory::natural_history_problem_lines(history, model);
    if (!e.problems.empty()) {
        return e;
    }
    // Each family is judged by itself, so tables that work with one and not the other are still
    // simulated with the first. The problems of either make the file a refusal.
    for (auto family : {formats::DistributionFamily::weibull, formats::DistributionFamily::gamma}) {
        const std::vector<std::string> problems = sim::find_setup_problems(
            {.model = model, .natural_history = &history.data, .run_data = {1, 4},
             .family = family, .number_of_runs = 1});
        if (problems.empty()) {
            simulate(history, model, family, every_kind_of_patient(model));
        }
        e.problems.insert(e.problems.end(), problems.begin(), problems.end());
    }
    return e;
}

Examination examine_run_data(const fs::path& path) {
    const formats::RunDataRecord record = formats::load_run_data(path);
    Examination e;
    if (auto problem = formats::check_run_data(record)) {
        e.problems.push_back(formats::describe(*problem));
    }
    return e;
}

Examination examine_patients(const fs::path& path, ModelKind model,
                             const formats::NaturalHistory& history) {
    const std::vector<formats::PatientRecord> patients = formats::read_patients(path);
    // Counting and reading are two ways through the same file and must agree. A difference is
    // thrown as logic_error, which the loop reports as a fault, not a refusal.
    if (formats::count_patients(path) != patients.size()) {
        throw std::logic_error("the count of patients differs from the patients read");
    }
    Examination e;
    // Patients go to the engine only after this check, because their group, age and state come
    // straight from the file.
    if (auto problem = formats::first_patient_problem(patients, model)) {
        e.problems.push_back(*problem);
        return e;
    }
    simulate(history, model, formats::DistributionFamily::weibull, patients);
    return e;
}

/// The costing inputs of one model, from the seeds; any of them replaced by a fuzzed one.
struct Costing {
    // The examine functions take a Costing by value and replace one part of it. The copy bound
    // into a target thus stays as the seeds made it, and one input cannot affect the next.
    ModelKind model = ModelKind::who;
    std::vector<OutputSeriesRecord> patient_series;
    formats::CovarianceRecord covariances;
    formats::ResourceTable resources;
    formats::AllocationRecord allocation;
    int run_length_weeks = 0;

    Costing(const SeedFiles& seeds, ModelKind kind) : model(kind) {
        const std::string d = digit(kind);
        const Bytes& series = seed(seeds, "OUT" + d + ".PS" + d);
        // The series lie one after the other, record i at i x the record size. subspan does not
        // check its range, so the seed must hold at least as many records as the model has series.
        for (int i = 0; i < formats::series_count(kind); ++i) {
            patient_series.push_back(formats::decode_output_series(
                std::span<const std::uint8_t>(series).subspan(
                    static_cast<std::size_t>(i) * formats::kOutputSeriesRecordSize,
                    formats::kOutputSeriesRecordSize)));
        }
        covariances = formats::decode_covariance(seed(seeds, "OUT" + d + ".COV"));
        resources = formats::decode_resource_table(seed(seeds, "DEMO.RES"));
        allocation = formats::decode_allocation(seed(seeds, "DEMO.ST" + d), kind);
        // Set here because no seed decoded above supplies it; the simulation link target puts the
        // run length from its file in its place.
        run_length_weeks = 5 * formats::kWeeksPerYear;
    }

    std::vector<OutputSeriesRecord> cost() const {
        return costing::cost_series({.model = model,
                                     .patient_series = patient_series,
                                     .covariances = covariances,
                                     .resources = resources,
                                     .allocation = allocation,
                                     .run_length_weeks = run_length_weeks});
    }
};

/// The CSV export of every series, as `aidssim export` writes it.
void export_series(const std::vector<OutputSeriesRecord>& records, ModelKind model, bool costing) {
    const std::vector<std::string> names = output::series_names(model, costing, std::nullopt);
    std::vector<output::ExportedSeries> series;
    // Stops at the shorter of the two lists, so a record without a name is left out. Series are
    // numbered from 1. Each entry holds a pointer into `records`, which must not change before the
    // export is done.
    for (std::size_t i = 0; i < records.size() && i < names.size(); ++i) {
        series.push_back({static_cast<int>(i + 1), names[i], &records[i]});
    }
    output::export_csv(series);
}

/// What the text and graph viewers work out from each series, short of the pixels: the
/// table pages, both kinds of graph line at their heights, the ticks and the year marks.
void view_series(const std::vector<OutputSeriesRecord>& records, int interval_weeks) {
    // 639 and 479 are the last column and row of a 640 x 480 screen.
    const output::GraphGeometry geometry =
        output::graph_geometry(639, 479, *output::axis_rows(ui::GraphicsAdapter::vga));
    for (const OutputSeriesRecord& record : records) {
        output::series_table_pages(record, output::TableMedium::screen);
        for (auto kind : {output::GraphKind::extremes, output::GraphKind::deviation}) {
            const output::GraphValues values = output::graph_values(record, kind);
            const output::GraphPlot plot =
                output::graph_plot(geometry, static_cast<int>(values.mean.size()), values.scale);
            // The heights are worked out and thrown away: the aim is to run the arithmetic on
            // means and bounds that may be NaN, infinite or huge.
            for (const std::vector<double>* line : {&values.mean, &values.upper, &values.lower}) {
                for (double value : *line) {
                    plot.y(value);
                }
            }
            for (int i = 1; i <= 10; ++i) {
                output::tick_label(values.scale, i);
            }
            output::year_marks(plot.n, interval_weeks);
        }
    }
}

// The number of series is settled first, since the later steps take the first record for granted.
// The file is then read again record by record, exported and viewed. Only patient output goes on
// to the costing, as cost output is already its result.
Examination examine_output(const fs::path& path, ModelKind model, bool costing_output,
                           Costing costing) {
    const std::vector<OutputSeriesRecord> records = formats::read_output_series(path);
    const std::size_t expected = costing_output
                                     ? formats::cost_output_record_count(model)
                                     : static_cast<std::size_t>(formats::series_count(model));
    Examination e;
    if (records.size() != expected) {
        e.problems.push_back(
            fmt::format("holds {} series; an output of its kind holds {}", records.size(), expected));
        return e;
    }
    // The costing and the viewers read the series one by one through the open file.
    formats::OutputFile file = formats::OutputFile::open_for_reading(path);
    for (std::size_t i = 0; i < file.count(); ++i) {
        // Bit for bit: a NaN is not equal to itself.
        if (formats::encode_output_series(file.read(i)) !=
            formats::encode_output_series(records[i])) {
            // Two ways of reading the same file that disagree are a fault of the program, not of
            // the file. The message counts series from 1.
            throw std::logic_error(fmt::format("series {} reads differently one by one", i + 1));
        }
    }
    const int interval_weeks = formats::checked_interval_weeks(records.front(), path);
    export_series(records, model, costing_output);
    view_series(records, interval_weeks);
    if (!costing_output) {
        // The values are checked before they replace the seed series, so the costing sees only
        // series that passed.
        formats::check_patient_series_values(records, path);
        costing.patient_series = records;
        costing.cost();
    }
    return e;
}

// This format has no problem lines: bad covariances have to be refused by an exception from the
// load or from the value check, and whatever gets past both must go through the costing.
Examination examine_covariances(const fs::path& path, Costing costing) {
    costing.covariances = formats::load_covariance(path);
    formats::check_covariance_values(costing.covariances, path);
    costing.cost();
    return {};
}

Examination examine_resources(const fs::path& path, Costing costing) {
    costing.resources = formats::load_resource_table(path);
    Examination e;
    // The costing runs only on a table without problems; the problem lines alone make the input a
    // refusal.
    e.problems = costing::check_resource_table(costing.resources);
    if (e.problems.empty()) {
        costing.cost();
    }
    return e;
}

Examination examine_allocation(const fs::path& path, Costing costing) {
    // The model decides how many states the file holds, so the record is loaded for the same model
    // as the rest of the costing inputs.
    costing.allocation = formats::load_allocation(path, costing.model);
    Examination e;
    e.problems = costing::check_allocation(costing.allocation, costing.model);
    if (e.problems.empty()) {
        costing.cost();
    }
    return e;
}

// The link is text, and only its run length is used in the costing. Missing figures and figures
// that fail their check are both refusals.
Examination examine_simulation_link(const fs::path& path, Costing costing) {
    const std::optional<output::RunFigures> figures =
        output::read_run_figures(formats::read_text_lines(path));
    Examination e;
    if (!figures) {
        e.problems.push_back("it gives no run length and number of runs");
        return e;
    }
    // The interval comes from the unmutated seed series, so "seed output" stands where a path
    // would be.
    const int interval_weeks =
        formats::checked_interval_weeks(costing.patient_series.front(), "seed output");
    if (std::optional<std::string> problem = output::run_figures_problem(*figures, interval_weeks)) {
        e.problems.push_back(*problem);
        return e;
    }
    // Multiplied only after the check above, so a run length it turned down never gets here.
    costing.run_length_weeks = figures->run_length_years * formats::kWeeksPerYear;
    costing.cost();
    return e;
}

Examination examine_cost_link(const fs::path& path) {
    const std::optional<std::string> list =
        output::resource_list_file_of(formats::read_text_lines(path));
    Examination e;
    if (!list) {
        e.problems.push_back("it names no resource list");
    } else if (list->empty() || fs::path(*list).has_parent_path()) {
        throw std::logic_error("the resource list named is not a plain file name: " + *list);
    }
    return e;
}

}  // namespace

// The order matters: the demo files are the input of the simulation, and its output is the input
// of the costing. The folder should hold nothing else, because every entry found at the end is
// read as a seed.
SeedFiles make_seed_files(const fs::path& folder) {
    fs::create_directories(folder);
    for (const batch::DemoFile& file : batch::demo_workspace()) {
        formats::save_whole_file(folder / file.name, file.content);
    }
    for (ModelKind model : kModels) {
        const std::string d = digit(model);
        const fs::path out = folder / ("OUT" + d);
        batch::SimulateOptions options;
        // The order is natural history, run data, patients. The options are text, as a user would
        // type them, which is why the number of runs is a string.
        options.files = {(folder / ("DEMO.AD" + d)).string(), (folder / "FIVEYRS.RDT").string(),
                         (folder / ("DEMO.PT" + d)).string()};
        options.runs = "2";
        options.family = "weibull";
        options.save = out.string();
        batch::simulate_and_save(batch::read_simulate_inputs(options), false);
        // Reads the OUT files just written for this model and saves the costs under a stem of
        // their own, so neither output overwrites the other.
        batch::cost_and_save(batch::read_cost_inputs(
            {.files = {(folder / ("OUT" + d + ".PS" + d)).string(), (folder / "DEMO.RES").string(),
                       (folder / ("DEMO.ST" + d)).string()},
             .save = (folder / ("COST" + d)).string()}));
    }
    SeedFiles seeds;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Keyed by the bare file name, such as OUT2.PS2, which is what seed() looks up.
        seeds[entry.path().filename().string()] = formats::read_whole_file(entry.path());
    }
    return seeds;
}

// Seven kinds for three models and three files without a model give 24 names. Each must match a
// branch of reader_target, or the test of that name ends in its invalid_argument.
std::vector<std::string> reader_target_names() {
    std::vector<std::string> names;
    for (const char* kind : {"natural_history", "patients", "allocation", "patient_states",
                             "costs", "simulation_link", "cost_link"}) {
        for (ModelKind model : kModels) {
            names.push_back(fmt::format("{}_{}", kind, model_word(model)));
        }
    }
    for (const char* name : {"run_data", "resource_list", "covariances"}) {
        names.push_back(name);
    }
    return names;
}

// Compares the name with each kind plus model suffix, then with the names that have no model. The
// functions returned own copies of the model, history or costing they need, so they do not depend
// on `seeds` after the call.
ReaderTarget reader_target(const std::string& name, const SeedFiles& seeds) {
    for (ModelKind model : kModels) {
        const std::string d = digit(model);
        const std::string suffix = "_" + model_word(model);
        if (name == "natural_history" + suffix) {
            const Bytes& s = seed(seeds, "DEMO.AD" + d);
            return {name, "FUZZ.AD" + d, s, natural_history_layout(model),
                    [model](const fs::path& p) { return examine_natural_history(p, model); }};
        }
        if (name == "patients" + suffix) {
            const Bytes& s = seed(seeds, "DEMO.PT" + d);
            return {name, "FUZZ.PT" + d, s, patient_layout(s.size()),
                    [model, history = seed_history(seeds, model)](const fs::path& p) {
                        return examine_patients(p, model, history);
                    }};
        }
        if (name == "allocation" + suffix) {
            return {name, "FUZZ.ST" + d, seed(seeds, "DEMO.ST" + d), allocation_layout(model),
                    [costing = Costing(seeds, model)](const fs::path& p) {
                        return examine_allocation(p, costing);
                    }};
        }
        if (name == "patient_states" + suffix || name == "costs" + suffix) {
            // Both kinds of output have the same record format and share one layout; the flag
            // picks the seed and the number of series expected. With digit 2 the seeds are
            // COST2.CR2 and OUT2.PS2.
            const bool costs = name == "costs" + suffix;
            const Bytes& s = seed(seeds, costs ? "COST" + d + ".CR" + d : "OUT" + d + ".PS" + d);
            return {name, costs ? "FUZZ.CR" + d : "FUZZ.PS" + d, s, output_layout(s.size()),
                    [model, costs, costing = Costing(seeds, model)](const fs::path& p) {
                        return examine_output(p, model, costs, costing);
                    }};
        }
        if (name == "simulation_link" + suffix) {
            const Bytes& s = seed(seeds, "OUT" + d + ".LN" + d);
            // A text file has no fixed offsets, so its fields are the digit runs found in this
            // very seed.
            return {name, "FUZZ.LN" + d, s, decimal_fields(s),
                    [costing = Costing(seeds, model)](const fs::path& p) {
                        return examine_simulation_link(p, costing);
                    }};
        }
        if (name == "cost_link" + suffix) {
            const Bytes& s = seed(seeds, "COST" + d + ".LA" + d);
            return {name, "FUZZ.LA" + d, s, decimal_fields(s), examine_cost_link};
        }
    }
    if (name == "run_data") {
        Layout layout;
        // Two integers, 4 bytes in all.
        add_fields(layout, 0, 2, FieldKind::int16, 2);
        return {name, "FUZZ.RDT", seed(seeds, std::string(batch::kTenYearsRunData)), layout,
                examine_run_data};
    }
    if (name == "resource_list") {
        return {name, "FUZZ.RES", seed(seeds, "DEMO.RES"), resource_layout(),
                [costing = Costing(seeds, ModelKind::who)](const fs::path& p) {
                    return examine_resources(p, costing);
                }};
    }
    if (name == "covariances") {
        const Bytes& s = seed(seeds, "OUT2.COV");
        Layout layout;
        // One float for every 4 bytes of the seed; a remainder would belong to no field.
        add_fields(layout, 0, s.size() / 4, FieldKind::float4, 4);
        return {name, "FUZZ.COV", s, layout,
                [costing = Costing(seeds, ModelKind::who)](const fs::path& p) {
                    return examine_covariances(p, costing);
                }};
    }
    // Reached when a name matches no branch, for instance one added to reader_target_names alone.
    throw std::invalid_argument("no reader target " + name);
}

}  // namespace fuzz
