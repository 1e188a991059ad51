#include <cctype>
#include <optional>
#include <string>

#include "formats/covariance.h"
#include "formats/file_io.h"
#include "formats/file_set.h"
#include "formats/file_names.h"
#include "formats/output_series.h"
#include "output/output_family.h"
#include "output/screens/output_menu.h"
#include "output/screens/output_screen_parts.h"
#include "sim/simulation.h"
#include "ui/prompts.h"
#include "ui/window.h"

namespace output {

namespace {

constexpr ui::Rect kSaveWindow{5, 10, 75, 18};
constexpr int kQuestionRow = 17;

/// Beeps and shows why a typed name cannot be used on the question row until a key;
/// returns that key.
int refuse_name(OutputContext& context, std::string problem) {
    ui::warning_beep(context.speaker);
    problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
    write_in(context.screen, 15, kQuestionRow, problem, kPromptColour);
    return ui::show_and_read_key(context.console, context.screen);
}

void clear_question_row(ui::Screen& screen) {
    ui::KeptColour kept(screen);
    screen.set_colour(kPromptColour);
    screen.clear({7, kQuestionRow, 70, kQuestionRow});
}

bool agree_to_overwrite(OutputContext& context) {
    ui::warning_beep(context.speaker);
    bool yes = ui::ask_yes_no(context.screen, context.console,
                              {.text = "WARNING: FILE EXISTS. OVERWRITE (Y/N) ?  ",
                               .col = 15,
                               .row = kQuestionRow,
                               .offered = context.output.overwrite_answer,
                               .colours = {kPromptColour, kPromptColour}});
    context.output.overwrite_answer = yes;
    clear_question_row(context.screen);
    return yes;
}

/// Asks until a usable base name is accepted; nothing when the user leaves with Esc.
std::optional<std::string> ask_base_name(OutputContext& context) {
    ui::StringPrompt prompt{.text = "Name of output file:-  ",
                            .col = 20,
                            .row = 15,
                            .max_length = 8,
                            .colours = {kPromptColour, kPromptColour},
                            .overflow_message = "A name has at most 8 characters",
                            .refusal = kPromptColour,
                            .speaker = &context.speaker};
    for (;;) {
        std::optional<std::string> answer = ui::ask_string(context.screen, context.console, prompt);
        prompt.edit_initial = false;
        prompt.first_key = 0;
        if (!answer) {
            return std::nullopt;
        }
        const std::string typed = *answer;
        prompt.initial = typed;
        if (typed.empty()) {
            continue;
        }
        // A name that could reach outside the folder, carry its own extension, clash with
        // a work file or take another model's covariances is refused; the key that closes
        // the refusal mends the name.
        std::optional<std::string> problem = save_name_problem(typed, context.output_is_costing);
        if (!problem && !context.output_is_costing) {
            problem = covariance_clash(typed, context.selected_model,
                                       [&](std::string_view name) { return context.files.exists(name); });
        }
        if (problem) {
            const int key = refuse_name(context, *problem);
            clear_question_row(context.screen);
            prompt.edit_initial = true;
            prompt.first_key = ui::key_passed_on(key);
            continue;
        }
        std::string full =
            output_family(typed, context.output_is_costing, context.selected_model).output;
        if (!context.files.exists(full) || agree_to_overwrite(context)) {
            return typed;
        }
    }
}

void write_family(OutputContext& context, const OutputFamily& family) {
    const ui::FileSystem& files = context.files;
    OutputState& output = context.output;
    std::filesystem::path series_file = files.path(family.output);
    // The family is saved whole or not at all, its series file appearing last.
    if (context.output_is_costing) {
        // A cost output exists only in its file; the working file goes once the copy is
        // safely written.
        std::vector<formats::OutputSeriesRecord> records =
            formats::read_output_series(output.output_file);
        const formats::FileToSave set[] = {output_summary_file(context, family.link),
                                           formats::output_series_file(series_file, records)};
        formats::save_file_set(set);
        std::string previous = output.output_file.filename().string();
        if (formats::same_name(previous, formats::kWorkingOutputFile) &&
            !formats::same_name(previous, family.output)) {
            files.remove(formats::kWorkingOutputFile);
        }
        output.output_file = series_file;
        output.cost_link_text = files.path(family.link);
        return;
    }
    // The covariances are read first, so a missing "TEMP.COV" leaves no part family.
    formats::Bytes covariances = formats::read_record_file(files.path(formats::kCovarianceWorkFile),
                                                           formats::kCovarianceRecordSize);
    const formats::FileToSave set[] = {
        output_summary_file(context, family.link),
        formats::file_of_bytes(files.path(family.covariance), std::move(covariances)),
        formats::output_series_file(series_file, output.series)};
    formats::save_file_set(set);
    output.output_file = series_file;
    output.simulation_link_text = files.path(family.link);
}

}  // namespace

void save_output(OutputContext& context) {
    const bool was_saved = context.output_saved;
    const std::string previous_base = context.output.base_name;
    context.output_saved = true;
    context.output.base_name.clear();

    ui::Screen& screen = context.screen;
    ui::Window window(screen, kSaveWindow, ui::Border::double_line, kPromptColour);
    write_in(screen, 8, 12,
             " All output files are automatically given the extension  ." +
                 output_extension(context.output_is_costing, context.selected_model) + ".",
             kPromptColour);
    write_in(screen, 8, 13, " Therefore please do not give any extension, just the filename.   ",
             kPromptColour);

    try {
        std::optional<std::string> base = ask_base_name(context);
        if (!base) {
            context.output_saved = was_saved;
            context.output.base_name = previous_base;
            return;
        }
        // The family takes the base of the output file as it is on disk (an existing
        // file of any case, or the new one in upper case), which the link file names.
        const std::string output_name =
            context.files
                .path(output_family(*base, context.output_is_costing, context.selected_model)
                          .output)
                .filename()
                .string();
        context.output.base_name = formats::split_name(output_name).base;
        write_family(context, output_family(context.output.base_name, context.output_is_costing,
                                            context.selected_model));
    } catch (...) {
        context.output_saved = was_saved;
        context.output.base_name = previous_base;
        throw;
    }
}

}  // namespace output
