/*
 * Tests the patient record's stored form, its validity rules for the three models and the
 * PatientFile class. The two validation styles have separate tables of cases, one expecting true
 * or false per model and one expecting the exact message, so a changed limit should be reflected
 * in both. The file test is a single sequence in which each step depends on the file left by the
 * one before, and it closes the file between stages so that the functions taking a path see the
 * finished contents.
 */
#include "formats/patient_record.h"

#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "formats/bytes.h"
#include "test_folder.h"

namespace formats {
namespace {

using testsupport::TestFolder;
using testsupport::expect_file_error;

TEST(PatientRecord, FieldsAtTheirOffsets) {
    // Three different small numbers, so that exchanged fields would show.
    PatientRecord record{3, 2, 7, 520};
    Bytes bytes = encode_patient(record);
    ASSERT_EQ(bytes.size(), 12u);
    ByteReader in(bytes);
    EXPECT_EQ(in.int16(0), 3);
    EXPECT_EQ(in.int16(2), 2);
    EXPECT_EQ(in.int16(4), 7);
    EXPECT_EQ(in.real6(6), 520.0L);
    EXPECT_EQ(decode_patient(bytes), record);

    PatientRecord odd{1, 1, 1, 0.1L};  // any Real6 is accepted, not only whole weeks
    // 0.1 has no finite binary form, so the expected value is 0.1 rounded to six-byte precision,
    // not 0.1L itself.
    EXPECT_EQ(decode_patient(encode_patient(odd)).start_time, to_real6(0.1L));

    EXPECT_EQ(encode_patient(PatientRecord{}), Bytes(12, 0));  // the blank record
    EXPECT_EQ(decode_patient(Bytes(12, 0)), PatientRecord{});
}

TEST(PatientRecord, ValidityDependsOnTheModel) {
    struct Case {
        PatientRecord record;
        bool simple, who, cdc;
    };
    // The initial states step across the models' limits of 2, 5 and 10: state 5 is too high for
    // Simple alone, 6 and 10 pass for CDC alone, and 11 fails everywhere. {4, 3, 2, 9999} sits on
    // the upper limit of the other fields and must pass.
    const Case cases[] = {
        {{0, 0, 0, 0}, false, false, false},  // blank
        {{1, 1, 1, 0}, true, true, true},     {{4, 3, 2, 9999}, true, true, true},
        {{1, 1, 5, 0}, false, true, true},    {{1, 1, 6, 0}, false, false, true},
        {{1, 1, 10, 0}, false, false, true},  {{1, 1, 11, 0}, false, false, false},
        {{5, 1, 1, 0}, false, false, false},  {{1, 4, 1, 0}, false, false, false},
        {{1, 0, 1, 0}, false, false, false},  {{0, 1, 1, 0}, false, false, false},
        {{1, 1, -1, 0}, false, false, false},
        // Start times outside the editor's 0..9999 weeks, NaN among them.
        {{1, 1, 1, -1}, false, false, false}, {{1, 1, 1, 10000}, false, false, false},
        {{1, 1, 1, std::numeric_limits<long double>::quiet_NaN()}, false, false, false},
    };
    for (const Case& c : cases) {
        const auto& r = c.record;
        std::string label = std::to_string(r.patient_group) + "/" + std::to_string(r.age_group) +
                            "/" + std::to_string(r.initial_state) + " at " +
                            std::to_string(static_cast<double>(r.start_time));
        EXPECT_EQ(is_valid_patient(r, ModelKind::simple), c.simple) << label;
        EXPECT_EQ(is_valid_patient(r, ModelKind::who), c.who) << label;
        EXPECT_EQ(is_valid_patient(r, ModelKind::cdc), c.cdc) << label;
    }
    std::vector<PatientRecord> records{{1, 1, 1, 0}, {2, 3, 5, 4}, {1, 1, 2, 0}, {}};
    // State 5 of the second record exceeds Simple's 2. WHO allows it, so there the search goes on
    // to the blank fourth record, which fails with group 0.
    EXPECT_EQ(first_invalid_patient(records, ModelKind::simple), 2u);  // patient numbers from 1
    EXPECT_EQ(first_invalid_patient(records, ModelKind::who), 4u);
    // Without the blank record all three remaining ones are valid for WHO.
    records.pop_back();
    EXPECT_EQ(first_invalid_patient(records, ModelKind::who), std::nullopt);
}

TEST(PatientFile, CountsReadsInOrderAndWritesAtAnyRecord) {
    TestFolder folder;
    const std::filesystem::path path = folder / "COHORT.PT2";
    const PatientRecord a{1, 1, 1, 0}, b{2, 3, 4, 10}, c{4, 2, 5, 10}, d{3, 1, 2, 7};
    {
        PatientFile file = PatientFile::create(path);
        EXPECT_EQ(file.count(), 0u);
        file.append(a);
        EXPECT_EQ(file.count(), 1u);
        file.write(1, b);  // writing at the count appends
        file.append(c);
        EXPECT_EQ(file.count(), 3u);
        EXPECT_EQ(file.read(1), b);
        file.write(1, d);  // in place
        EXPECT_EQ(file.count(), 3u);
        EXPECT_EQ(file.read(1), d);
        EXPECT_EQ(file.read(2), c);
        // With 3 records the positions are 0 to 2, so 3 is the first one past the end for reading.
        expect_file_error([&] { file.read(3); }, path, "no record 3");
        // Position 3 would append, but 5 would leave records 3 and 4 without contents, so it is
        // refused; the count checked next is still 3.
        expect_file_error([&] { file.write(5, a); }, path, "gap");
    }
    EXPECT_EQ(count_patients(path), 3u);
    // d took the place of b at position 1, and c kept its own.
    EXPECT_EQ(read_patients(path), (std::vector<PatientRecord>{a, d, c}));
    {
        PatientFile file = PatientFile::open(path);
        // The argument is the number of records to keep, so the first record, a, survives.
        file.truncate(1);
        EXPECT_EQ(file.count(), 1u);
    }
    EXPECT_EQ(read_patients(path), std::vector<PatientRecord>{a});

    save_patients(path, {c, c});  // equal records stay, in order
    EXPECT_EQ(PatientFile::open_for_reading(path).read(1), c);
    // Two records of 12 bytes: the save replaced the earlier contents instead of adding to them.
    EXPECT_EQ(read_whole_file(path).size(), 24u);

    expect_file_error([&] { count_patients(folder / "TEMP.PAT"); }, folder / "TEMP.PAT",
                      "does not exist");
}

TEST(PatientRecord, ProblemsNameTheField) {
    struct Case {
        PatientRecord record;
        formats::ModelKind model;
        std::optional<std::string> problem;
    };
    // The accepted cases include both ends of the start time range and the highest group, age
    // group and CDC state. Each refused case breaks one rule, so the expected text does not depend
    // on the order of the checks.
    const Case cases[] = {
        {{1, 1, 1, 0.0L}, ModelKind::simple, std::nullopt},
        {{4, 3, 10, 9999.0L}, ModelKind::cdc, std::nullopt},
        {{1, 1, 1, 12.5L}, ModelKind::simple, std::nullopt},  // generated times are not whole
        {{1, 1, 1, -1.0L}, ModelKind::simple, "start time -1 is not 0 to 9999 weeks"},
        {{1, 1, 1, 10000.0L}, ModelKind::who, "start time 10000 is not 0 to 9999 weeks"},
        {{0, 1, 1, 0.0L}, ModelKind::who, "patient group 0 is not 1 to 4"},
        {{1, 4, 1, 0.0L}, ModelKind::who, "age group 4 is not 1 to 3"},
        {{1, 1, 6, 0.0L}, ModelKind::who, "initial state 6 is not 1 to 5"},
        {{1, 1, 3, 0.0L}, ModelKind::simple, "initial state 3 is not 1 to 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(patient_problem(c.record, c.model), c.problem)
            << c.record.patient_group << " " << c.record.age_group << " " << c.record.initial_state
            << " " << static_cast<double>(c.record.start_time);
    }
    // The second patient's state 2 is the highest that Simple allows, so the start time is the
    // sole fault, and index 1 is reported as patient number 2.
    EXPECT_EQ(first_patient_problem({{1, 1, 1, 0.0L}, {2, 2, 2, -3.0L}}, ModelKind::simple),
              "patient number 2: start time -3 is not 0 to 9999 weeks");
    EXPECT_EQ(first_patient_problem({{1, 1, 1, 0.0L}}, ModelKind::simple), std::nullopt);
}

}  // namespace
}  // namespace formats
