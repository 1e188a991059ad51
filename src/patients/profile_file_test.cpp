/*
 * Checks remove_patient on real files in a test folder: first which records remain, then that a
 * write cut short by the system leaves the old bytes in place.
 */
#include "patients/profile_file.h"

#include <sys/resource.h>

#include <csignal>
#include <vector>

#include <gtest/gtest.h>

#include "formats/patient_record.h"
#include "test_folder.h"

namespace patients {
namespace {

using formats::PatientRecord;

std::vector<PatientRecord> five_patients() {
    std::vector<PatientRecord> records;
    for (std::int16_t k = 1; k <= 5; ++k) {
        // The first value goes back to 1 for the fifth record; the last one, 10 to 50, keeps all
        // five distinct.
        records.push_back({k <= 4 ? k : std::int16_t{1}, 1, 1, 10.0L * k});
    }
    return records;
}

TEST(RemovePatient, LaterRecordsMoveUpOnePlace) {
    testsupport::TestFolder folder;
    const auto path = folder / "PEOPLE.PT2";
    const std::vector<PatientRecord> all = five_patients();
    struct Case {
        std::size_t index;
        std::vector<std::size_t> kept;
    };
    const Case cases[] = {{0, {1, 2, 3, 4}}, {2, {0, 1, 3, 4}}, {4, {0, 1, 2, 3}},
                          {5, {0, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Written anew for each case, since the previous removal may have shortened the file.
        formats::save_patients(path, all);
        remove_patient(path, c.index);
        std::vector<PatientRecord> expected;
        for (std::size_t k : c.kept) {
            expected.push_back(all[k]);
        }
        EXPECT_EQ(formats::read_patients(path), expected);
    }
}

// SIGXFSZ is ignored because by default it ends the process; once ignored, the oversized write
// returns an error instead.
TEST(RemovePatient, AFailedWriteLeavesTheFileAsItWas) {
    testsupport::TestFolder folder;
    const auto path = folder / "PEOPLE.PT2";
    formats::save_patients(path, five_patients());
    const formats::Bytes before = formats::read_whole_file(path);

    // Files may grow to no more than 30 bytes, so the 48 bytes of four patients cannot be
    // written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 30;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(remove_patient(path, 1), formats::FileError);
    // The limit holds for the whole process, so it is restored before anything else runs.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_EQ(formats::read_whole_file(path), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "")) {
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace patients
