#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "formats/model_kind.h"
#include "formats/work_files.h"

namespace output {

/// "PS" or "CR", then the model digit: the extension of the series file.
std::string output_extension(bool costing, formats::ModelKind model);
/// "LN" or "LA", then the model digit: the extension of the link file.
std::string link_extension(bool costing, formats::ModelKind model);
/// "*.PS2", "*.CR3", ...: the saved outputs of a kind.
std::string output_mask(bool costing, formats::ModelKind model);

/// The files a save writes under one base name. A cost output has no covariance file.
struct OutputFamily {
    std::string output;      // "RUN1.PS2"
    std::string link;        // "RUN1.LN2"
    std::string covariance;  // "RUN1.COV", empty for a cost output
};

OutputFamily output_family(std::string_view base_name, bool costing, formats::ModelKind model);

/// Why a typed base name cannot be saved under, or nothing when it can: the rules of any
/// base name, and for a simulation not "TEMP", whose covariance file would be the next
/// run's "TEMP.COV".
std::optional<std::string> save_name_problem(std::string_view base_name, bool costing);

/// The patient-state output of another model saved under `base_name`, when there is one:
/// its covariances are in the same "NAME.COV", which carries no model digit, so a save of
/// this model under that name would leave the other output with covariances not its own.
/// `exists` tells whether the folder holds a file of a name.
std::optional<std::string> covariance_clash(std::string_view base_name, formats::ModelKind model,
                                            const std::function<bool(std::string_view)>& exists);

/// The link file of a chosen output: the output's name without directory and extension,
/// then "." and the link extension ("RUN1.PS2" gives "RUN1.LN2").
std::string link_file_of(std::string_view output_name, bool costing, formats::ModelKind model);

}  // namespace output
