#pragma once

// The file arguments of the batch commands: the model a file belongs to by its extension,
// and the base name a command saves under. Each refuses with bad_option.

#include <filesystem>
#include <string>
#include <string_view>

#include "formats/model_kind.h"

namespace batch {

/// "Simple", "WHO" or "CDC".
const char* model_name(formats::ModelKind model);

/// The model whose digit ends the extension of `file` after `kind` (".AD1" for "AD").
/// `what` names the kind of file in the refusal ("a natural history file ends in .AD1,
/// .AD2 or .AD3").
formats::ModelKind model_of_file(const std::string& file, std::string_view kind,
                                 std::string_view what);

/// Refuses `file` unless its extension is `kind` and the model's digit ("the Simple model
/// takes a patient profile file ending in .PT1").
void check_file_model(const std::string& file, std::string_view kind, formats::ModelKind model,
                      std::string_view what);

/// Refuses `file` unless its extension is `extension` (".RDT"): a file of another kind
/// would be read all the same ("X: not a run data file; a run data file ends in .RDT").
void check_file_kind(const std::string& file, std::string_view extension, std::string_view what);

/// --save NAME, or a folder and NAME: the name is a base name as the save dialog of a
/// patient-state output (or of a cost output) takes it, in a folder that exists.
std::filesystem::path parse_save(const std::string& text, bool costing);

}  // namespace batch
