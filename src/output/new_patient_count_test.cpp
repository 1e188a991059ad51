/*
 * Follows one file in a temporary folder through three states, absent, empty and filled, and
 * checks the count after each.
 */
#include "output/new_patient_count.h"

#include <gtest/gtest.h>

#include "formats/patient_record.h"
#include "test_folder.h"

namespace output {
namespace {

TEST(NewPatientCount, CountsTheRecordsOfTheGeneratedPatientsFile) {
    testsupport::TestFolder folder;
    std::filesystem::path file = folder / "TEMP.PAT";

    EXPECT_EQ(new_patient_count(file), "0");  // no file: no new patients
    formats::save_patients(file, {});
    EXPECT_EQ(new_patient_count(file), "0");
    // Three digits show that the text is the whole decimal number; the unsigned count must agree
    // with it.
    formats::save_patients(
        file, std::vector<formats::PatientRecord>(
                  300, {.patient_group = 1, .age_group = 1, .initial_state = 1, .start_time = 4}));
    EXPECT_EQ(new_patient_count(file), "300");
    EXPECT_EQ(generated_patient_count(file), 300u);
}

}  // namespace
}  // namespace output
