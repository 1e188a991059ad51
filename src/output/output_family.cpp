/*
 * Derives every file name of a saved output from a base name, the kind of output and the model,
 * and decides whether a name may be used. The two extension functions are the single source of the
 * suffixes, so masks, families and link names stay in step. The two name checks return a message
 * when a save must not go ahead.
 */
#include "output/output_family.h"

#include "formats/file_names.h"

namespace output {

std::string output_extension(bool costing, formats::ModelKind model) {
    return formats::model_extension(costing ? "CR" : "PS", model);
}

std::string link_extension(bool costing, formats::ModelKind model) {
    return formats::model_extension(costing ? "LA" : "LN", model);
}

std::string output_mask(bool costing, formats::ModelKind model) {
    return "*." + output_extension(costing, model);
}

OutputFamily output_family(std::string_view base_name, bool costing, formats::ModelKind model) {
    std::string base(base_name);
    return {base + "." + output_extension(costing, model),
            base + "." + link_extension(costing, model), costing ? std::string() : base + ".COV"};
}

std::optional<std::string> save_name_problem(std::string_view base_name, bool costing) {
    if (std::optional<std::string> problem = formats::base_name_problem(base_name)) {
        return problem;
    }
    // Costings may use TEMP because they write no covariance file.
    if (!costing && formats::same_name(base_name, "TEMP")) {
        return std::string("TEMP is the name of the program's work files");
    }
    return std::nullopt;
}

std::optional<std::string> covariance_clash(std::string_view base_name, formats::ModelKind model,
                                            const std::function<bool(std::string_view)>& exists) {
    // Candidates are built in upper case, so "run1" is looked up as RUN1.PS3.
    const std::string base = formats::upper_case(base_name);
    for (formats::ModelKind other :
         {formats::ModelKind::simple, formats::ModelKind::who, formats::ModelKind::cdc}) {
        const std::string other_output = base + "." + output_extension(false, other);
        // The model's own output is no clash; saving over it replaces its covariances too.
        if (other != model && exists(other_output)) {
            return other_output + " already uses " + base + ".COV: choose another name";
        }
    }
    return std::nullopt;
}

std::string link_file_of(std::string_view output_name, bool costing, formats::ModelKind model) {
    return formats::split_name(output_name).base + "." + link_extension(costing, model);
}

}  // namespace output
