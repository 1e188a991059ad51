#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace output {

/// The number of patient records in a generated patients file ("TEMP.PAT" in the
/// interactive program), 0 when the file does not exist.
std::uintmax_t generated_patient_count(const std::filesystem::path& generated_patients);

/// That number as the summaries write it, in decimal: "0" when there is no file.
std::string new_patient_count(const std::filesystem::path& generated_patients);

}  // namespace output
