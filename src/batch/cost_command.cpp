// aidssim cost: the command line of the cost job (batch/cost_job.h).

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"
#include "batch/cost_job.h"

namespace batch {

void add_cost_command(CLI::App& app, int& exit_code) {
    // Shared because this function returns before the command line is parsed: the parser writes
    // into the options later, and the callback's copy of the pointer keeps them alive until then.
    auto options = std::make_shared<CostJobOptions>();
    CLI::App* command = app.add_subcommand(
        "cost",
        "Costs a saved patient-state output (.PS1, .PS2, .PS3, with its .COV and link file "
        "beside it) with a resource list (.RES) and an allocation of the same model, and "
        "saves NAME.CRn and NAME.LAn as the interactive program saves them. Exit code 2 for "
        "bad options, 1 for files that cannot be used.");
    // Every check is ours, so that each problem gives one line of its own.
    command->allow_extras();
    command->add_option("files", options->files,
                        "PATIENT_STATE_OUTPUT RESOURCE_LIST ALLOCATION: the three input files");
    // Accepting zero values lets a bare --save through the parser, so the callback can refuse it
    // in its own words. When --save is repeated, the last value counts.
    command
        ->add_option("--save", options->save,
                     "base name of the output files, at most 8 characters, optionally "
                     "after a folder (required)")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->expected(0, 1);
    command->callback([command, options, &exit_code] {
        exit_code = run_guarded("cost", [&] {
            const CLI::Option* save = command->get_option("--save");
            // The count tells an option left out from one given without a value; only the second
            // is refused here.
            if (save->count() > 0 && (save->results().empty() || save->results().back().empty())) {
                bad_option("--save needs a value");
            }
            const std::vector<std::string> extras = command->remaining();
            if (!extras.empty()) {
                bad_option(fmt::format("unexpected argument {}", extras.front()));
            }
            // The inputs are read in full before cost_and_save starts, so a problem thrown while
            // reading them ends the job before that call.
            cost_and_save(read_cost_inputs(*options));
        });
    });
}

}  // namespace batch
