// aidssim simulate: one simulation from named files, saved as the interactive program
// saves the first simulation after start-up (NAME.PSn, NAME.LNn, NAME.COV). Nothing is
// written unless the whole simulation succeeded, and the TEMP.* files of the folder are
// neither read nor written: generated patients and covariances stay in memory.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"
#include "batch/file_arguments.h"
#include "batch/simulate_job.h"
#include "batch/simulate_report.h"
#include "formats/covariance.h"
#include "formats/file_names.h"
#include "formats/file_set.h"
#include "formats/model_kind.h"
#include "formats/natural_history_file.h"
#include "formats/output_series.h"
#include "formats/printable_text.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"
#include "naturalhistory/natural_history_checks.h"
#include "output/output_family.h"
#include "output/simulation_summary.h"
#include "patients/arrival_generation.h"
#include "patients/arrival_rule.h"
#include "sim/random_streams.h"
#include "sim/simulation.h"
#include "ui/file_system.h"

namespace batch {

namespace {

namespace fs = std::filesystem;
using formats::ModelKind;
using patients::ArrivalRule;

// Names the options that take a value. The list is used twice: at registration, to let the last
// repeat count and to let a missing value through the parser, and in the callback, to refuse that
// missing value. A name here must be registered first, as get_option throws for an unknown one.
constexpr const char* kValueOptions[] = {"--runs",       "--family", "--save", "--arrivals",
                                         "--categories", "--states", "--seed"};


// Takes the text as typed, so the refusal can quote it. An empty text has been refused earlier by
// check_option_presence.
int parse_runs(const std::string& text) {
    std::optional<int> runs = parse_int(text);
    if (!runs || *runs < 1 || *runs > sim::kMaxRuns) {
        bad_option(fmt::format("--runs {}: the number of runs is a whole number in 1..{}", text,
                               sim::kMaxRuns));
    }
    return *runs;
}

// The case of the word does not matter: Weibull and WEIBULL are the same family.
formats::DistributionFamily parse_family(const std::string& text) {
    if (formats::same_name(text, "weibull")) {
        return formats::DistributionFamily::weibull;
    }
    if (formats::same_name(text, "gamma")) {
        return formats::DistributionFamily::gamma;
    }
    // There is no return after this line: the function relies on bad_option not coming back, as
    // the other parsers here do when they use a value after its check.
    bad_option(fmt::format("--family {}: the family is weibull or gamma", text));
}

// Serves both the constant interval and the Poisson mean, which share one range. For poisson:4 the
// option is the whole text, quoted in the refusal, and weeks is the 4.
int parse_interval(const std::string& option, std::string_view weeks) {
    std::optional<int> value = parse_int(weeks);
    if (!value || *value < 1 || *value > patients::kMaxIntervalWeeks) {
        bad_option(fmt::format("--arrivals {}: the interval is a whole number of weeks in 1..{}",
                               option, patients::kMaxIntervalWeeks));
    }
    return *value;
}

void parse_yearly_rates(const std::string& option, std::string_view list, int run_length_years,
                        patients::ArrivalSetUp& set_up) {
    std::vector<std::string> rates = split_list(list);
    // The list must have one rate for each year of the run, up to the length of the rate table. A
    // run of 10 years takes exactly 10 rates, and a run longer than the table takes as many as the
    // table holds.
    const int years = std::min(run_length_years, patients::kRateYears);
    if (static_cast<int>(rates.size()) != years) {
        bad_option(fmt::format("--arrivals {}: {} yearly rates given, the run of {} years takes {}",
                               option, rates.size(), run_length_years, years));
    }
    // Years count from 1 in the set-up and in the messages, while the split list counts from 0.
    for (int year = 1; year <= years; ++year) {
        const std::string& text = rates[static_cast<std::size_t>(year - 1)];
        std::optional<long double> rate = parse_real(text);
        if (!rate || *rate < patients::kMinYearlyRate || *rate > patients::kMaxYearlyRate) {
            bad_option(
                fmt::format("--arrivals {}: the rate of year {} ({}) is not a number in "
                            "0.01..99.99",
                            option, year, text));
        }
        // The range was tested on the number as parsed; the conversion to the stored format comes
        // after it.
        set_up.yearly_arrival_rate[year] = formats::to_real6(*rate);
    }
}

// A template because the categories and the states may be kept in tables of different types; each
// needs just to be assignable at the indexes 1 to count. The table is filled before the sum is
// known, so after a refusal its contents must not be used.
template <typename Percentages>
void parse_percentages(const char* option, const std::string& text, int count,
                       Percentages& percent) {
    std::vector<std::string> items = split_list(text);
    if (static_cast<int>(items.size()) != count) {
        bad_option(fmt::format("{} {}: {} percentages are needed, {} given", option, text, count,
                               items.size()));
    }
    int sum = 0;
    for (int k = 1; k <= count; ++k) {
        std::optional<int> value = parse_int(items[static_cast<std::size_t>(k - 1)]);
        if (!value || *value < 0 || *value > 100) {
            bad_option(fmt::format("{} {}: percentage {} is not a whole number in 0..100", option,
                                   text, k));
        }
        percent[k] = *value;
        sum += *value;
    }
    // Whole numbers are added, so the test can be exact: 60,40 passes for two states, and 60,39 is
    // refused with the sum 99.
    if (sum != 100) {
        bad_option(fmt::format("{} {}: the {} percentages do not add up to 100 (they add up to {})",
                               option, text, count, sum));
    }
}

// Splits the rule at its first colon and reads the rest according to the method. The model is
// needed for the number of arrival states and the run length for the number of yearly rates, so
// both must be known before the call.
patients::ArrivalSetUp parse_arrivals(const SimulateOptions& options, ModelKind model,
                                      int run_length_years) {
    patients::ArrivalSetUp set_up;
    const std::string& text = options.arrivals;
    std::size_t colon = text.find(':');
    // Without a colon the position is npos and substr returns the whole text. For yearly:1.5,2 the
    // method is yearly and the value 1.5,2.
    std::string method = text.substr(0, colon);
    // The view points into options.arrivals, not into a temporary, so it stays valid throughout
    // this function.
    std::string_view value =
        colon == std::string::npos ? std::string_view() : std::string_view(text).substr(colon + 1);
    // Tells constant, with no colon, from constant: with nothing after it. The first ends in the
    // general refusal below, the second goes to parse_interval. In the same way none:3 is not
    // taken for none.
    bool has_value = colon != std::string::npos;
    if (method == "none" && !has_value) {
        // Percentages without new patients would have no effect, so they are refused rather than
        // silently ignored.
        if (options.categories || options.states) {
            bad_option("--categories and --states describe new patients: give --arrivals too");
        }
        return set_up;
    }
    if (method == "constant" && has_value) {
        set_up.arrival_rule = ArrivalRule::constant;
        set_up.constant_interval_weeks = parse_interval(text, value);
    } else if (method == "poisson" && has_value) {
        set_up.arrival_rule = ArrivalRule::poisson;
        set_up.mean_interval_weeks = parse_interval(text, value);
    } else if (method == "yearly" && has_value) {
        set_up.arrival_rule = ArrivalRule::time_dependent_poisson;
        parse_yearly_rates(text, value, run_length_years, set_up);
    } else {
        bad_option(fmt::format(
            "--arrivals {}: the rule is none, constant:WEEKS, poisson:WEEKS or yearly:R1,R2,...",
            text));
    }
    // New patients need both distributions. This comes after the rule has been read, so a mistake
    // in the rule is reported first.
    if (!options.categories || !options.states) {
        bad_option(
            fmt::format("--arrivals {} needs --categories (12 percentages) and --states ({} "
                        "percentages)",
                        text, formats::max_arrival_state(model)));
    }
    parse_percentages("--categories", *options.categories, formats::kCategories,
                      set_up.category_percent);
    // The number of percentages follows the model: 2 for Simple, 4 for WHO and 7 for CDC.
    parse_percentages("--states", *options.states, formats::max_arrival_state(model),
                      set_up.state_percent);
    return set_up;
}

// A file can be readable and still hold values the simulation cannot take, so loading is followed
// by a check of the contents. The first part of the message is the file, as the command reads
// several.
formats::RunDataRecord load_checked_run_data(const std::string& file) {
    formats::RunDataRecord run_data = formats::load_run_data(file);
    if (auto problem = formats::check_run_data(run_data)) {
        failed(fmt::format("{}: {}", file, formats::describe(*problem)));
    }
    return run_data;
}

// The check needs the model as well as the records, which is why the message names the model
// beside the problem.
std::vector<formats::PatientRecord> load_checked_patients(const std::string& file,
                                                          ModelKind model) {
    std::vector<formats::PatientRecord> patients = formats::read_patients(file);
    if (auto problem = formats::first_patient_problem(patients, model)) {
        failed(fmt::format("{}: {} (the {} model)", file, *problem, model_name(model)));
    }
    return patients;
}

int parse_seed(const std::optional<std::string>& text) {
    if (!text) {
        return sim::RandomStreams::kDefaultSeedOffset;
    }
    std::optional<int> seed = parse_int(*text);
    // The upper limit keeps the streams apart. With stream i starting at i x 1000 + seed, a seed
    // of 999 puts stream 1 at 1999, still below the 2001 at which stream 2 can start at the
    // lowest.
    if (!seed || *seed < sim::RandomStreams::kMinSeedOffset ||
        *seed > sim::RandomStreams::kMaxSeedOffset) {
        bad_option(fmt::format("--seed {}: the seed is a whole number in {}..{}", *text,
                               sim::RandomStreams::kMinSeedOffset,
                               sim::RandomStreams::kMaxSeedOffset));
    }
    return *seed;
}

// The parser lets surplus, missing and empty arguments through, so this must run before
// options.files is indexed and before the required texts are parsed.
void check_option_presence(const SimulateOptions& options, const std::vector<std::string>& extras) {
    if (!extras.empty()) {
        bad_option(fmt::format("unexpected argument {}", extras.front()));
    }
    if (options.files.size() != 3) {
        bad_option("give the natural history, run data and patient profile files");
    }
    // Pairs each name with the address of its text. The loop stops at the first empty one, so a
    // command line that lacks several is told about one at a time, in this order.
    const std::pair<const char*, const std::string*> required[] = {
        {"--runs", &options.runs}, {"--family", &options.family}, {"--save", &options.save}};
    for (const auto& [name, value] : required) {
        if (value->empty()) {
            bad_option(fmt::format("{} is required", name));
        }
    }
}

}  // namespace

// Settles the file names and the options before opening a file, so a typing mistake is reported
// without reading anything. The run data comes first among the files because its run length
// decides how many yearly rates --arrivals takes. Nothing is written here.
SimulateInputs read_simulate_inputs(const SimulateOptions& options,
                                    const std::vector<std::string>& extras) {
    check_option_presence(options, extras);
    SimulateInputs inputs;
    // Names match the files on disk whatever their case, as in the interactive program.
    inputs.natural_history_file = ui::existing_file_path(options.files[0]).string();
    inputs.run_data_file = ui::existing_file_path(options.files[1]).string();
    inputs.patient_file = ui::existing_file_path(options.files[2]).string();
    // The natural history file sets the model for the whole job. The patient file must carry the
    // same digit; the run data file has none, so just its kind is checked.
    inputs.model = model_of_file(inputs.natural_history_file, "AD", "natural history file");
    check_file_kind(inputs.run_data_file, ".RDT", "run data file");
    check_file_model(inputs.patient_file, "PT", inputs.model, "patient profile file");
    inputs.runs = parse_runs(options.runs);
    inputs.family = parse_family(options.family);
    inputs.save = parse_save(options.save, false);
    inputs.seed = parse_seed(options.seed);
    inputs.run_data = load_checked_run_data(inputs.run_data_file);
    inputs.arrivals = parse_arrivals(options, inputs.model, inputs.run_data.run_length_years);
    inputs.history = formats::load_natural_history(inputs.natural_history_file, inputs.model);
    // The problems found are joined into one message, so the user sees them together and the
    // refusal still takes one line of its own.
    if (const std::vector<std::string> problems =
            naturalhistory::natural_history_problem_lines(inputs.history, inputs.model);
        !problems.empty()) {
        failed(fmt::format("{}: {}", inputs.natural_history_file, joined(problems)));
    }
    inputs.known = load_checked_patients(inputs.patient_file, inputs.model);
    return inputs;
}

namespace {

/// Saves the three files; returns their names as on disk.
std::vector<std::string> save_outputs(const SimulateInputs& inputs,
                                      const sim::Simulation& simulation,
                                      std::size_t new_patients) {
    const std::string digit(1, formats::model_digit(inputs.model));
    const fs::path folder = inputs.save.parent_path();
    const std::string typed_base = inputs.save.filename().string();
    // An existing family is replaced whatever the case of its names; a new one is in upper
    // case, and the link file names the output as it is on disk.
    const fs::path series = ui::file_path(folder / (typed_base + ".PS" + digit));
    // The base is taken back from the path on disk. If demo is typed and DEMO.PS2 is there, the
    // link file, the covariances and the name inside the link file use DEMO as well.
    const std::string base = formats::split_name(series.filename().string()).base;
    // The link file names the inputs as the interactive program, working in their folder,
    // would.
    output::SimulationSummary summary;
    summary.selected_model = inputs.model;
    summary.output_saved = true;
    summary.base_name = base;
    summary.natural_history_file_name = fs::path(inputs.natural_history_file).filename().string();
    summary.run_data_file_name = fs::path(inputs.run_data_file).filename().string();
    summary.patient_profile_file_name = fs::path(inputs.patient_file).filename().string();
    summary.run_data = inputs.run_data;
    summary.distribution_family = inputs.family;
    summary.number_of_runs = inputs.runs;
    summary.arrivals = inputs.arrivals;
    summary.new_patients = new_patients;
    // Saved whole or not at all, the series file appearing last.
    const fs::path link = ui::file_path(folder / (base + ".LN" + digit));
    const fs::path covariances = ui::file_path(folder / (base + ".COV"));
    const formats::FileToSave set[] = {
        output::simulation_summary_file(link, summary),
        formats::file_of_bytes(covariances, formats::encode_covariance(simulation.covariances())),
        formats::output_series_file(series, simulation.series())};
    formats::save_file_set(set);
    // The series file stands first because simulate_and_save names the front element when it
    // reports patient-runs with errors.
    return {series.string(), link.string(), covariances.string()};
}

}  // namespace

// Runs the job from inputs that read_simulate_inputs has checked, and returns the text of the
// report. The order is fixed: name clash, new patients, set-up check, runs, saving, report. A
// refusal before the saving step leaves the folder as it was.
std::string simulate_and_save(const SimulateInputs& inputs, bool show_progress) {
    // A bare name has an empty parent path, so the current folder is used. The clash is looked for
    // before the runs, so that a long simulation is not lost over a name.
    const ui::FileSystem files(inputs.save.has_parent_path() ? inputs.save.parent_path() : ".");
    if (std::optional<std::string> clash =
            output::covariance_clash(inputs.save.filename().string(), inputs.model,
                                     [&](std::string_view name) { return files.exists(name); })) {
        failed(fmt::format("--save {}: {}", inputs.save.string(), *clash));
    }
    // The streams as the interactive program seeds them at start-up: new patients draw
    // from stream 5 before the first run, the runs from streams 1 to 3.
    sim::RandomStreams streams(inputs.seed);
    // The generator and the simulation share the one streams object, so this call must stay ahead
    // of the runs to keep the results of a given seed.
    const std::vector<formats::PatientRecord> generated = patients::generate_new_patients(
        inputs.arrivals, inputs.model, inputs.run_data.run_length_years, streams);

    // The set-up holds a pointer to the history inside inputs, not a copy, so inputs must stay
    // alive and unchanged until the simulation is done.
    sim::SimulationSetup setup{.model = inputs.model,
                               .natural_history = &inputs.history.data,
                               .run_data = inputs.run_data,
                               .family = inputs.family,
                               .number_of_runs = inputs.runs};
    // The last refusal before the runs. It sees the model, the history, the run data, the family
    // and the number of runs together, which the separate file checks could not.
    if (std::vector<std::string> problems = sim::find_setup_problems(setup); !problems.empty()) {
        failed(fmt::format("{}: {}", inputs.natural_history_file, joined(problems)));
    }
    sim::SimulationHooks hooks;
    // Errors of single patients go to stderr as they occur, so stdout keeps nothing but the
    // report.
    hooks.errors = [](std::string_view line) {
        std::fprintf(stderr, "%s\n", formats::printable(line).c_str());
    };
    sim::Simulation simulation(setup, streams, hooks);
    Progress progress(show_progress, "runs", inputs.known.size() + generated.size());
    bool finished = sim::run_simulation(
        simulation, sim::Cohort{.known = inputs.known, .generated = generated},
        [&](const sim::Simulation& running) {
            progress.show(running.current_run(), running.number_of_runs());
        });
    // An abandoned run must leave before save_outputs, otherwise the series of an incomplete
    // simulation would replace an earlier output of the same name.
    if (!finished) {
        failed("the simulation was abandoned; nothing was saved");
    }
    progress.finished();
    const std::vector<std::string> written = save_outputs(inputs, simulation, generated.size());
    // The output is kept for a look at what went wrong, but the job did not succeed.
    if (const int errors = simulation.patient_runs_with_errors(); errors > 0) {
        failed(fmt::format("{} patient-run(s) ended with errors; the output was saved as {}",
                           errors, written.front()));
    }
    // The report is made from the series in memory, the same that were saved, without reading the
    // file back.
    return simulate_report({.files_written = written,
                            .model = inputs.model,
                            .runs = inputs.runs,
                            .series = simulation.series()});
}

namespace {

// The temporary inputs and the returned report both live until fputs is done, so the pointers into
// them stay valid. Progress needs both a terminal on stderr and no --quiet; redirected error
// output gets no progress lines.
void run_simulate(const SimulateOptions& options, const std::vector<std::string>& extras,
                  bool quiet) {
    std::fputs(simulate_and_save(read_simulate_inputs(options, extras),
                                 !quiet && Progress::stderr_is_terminal())
                   .c_str(),
               stdout);
}

}  // namespace

void add_simulate_command(CLI::App& app, int& exit_code) {
    // The callback runs after this function has returned, so it holds shared ownership of the
    // options and the flag. It refers to exit_code directly, which must outlive the parse.
    auto options = std::make_shared<SimulateOptions>();
    auto quiet = std::make_shared<bool>(false);
    CLI::App* command = app.add_subcommand(
        "simulate",
        "Runs a simulation from a natural history file (.AD1, .AD2, .AD3), a run data file "
        "and a patient profile file of the same model, and saves NAME.PSn, NAME.LNn and "
        "NAME.COV as the interactive program saves them. Exit code 2 for bad options, 1 for "
        "files that cannot be used.");
    // Every check is ours, so that each problem gives one line of its own.
    command->allow_extras();
    command->add_option("files", options->files,
                        "NATURAL_HISTORY RUN_DATA PATIENTS: the three input files");
    command->add_option("--runs", options->runs, "number of runs, 1..200 (required)");
    command->add_option("--family", options->family,
                        "weibull or gamma transition times (required)");
    command->add_option("--save", options->save,
                        "base name of the output files, at most 8 characters, optionally "
                        "after a folder (required)");
    command->add_option("--arrivals", options->arrivals,
                        "new patients: none (default), constant:WEEKS, poisson:WEEKS or "
                        "yearly:R1,R2,... (one rate per year of the run, up to 40)");
    command->add_option("--categories", options->categories,
                        "with --arrivals: 12 percentages P1,...,P12 in category order "
                        "(patient group 1 age groups 1..3, then group 2, ...), adding up to "
                        "100");
    command->add_option("--states", options->states,
                        "with --arrivals: the percentages of the arrival states (2 Simple, 4 "
                        "WHO, 7 CDC), adding up to 100");
    command->add_option("--seed", options->seed,
                        "the streams' seed offset, 1..999: stream i starts at i x 1000 + SEED "
                        "(default 7, as the interactive program seeds them)");
    command->add_flag("--quiet", *quiet, "no progress line, also on a terminal");
    // The last of a repeated option counts; an option without its value is reported by
    // the command itself rather than by the parser.
    for (const char* name : kValueOptions) {
        // With --runs 5 --runs 20 the job has 20 runs. The lower bound of 0 values is what lets a
        // bare --seed reach the callback.
        command->get_option(name)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
            ->expected(0, 1);
    }
    command->callback([command, options, quiet, &exit_code] {
        exit_code = run_guarded("simulate", [&] {
            // An option typed without its value must not pass for one left out, as a bare --seed
            // could then quietly run with the default. The check stands inside run_guarded so that
            // its refusal becomes a message and an exit code like the others.
            for (const char* name : kValueOptions) {
                const CLI::Option* option = command->get_option(name);
                if (option->count() > 0 &&
                    (option->results().empty() || option->results().back().empty())) {
                    bad_option(fmt::format("{} needs a value", name));
                }
            }
            // The arguments the parser did not place are handed on, and check_option_presence
            // refuses the first of them.
            run_simulate(*options, command->remaining(), *quiet);
        });
    });
}

}  // namespace batch
