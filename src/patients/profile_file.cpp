#include "patients/profile_file.h"

#include "formats/patient_record.h"

namespace patients {

void remove_patient(const std::filesystem::path& path, std::size_t index) {
    std::vector<formats::PatientRecord> records = formats::read_patients(path);
    // Returning here skips the save, so the file is not rewritten, and erase gets only an index
    // inside the vector.
    if (index >= records.size()) {
        return;
    }
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
    formats::save_patients(path, records);
}

}  // namespace patients
