#pragma once

// A patient of a profile file (".PT" + model digit) or of "TEMP.PAT": 12 bytes.
//     0  2  patient_group   16-bit signed, 1..4
//     2  2  age_group       16-bit signed, 1..3
//     4  2  initial_state   16-bit signed, numbered per model (below)
//     6  6  start_time      Real6, weeks from the start of the simulated time
// The blank record is 12 zero bytes; it is not valid (group 0).
//
// State numbers: Simple 1 HIV+, 2 AIDS. WHO 1 HIV+, 2 PGL, 3 ARC, 4 AIDS, 5 Terminal AIDS.
// CDC 1 II, 2 IIA, 3 III, 4 IV ARC, 5 IV C1, 6 IV D, 7 IV C1 plus D, 8 Term C1, 9 Term D,
// 10 Term C1 plus D.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "formats/model_kind.h"
#include "formats/real6.h"
#include "formats/record_file.h"

namespace formats {

inline constexpr std::size_t kPatientRecordSize = 12;

struct PatientRecord {
    std::int16_t patient_group = 0;
    std::int16_t age_group = 0;
    std::int16_t initial_state = 0;
    Real6 start_time = 0;
    bool operator==(const PatientRecord&) const = default;
};

/// The largest initial state a stored record may carry: 2, 5 or 10.
constexpr int max_initial_state(ModelKind model) {
    return model_facts(model).initial_states;
}

/// The largest state in which a new patient can arrive: 2, 4 or 7.
constexpr int max_arrival_state(ModelKind model) {
    return model_facts(model).arrival_states;
}

/// The largest start time the profile editor takes, in weeks.
inline constexpr long double kMaxStartTime = 9999.0L;

/// Group 1..4, age group 1..3, initial state 1..max_initial_state(model) and a start time
/// of 0..kMaxStartTime weeks: a record the profile editor could have left.
bool is_valid_patient(const PatientRecord& record, ModelKind model);

/// What keeps a record from being run, naming the field ("start time -1 is not 0 to
/// 9999"): the editor's ranges for the group, age group and initial state and its 0..9999
/// for the start time. Nothing for a record the editor could have left.
std::optional<std::string> patient_problem(const PatientRecord& record, ModelKind model);

/// "patient number N: ..." for the first record of a loaded file that cannot be run.
std::optional<std::string> first_patient_problem(const std::vector<PatientRecord>& records,
                                                 ModelKind model);

/// The patient number (1-based) of the first invalid record, or nothing when all are valid.
std::optional<std::size_t> first_invalid_patient(const std::vector<PatientRecord>& records,
                                                 ModelKind model);

Bytes encode_patient(const PatientRecord& record);
PatientRecord decode_patient(std::span<const std::uint8_t> bytes);

/// A patient profile file or "TEMP.PAT", open while the object lives.
class PatientFile {
  public:
    static PatientFile open(const std::filesystem::path& path) {
        return PatientFile(RecordFile::open(path, kPatientRecordSize));
    }
    static PatientFile open_for_reading(const std::filesystem::path& path) {
        return PatientFile(RecordFile::open_for_reading(path, kPatientRecordSize));
    }
    static PatientFile create(const std::filesystem::path& path) {
        return PatientFile(RecordFile::create(path, kPatientRecordSize));
    }

    std::size_t count() const { return file_.count(); }
    /// Record k, counted from 0 (patient number k + 1).
    PatientRecord read(std::size_t k) { return decode_patient(file_.read(k)); }
    /// Writes record k in place; k == count() appends.
    void write(std::size_t k, const PatientRecord& record) {
        file_.write(k, encode_patient(record));
    }
    void append(const PatientRecord& record) { file_.append(encode_patient(record)); }
    void truncate(std::size_t records) { file_.truncate(records); }

  private:
    explicit PatientFile(RecordFile file) : file_(std::move(file)) {}
    RecordFile file_;
};

/// Every record of a file, in file order.
std::vector<PatientRecord> read_patients(const std::filesystem::path& path);

/// The number of records; throws FileError when the file is missing.
inline std::size_t count_patients(const std::filesystem::path& path) {
    return count_records(path, kPatientRecordSize);
}

/// Replaces the whole file through a temporary file; on failure the old file is untouched.
void save_patients(const std::filesystem::path& path, const std::vector<PatientRecord>& records);

}  // namespace formats
