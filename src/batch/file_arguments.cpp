/*
 * Judges file names given on the command line by their extensions, without opening the files. The
 * digit that ends a model-specific extension tells the model, and extensions are compared through
 * formats::same_name. A name that does not fit ends the command through bad_option, with a message
 * that quotes it. For a file still to be written, parse_save looks at the name and the folder
 * instead.
 */
#include "batch/file_arguments.h"

#include <fmt/format.h>

#include "batch/command_support.h"
#include "formats/file_names.h"
#include "output/output_family.h"

namespace batch {

namespace {

using formats::ModelKind;

// The dot is added because split_name keeps it in the extension.
std::string extension_of(std::string_view kind, ModelKind model) {
    return "." + formats::model_extension(kind, model);
}

}  // namespace

const char* model_name(ModelKind model) {
    return formats::model_facts(model).name;
}

ModelKind model_of_file(const std::string& file, std::string_view kind, std::string_view what) {
    const std::string extension = formats::split_name(file).extension;
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        if (formats::same_name(extension, extension_of(kind, model))) {
            return model;
        }
    }
    // Reached when no model fits; bad_option does not return, so no value is missing.
    bad_option(fmt::format("{}: a {} ends in .{}1, .{}2 or .{}3", file, what, kind, kind, kind));
}

void check_file_model(const std::string& file, std::string_view kind, ModelKind model,
                      std::string_view what) {
    const std::string expected = extension_of(kind, model);
    if (!formats::same_name(formats::split_name(file).extension, expected)) {
        bad_option(fmt::format("{}: the {} model takes a {} ending in {}", file, model_name(model),
                               what, expected));
    }
}

void check_file_kind(const std::string& file, std::string_view extension, std::string_view what) {
    if (!formats::same_name(formats::split_name(file).extension, extension)) {
        bad_option(fmt::format("{}: not a {}; a {} ends in {}", file, what, what, extension));
    }
}

std::filesystem::path parse_save(const std::string& text, bool costing) {
    const std::filesystem::path path(text);
    if (auto problem = output::save_name_problem(path.filename().string(), costing)) {
        bad_option(fmt::format("--save {}: {}", text, *problem));
    }
    // A bare name has no folder part and passes; a folder that does not exist is refused, not
    // made.
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder)) {
        bad_option(fmt::format("--save {}: there is no folder {}", text, folder.string()));
    }
    return path;
}

}  // namespace batch
