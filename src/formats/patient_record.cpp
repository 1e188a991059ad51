/*
 * Checks patient records against the ranges of a model and converts them to and from their 12-byte
 * stored form. Validation comes as a plain yes or no and as a text naming the field, each with a
 * companion that searches a list and reports the patient number from 1. Reading and saving handle
 * a whole file in memory and do not validate, so a caller must check loaded records before relying
 * on their ranges.
 */
#include "formats/patient_record.h"

#include <fmt/format.h>

#include <stdexcept>

#include "formats/bytes.h"

namespace formats {

bool is_valid_patient(const PatientRecord& record, ModelKind model) {
    // These limits must stay in step with patient_problem, which tests the same ranges to word its
    // message. A NaN start time fails both comparisons and is refused.
    return record.patient_group >= 1 && record.patient_group <= kPatientGroups &&
           record.age_group >= 1 && record.age_group <= kAgeGroups && record.initial_state >= 1 &&
           record.initial_state <= max_initial_state(model) && record.start_time >= 0.0L &&
           record.start_time <= kMaxStartTime;
}

std::optional<std::size_t> first_invalid_patient(const std::vector<PatientRecord>& records,
                                                 ModelKind model) {
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (!is_valid_patient(records[k], model)) {
            return k + 1;
        }
    }
    return std::nullopt;
}

std::optional<std::string> patient_problem(const PatientRecord& record, ModelKind model) {
    struct Range {
        const char* field;
        int value;
        int largest;
    };
    // The order decides which fault is reported when there are several: group 0 with age group 4
    // yields the message about the group.
    const Range ranges[] = {{"patient group", record.patient_group, kPatientGroups},
                            {"age group", record.age_group, kAgeGroups},
                            {"initial state", record.initial_state, max_initial_state(model)}};
    for (const Range& range : ranges) {
        if (range.value < 1 || range.value > range.largest) {
            return fmt::format("{} {} is not 1 to {}", range.field, range.value, range.largest);
        }
    }
    // The negation also catches NaN, which a test for below 0 or above the maximum would let
    // through.
    if (!(record.start_time >= 0.0L && record.start_time <= kMaxStartTime)) {
        return fmt::format("start time {} is not 0 to {} weeks", static_cast<double>(record.start_time),
                           static_cast<int>(kMaxStartTime));
    }
    return std::nullopt;
}

std::optional<std::string> first_patient_problem(const std::vector<PatientRecord>& records,
                                                 ModelKind model) {
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (std::optional<std::string> problem = patient_problem(records[k], model)) {
            return fmt::format("patient number {}: {}", k + 1, *problem);
        }
    }
    return std::nullopt;
}

Bytes encode_patient(const PatientRecord& record) {
    Bytes bytes(kPatientRecordSize, 0);
    ByteWriter out(bytes);
    out.int16(0, record.patient_group);
    out.int16(2, record.age_group);
    out.int16(4, record.initial_state);
    out.real6(6, record.start_time);
    return bytes;
}

PatientRecord decode_patient(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPatientRecordSize) {
        throw std::invalid_argument("a patient record is 12 bytes");
    }
    ByteReader in(bytes);
    // The values fill the members in declaration order, so reordering PatientRecord would mix up
    // the fields without a compile error.
    return {in.int16(0), in.int16(2), in.int16(4), in.real6(6)};
}

std::vector<PatientRecord> read_patients(const std::filesystem::path& path) {
    // One read of the whole file: the run driver reads the profile again for every run.
    Bytes bytes = read_whole_file(path);
    // Bytes after the last full record are ignored: 30 bytes give 2 patients.
    std::size_t count = bytes.size() / kPatientRecordSize;
    std::vector<PatientRecord> records;
    records.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        records.push_back(decode_patient(std::span<const std::uint8_t>(bytes).subspan(
            k * kPatientRecordSize, kPatientRecordSize)));
    }
    return records;
}

void save_patients(const std::filesystem::path& path, const std::vector<PatientRecord>& records) {
    Bytes bytes;
    bytes.reserve(records.size() * kPatientRecordSize);
    // Every record is encoded before save_whole_file is called, so an encoding error leaves the
    // file as it was.
    for (const PatientRecord& record : records) {
        Bytes one = encode_patient(record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    save_whole_file(path, bytes);
}

}  // namespace formats
