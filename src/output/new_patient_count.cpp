/*
 * Counts the records of a generated patients file, as a number or as decimal text.
 */
#include "output/new_patient_count.h"

#include <system_error>

#include "formats/patient_record.h"

namespace output {

std::uintmax_t generated_patient_count(const std::filesystem::path& generated_patients) {
    // With an error code, exists does not throw; a failed lookup counts as no file.
    std::error_code error;
    if (!std::filesystem::exists(generated_patients, error)) {
        return 0;
    }
    return formats::count_patients(generated_patients);
}

std::string new_patient_count(const std::filesystem::path& generated_patients) {
    return std::to_string(generated_patient_count(generated_patients));
}

}  // namespace output
