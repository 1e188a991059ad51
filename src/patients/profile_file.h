#pragma once

#include <cstddef>
#include <filesystem>

namespace patients {

/// Removes record `index` (0-based) of a patient profile file, the later records moving
/// up one place. The shortened file is written whole and renamed over the old one, so a
/// failure leaves the file as it was. An index past the end removes nothing. A FileError
/// reaches the caller.
void remove_patient(const std::filesystem::path& path, std::size_t index);

}  // namespace patients
