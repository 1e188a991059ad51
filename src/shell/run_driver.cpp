/*
 * Leads the user from the choice of three input files to the output menu of a finished simulation.
 * run_driver goes through choose_input_files, ask_run_choices and simulate in that order, and a
 * false from one of the first two ends the command. Settings and loaded data pass between the
 * steps in c.state.run, so each step relies on what the earlier ones stored there; the patients
 * pass through files instead. The simulation_abandoned flag in the same state is what clean_up
 * goes by when it decides whether the work files stay.
 */
#include "shell/run_driver.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"
#include "naturalhistory/natural_history_checks.h"
#include "output/screens/output_menu.h"
#include "patients/screens/arrival_screens.h"
#include "shell/driver_screen.h"
#include "shell/output_commands.h"
#include "sim/screens/visual_display.h"
#include "sim/simulation.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace shell {

namespace {

using patients::ArrivalRule;

/// Without the display, clock steps take well under a microsecond, while a look at the
/// terminal's input costs more than a step: the keyboard is looked at on the first step of
/// every run and then every so many steps, which no one pressing F10 can notice.
constexpr int kStepsPerKeyPoll = 64;

/// The reasons for refusing the data, in a window that waits for a key.
void show_setup_problems(CommandContext& c, const std::vector<std::string>& problems) {
    show_file_problems(c, "The simulation cannot start with these files:", problems);
}

/// The natural history, run data and patient profile files, each loaded as soon as it is
/// chosen.
bool choose_input_files(CommandContext& c, const std::string& natural_history_extension,
                        const std::string& patient_profile_extension) {
    output::RunSettings& run = c.state.run;
    const formats::ModelKind model = c.state.shell.selected_model;
    // A false from the picker ends the choice at once, and the flag that run_driver set beforehand
    // then marks the simulation as abandoned. The mask is built from the bare extension: "AD1"
    // gives "*.AD1".
    if (!pick_input_file(c, {missing_files("Natural History"), "Please select Natural History File",
                             "*." + natural_history_extension, run.natural_history_file_name})) {
        return false;
    }
    // The name is read back from the state, where the picker has put it. A FileError thrown while
    // loading is not caught here but goes up to run_driver.
    run.natural_history =
        formats::load_natural_history(c.files.path(run.natural_history_file_name), model);
    // A file the editor would not have saved is refused here; the editor still opens it.
    if (std::vector<std::string> problems =
            naturalhistory::natural_history_problem_lines(run.natural_history, model);
        !problems.empty()) {
        problems.insert(problems.begin(), run.natural_history_file_name + ":");
        show_setup_problems(c, problems);
        return false;
    }
    if (!pick_input_file(c, {missing_files("Run Data"), "Please select Run Data File", "*.RDT",
                             run.run_data_file_name})) {
        return false;
    }
    run.run_data = formats::load_run_data(c.files.path(run.run_data_file_name));
    // Refused before anything else is asked: the engine would overrun its intervals.
    if (const auto problem = formats::check_run_data(run.run_data)) {
        show_setup_problems(
            c, {fmt::format("{}: {}", run.run_data_file_name, formats::describe(*problem))});
        return false;
    }
    if (!pick_input_file(c,
                         {missing_files("Patient Profile"), "Please select Patient Profile File",
                          "*." + patient_profile_extension, run.patient_profile_file_name})) {
        return false;
    }
    // Read only to be checked: the list is dropped on return and simulate reads the file again by
    // its name.
    const std::vector<formats::PatientRecord> patients =
        formats::read_patients(c.files.path(run.patient_profile_file_name));
    if (const auto problem = formats::first_patient_problem(patients, model)) {
        show_setup_problems(c, {fmt::format("{}: {}", run.patient_profile_file_name, *problem)});
        return false;
    }
    return true;
}

void draw_input_files_screen(CommandContext& c) {
    const output::RunSettings& run = c.state.run;
    draw_driver_frame(c.screen);
    c.screen.write_centred(4, "INPUT DATA FILES");
    c.screen.write(10, 6, "Natural History file     :- " + run.natural_history_file_name);
    c.screen.write(10, 7, "Run Data file            :- " + run.run_data_file_name);
    c.screen.write(10, 8, "Patient Profile file     :- " + run.patient_profile_file_name);
}

// ArrivalRule::none leaves the switch and shares the last return with a value outside the
// enumeration.
const char* rule_line(ArrivalRule rule) {
    switch (rule) {
        case ArrivalRule::constant:
            return "New patients: constant arrival rate";
        case ArrivalRule::poisson:
            return "New patients: Time-independent Poisson arrival rate";
        case ArrivalRule::time_dependent_poisson:
            return "New patients:Time-dependent Poisson arrival rate";
        case ArrivalRule::none:
            break;
    }
    return "No new patients: use known cases only";
}

/// The transition-time family: only W, w, G and g count; nothing else is echoed.
formats::DistributionFamily ask_family(CommandContext& c) {
    // The question is 46 characters long and starts in column 10, so the answer is written from
    // column 10 + 46 = 56.
    c.screen.write(10, 22, "Weibull or Gamma transition times ? (W/G) :-  ");
    for (;;) {
        const int key = ui::show_and_read_key(c.console, c.screen);
        if (key == 'W' || key == 'w') {
            // Only written into the screen here: the user sees the word when simulate shows the
            // screen with "Please wait....".
            c.screen.write(56, 22, "Weibull");
            return formats::DistributionFamily::weibull;
        }
        if (key == 'G' || key == 'g') {
            c.screen.write(56, 22, "Gamma");
            return formats::DistributionFamily::gamma;
        }
    }
}

/// The patient count, new arrivals, runs, visual display and family; false when the user
/// does not go on with the files.
bool ask_run_choices(CommandContext& c) {
    output::RunSettings& run = c.state.run;
    const ui::PromptColours colours{kDriverColour, kDriverColour};
    draw_input_files_screen(c);
    const std::size_t patients =
        formats::count_patients(c.files.path(run.patient_profile_file_name));
    c.screen.write(10, 12, fmt::format("This file contains {} patient(s).", patients));
    // Yes clears the flag that run_driver set, so from here on a step that gives up has to set it
    // again. The true in the prompt offers Yes as the answer.
    run.simulation_abandoned = !ui::ask_yes_no(
        c.screen, c.console,
        {"Do you wish to continue with these files?  (Y/N) ", 10, 14, true, colours});
    if (run.simulation_abandoned) {
        return false;
    }

    patients::ArrivalScreens arrival_screens{c.screen,
                                             c.console,
                                             c.speaker,
                                             c.state.shell.selected_model,
                                             run.run_data.run_length_years,
                                             run.natural_history.patient_group_names,
                                             run.natural_history.age_group_names};
    run.arrivals = patients::set_up_arrivals(arrival_screens, c.files, c.state.streams);

    draw_input_files_screen(c);
    c.screen.write(10, 12, rule_line(run.arrivals.arrival_rule));
    ui::IntegerPrompt runs;
    runs.text = "How many runs do you wish to make with this data?  ";
    runs.col = 10;
    runs.row = 18;
    runs.digits = 3;
    runs.min = 1;
    runs.max = sim::kMaxRuns;
    // The previous number is offered again, raised to the minimum where needed: 7 stays 7, while 0
    // becomes 1.
    runs.current = std::max(1, run.number_of_runs);
    runs.colours = colours;
    runs.speaker = &c.speaker;
    run.number_of_runs = ui::ask_integer(c.screen, c.console, runs);
    run.visual_display =
        ui::ask_yes_no(c.screen, c.console,
                       {"Do you wish to run the simulation with visual display?  (Y/N) ", 10, 20,
                        run.visual_display, colours});
    run.distribution_family = ask_family(c);
    return true;
}

// A file that is not there means that no new patients were generated, which is a normal case and
// gives an empty list.
std::vector<formats::PatientRecord> generated_patients(const ui::FileSystem& files) {
    if (!files.exists(formats::kGeneratedPatientsFile)) {
        return {};
    }
    return formats::read_patients(files.path(formats::kGeneratedPatientsFile));
}

/// The runs, then the output menu unless F10 abandoned them.
void simulate(CommandContext& c) {
    output::RunSettings& run = c.state.run;
    ui::Screen& screen = c.screen;
    screen.write(36, 24, "Please wait....");
    c.console.show(screen);

    sim::SimulationSetup setup;
    setup.model = c.state.shell.selected_model;
    // A pointer into the shared state: the natural history must stay in place and unchanged until
    // the simulation is done.
    setup.natural_history = &run.natural_history.data;
    setup.run_data = run.run_data;
    setup.family = run.distribution_family;
    setup.number_of_runs = run.number_of_runs;
    if (const std::vector<std::string> problems = sim::find_setup_problems(setup);
        !problems.empty()) {
        // The user's Yes cleared the flag, so without this line clean_up would leave a generated
        // patients file behind.
        run.simulation_abandoned = true;
        show_setup_problems(c, problems);
        return;
    }
    const std::vector<formats::PatientRecord> known =
        formats::read_patients(c.files.path(run.patient_profile_file_name));
    const std::vector<formats::PatientRecord> generated = generated_patients(c.files);

    // Built even when it is not wanted, so that it exists for as long as the simulation may use
    // the pointer in the hooks; without the display that pointer is null.
    sim::VisualDisplay display(screen, c.console, run.natural_history.patient_group_names,
                               run.natural_history.age_group_names);
    sim::SimulationHooks hooks;
    hooks.observer = run.visual_display ? &display : nullptr;
    // Starts at the limit so that the first step looks at the keyboard: 64 is raised to 65, which
    // is not below 64. After the reset to 0 the next 63 calls return false and the 64th looks
    // again. With the display on, every call looks.
    int steps_since_poll = kStepsPerKeyPoll;
    hooks.keys.key_waiting = [&c, &run, &steps_since_poll] {
        if (!run.visual_display && ++steps_since_poll < kStepsPerKeyPoll) {
            return false;
        }
        steps_since_poll = 0;
        return c.console.key_waiting();
    };
    hooks.keys.read_key = [&c] { return c.console.read_key(); };
    hooks.errors = [&screen, &c](std::string_view line) {
        {
            ui::KeptColour kept(screen);
            screen.set_colour(ui::kWhite, ui::kRed);
            screen.write_centred(23, line);
        }
        c.console.show(screen);
    };
    sim::Simulation simulation(setup, c.state.streams, hooks);
    const bool finished =
        sim::run_simulation(simulation, {known, generated}, [&](const sim::Simulation& running) {
            // The engine counts runs from 0, the user from 1.
            run.current_run = running.current_run() + 1;
            // Each run starts with a look at the keyboard. A counter left at 10 by the run before
            // would otherwise let 53 steps pass first.
            steps_since_poll = kStepsPerKeyPoll;
            if (!run.visual_display) {
                {
                    ui::KeptColour kept(screen);
                    screen.set_colour(ui::kWhite, ui::kGreen);
                    screen.write(
                        30, 16,
                        fmt::format("  Run number {} of {} ", run.current_run, run.number_of_runs));
                }
                c.console.show(screen);
            }
        });
    run.simulation_abandoned = !finished;
    // F10 ends here: neither the covariance file nor the output series is written, so the series
    // keeps whatever it held before.
    if (!finished) {
        return;
    }
    // The results leave the local simulation before the menu opens, the covariances as a file and
    // the series as a copy in the state.
    sim::write_covariances(simulation.covariances(), c.files.path(formats::kCovarianceWorkFile));
    c.state.output.series.assign(simulation.series().begin(), simulation.series().end());
    output::OutputContext output = output_context(c);
    output::show_output_menu(output);
}

void run_steps(CommandContext& c, const std::string& natural_history_extension,
               const std::string& patient_profile_extension) {
    if (!choose_input_files(c, natural_history_extension, patient_profile_extension)) {
        return;
    }
    if (!ask_run_choices(c)) {
        return;
    }
    simulate(c);
}

/// An abandoned simulation leaves no work files behind.
void clean_up(CommandContext& c) {
    // Either file may be absent, as after Esc in the first picker, so remove has to accept that.
    if (c.state.run.simulation_abandoned) {
        c.files.remove(formats::kGeneratedPatientsFile);
        c.files.remove(formats::kCovarianceWorkFile);
    }
}

}  // namespace

void run_driver(CommandContext& context, const std::string& natural_history_extension,
                const std::string& patient_profile_extension) {
    // Set before the first step because choose_input_files returns without touching the flag. Work
    // files left from an earlier simulation are then removed too when this one does not get going.
    context.state.run.simulation_abandoned = true;
    try {
        run_steps(context, natural_history_extension, patient_profile_extension);
    } catch (...) {
        clean_up(context);
        throw;
    }
    clean_up(context);
}

}  // namespace shell
