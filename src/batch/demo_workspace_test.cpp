/*
 * Makes the demo workspace and holds it against the loaders, checks and estimations of the other
 * modules. The DemoFolder tests run write_demo_workspace on a test folder and look at the exit
 * code, the printed text and the files left there. The other tests need no disk: they take the
 * content from demo_workspace() through demo_workspace_file and decode it in memory. Both ways get
 * the model-specific names from demo_file_name.
 */
#include "batch/demo_workspace.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "batch/demo_command.h"
#include "costing/resource_checks.h"
#include "formats/allocation_record.h"
#include "formats/file_io.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/resource_table.h"
#include "formats/run_data.h"
#include "test_folder.h"
#include "naturalhistory/estimation.h"
#include "naturalhistory/natural_history_checks.h"

namespace batch {
namespace {

namespace fs = std::filesystem;
using formats::ModelKind;

constexpr ModelKind kModels[] = {ModelKind::simple, ModelKind::who, ModelKind::cdc};

/// The content of the demo's file of a kind (".AD", ".PT") for a model, made once.
const formats::Bytes& demo_workspace_file(ModelKind model, std::string_view kind) {
    // The vector is built on the first call and lives until the program ends, so the reference
    // handed out stays good after the call.
    static const std::vector<DemoFile> files = demo_workspace();
    const std::string name = demo_file_name(kind, formats::model_digit(model));
    for (const DemoFile& file : files) {
        if (file.name == name) {
            return file.content;
        }
    }
    throw std::out_of_range(name);
}

std::vector<formats::PatientRecord> decode_patients(const formats::Bytes& bytes) {
    std::vector<formats::PatientRecord> patients;
    // Steps by whole records: a tail shorter than one record is not decoded, and empty content
    // gives no patients.
    for (std::size_t at = 0; at + formats::kPatientRecordSize <= bytes.size();
         at += formats::kPatientRecordSize) {
        patients.push_back(
            formats::decode_patient(std::span(bytes).subspan(at, formats::kPatientRecordSize)));
    }
    return patients;
}

class DemoFolder : public ::testing::Test {
  protected:
    /// Runs the command's work on `target`, keeping what it prints.
    int write(const fs::path& target, bool force) {
        // A test may call this more than once, so the text of the run before is dropped; otherwise
        // the checks for an empty errors_ would see old messages.
        out_.str("");
        errors_.str("");
        return write_demo_workspace(target, force, out_, errors_);
    }

    // The order of a directory_iterator is unspecified; a set lets tests compare names whatever
    // that order. Folders inside the target count by name but are not entered.
    static std::set<std::string> names_in(const fs::path& target) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(target)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    testsupport::TestFolder folder_;
    std::ostringstream out_;
    std::ostringstream errors_;
};

// Twelve names: three kinds for each of three models make nine, then two run data files and the
// resource list.
const std::set<std::string> kDemoNames = {"DEMO.AD1", "DEMO.AD2",     "DEMO.AD3",    "DEMO.PT1",
                                          "DEMO.PT2", "DEMO.PT3",     "DEMO.ST1",    "DEMO.ST2",
                                          "DEMO.ST3", "TENYEARS.RDT", "FIVEYRS.RDT", "DEMO.RES"};

TEST_F(DemoFolder, EveryFileLoadsAndPassesItsEditorsChecks) {
    // Neither level of the path has been made yet, so the command has to create both. ASSERT ends
    // the test here on failure, since what follows reads these files.
    ASSERT_EQ(write(folder_ / "nested" / "demo", false), 0) << errors_.str();
    const fs::path demo = folder_ / "nested" / "demo";
    EXPECT_EQ(names_in(demo), kDemoNames);

    for (ModelKind model : kModels) {
        const char digit = formats::model_digit(model);
        SCOPED_TRACE(digit);
        formats::NaturalHistory history =
            formats::load_natural_history(demo / demo_file_name(".AD", digit), model);
        for (const auto& problem : naturalhistory::check_natural_history(history, model)) {
            ADD_FAILURE() << problem.patient_group << "/" << problem.age_group << ": "
                          << problem.text;
        }

        std::vector<formats::PatientRecord> patients =
            formats::read_patients(demo / demo_file_name(".PT", digit));
        EXPECT_GE(patients.size(), 200u);
        EXPECT_EQ(formats::first_invalid_patient(patients, model), std::nullopt);

        formats::AllocationRecord allocation =
            formats::load_allocation(demo / demo_file_name(".ST", digit), model);
        EXPECT_EQ(costing::check_allocation(allocation, model), costing::Problems{});
        // The record's length depends on the model; comparing the size also shows bytes left over
        // after the record.
        EXPECT_EQ(fs::file_size(demo / demo_file_name(".ST", digit)),
                  formats::allocation_record_size(model));
    }

    // Years, then weeks per interval: ten years in quarters of 13 weeks (four make 52), five years
    // in months of 4 weeks.
    const std::tuple<const char*, int, int> run_data[] = {{"TENYEARS.RDT", 10, 13},
                                                          {"FIVEYRS.RDT", 5, 4}};
    for (const auto& [name, years, weeks] : run_data) {
        formats::RunDataRecord record = formats::load_run_data(demo / name);
        EXPECT_EQ(record, (formats::RunDataRecord{static_cast<std::int16_t>(years),
                                                  static_cast<std::int16_t>(weeks)}))
            << name;
        EXPECT_EQ(formats::check_run_data(record), std::nullopt) << name;
    }

    formats::ResourceTable resources = formats::load_resource_table(demo / "DEMO.RES");
    EXPECT_EQ(costing::check_resource_table(resources), costing::Problems{});
    for (const formats::ResourceEntry& entry : resources.entries) {
        EXPECT_FALSE(entry.name.empty());
        EXPECT_GT(entry.unit_cost, 0);
    }
    // The name fills 13 columns here, 8 characters and 5 spaces, which is enough to leave one
    // space after the 12 characters of TENYEARS.RDT.
    EXPECT_NE(out_.str().find("DEMO.AD2     natural history, WHO model\n"), std::string::npos)
        << out_.str();
}

TEST(DemoNaturalHistory, ParametersAreTheEstimationsOfEachTransition) {
    // Each distinct M, T, P once: the stored pairs must be exactly what the editor's
    // estimation gives, and plausible shapes rather than a spurious early sign change.
    for (ModelKind model : kModels) {
        formats::NaturalHistory history =
            formats::decode_natural_history(demo_workspace_file(model, ".AD"), model);
        // Started afresh for each model, so a triple shared by two models is checked in both.
        std::set<std::tuple<int, int, int>> seen;
        for (int g = 1; g <= formats::kPatientGroups; ++g) {
            for (int a = 1; a <= formats::kAgeGroups; ++a) {
                // model_data is a variant whose type goes with the model; the generic lambda
                // serves each type, as long as it offers durations numbered from 1.
                std::visit(
                    [&](const auto& data) {
                        for (std::size_t k = 1; k <= data.durations.size(); ++k) {
                            const formats::TransitionDuration& times = data.durations[k];
                            if (!seen.emplace(times.mean_months, times.time_months,
                                              times.percent_by_time)
                                     .second) {
                                continue;
                            }
                            formats::DistributionParams stored =
                                formats::transition_params(data, static_cast<int>(k));
                            naturalhistory::GammaFit gamma = naturalhistory::fit_gamma(times);
                            naturalhistory::WeibullFit weibull = naturalhistory::fit_weibull(times);
                            // No tolerance is allowed: a stored pair typed in or rounded by hand
                            // would fail even when close.
                            EXPECT_EQ(stored.gamma_r, gamma.r);
                            EXPECT_EQ(stored.gamma_lamda, gamma.lamda);
                            EXPECT_EQ(stored.weibull_alpha, weibull.alpha);
                            EXPECT_EQ(stored.weibull_beta, weibull.beta);
                            // Shapes of at least 1 and 1.2 keep the rate of moving on from falling
                            // as time passes. M=10, T=30, P=95, for example, fits r=0.85 and would
                            // not do for the demo.
                            EXPECT_GE(stored.gamma_r, 1.0L) << times.mean_months;
                            EXPECT_GE(stored.weibull_beta, 1.2L) << times.mean_months;
                        }
                    },
                    history.data[g][a].model_data);
            }
        }
    }
}

TEST(DemoNaturalHistory, AboutTenYearsFromHivToAids) {
    formats::NaturalHistory simple = formats::decode_natural_history(
        demo_workspace_file(ModelKind::simple, ".AD"), ModelKind::simple);
    // The mean of a Weibull distribution is alpha * Gamma(1 + 1 / beta), here in months. With
    // alpha=67.7484 and beta=2.09 that is 67.7484 * 0.8857, about 60 months or 5 years.
    auto mean_years = [](const formats::DistributionParams& p) {
        return static_cast<double>(p.weibull_alpha * std::tgamma(1 + 1 / p.weibull_beta) / 12);
    };
    // Age group 2 (30 to 44) of every patient group; younger patients take longer.
    for (int g = 1; g <= formats::kPatientGroups; ++g) {
        EXPECT_NEAR(mean_years(formats::transition_params(simple.data[g][2].simple(), 1)), 10.0,
                    0.5);
        EXPECT_GT(mean_years(formats::transition_params(simple.data[g][1].simple(), 1)),
                  mean_years(formats::transition_params(simple.data[g][3].simple(), 1)));
    }
    EXPECT_EQ(simple.patient_group_names[3], "Haemophiliacs");
    EXPECT_EQ(simple.age_group_names[3], "45 or over");
}

TEST(DemoPatients, SpreadOverEveryCategoryAndArrivalState) {
    for (ModelKind model : kModels) {
        std::vector<formats::PatientRecord> patients =
            decode_patients(demo_workspace_file(model, ".PT"));
        std::set<int> categories;
        std::set<int> states;
        int joining_later = 0;
        for (const formats::PatientRecord& patient : patients) {
            categories.insert(formats::category_index(patient.patient_group, patient.age_group));
            states.insert(patient.initial_state);
            joining_later += patient.start_time > 0;
            EXPECT_LT(patient.start_time, 52);
        }
        EXPECT_EQ(categories.size(), 12u);
        EXPECT_EQ(states.size(), static_cast<std::size_t>(formats::max_arrival_state(model)));
        // With states numbered from 1, n distinct values whose largest is n can only be 1 to n, so
        // no state is left out.
        EXPECT_EQ(*states.rbegin(), formats::max_arrival_state(model));
        EXPECT_GT(joining_later, 0);
        EXPECT_LT(joining_later, static_cast<int>(patients.size()) / 2);
    }
}

TEST_F(DemoFolder, RefusesAWorkspaceUnlessForced) {
    struct Case {
        const char* existing;  // a file already in the folder, or nullptr
        bool force;
        int exit_code;
    };
    // The ten refused names cover the ten masks of kWorkspaceFileMasks, one each; a new mask needs
    // a row here to be tested.
    const Case cases[] = {
        {nullptr, false, 0},      // an empty folder
        {"notes.txt", false, 0},  // not a file of the system
        {"TEMP.PAT", false, 0},   // the working file is no workspace of its own
        {"old.pt2", false, 1},    // lower case is the same kind
        {"RESULTS.PS3", false, 1}, {"RESULTS.LN3", false, 1}, {"RESULTS.COV", false, 1},
        {"COSTS.CR2", false, 1},   {"COSTS.LA2", false, 1},   {"MINE.AD1", false, 1},
        {"SHORT.RDT", false, 1},   {"STAFF.RES", false, 1},   {"PLAN.ST3", false, 1},
        {"MINE.AD1", true, 0},
    };
    int case_number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing ? c.existing : "(none)");
        // Each case has a folder of its own, case1 to case14, since the files one run leaves would
        // make the next one refuse.
        const fs::path target = folder_ / fmt::format("case{}", ++case_number);
        fs::create_directories(target);
        if (c.existing) {
            formats::save_whole_file(target / c.existing, formats::Bytes{1, 2, 3});
        }
        EXPECT_EQ(write(target, c.force), c.exit_code);
        std::set<std::string> expected = kDemoNames;
        if (c.existing) {
            expected.insert(c.existing);
        }
        if (c.exit_code == 0) {
            EXPECT_EQ(names_in(target), expected);
            EXPECT_EQ(errors_.str(), "");
        } else {
            // A refusing case must name a file: nullptr cannot become a std::string.
            EXPECT_EQ(names_in(target), std::set<std::string>{c.existing});  // untouched
            EXPECT_NE(errors_.str().find(c.existing), std::string::npos) << errors_.str();
            EXPECT_NE(errors_.str().find("--force"), std::string::npos);
        }
        // Holds for the forced run too: MINE.AD1 is no name of the demo, so it stays beside the
        // twelve new files.
        if (c.existing) {
            EXPECT_EQ(formats::read_whole_file(target / c.existing), (formats::Bytes{1, 2, 3}));
        }
    }
}

TEST_F(DemoFolder, ForceReplacesTheDemosFilesWhateverTheirCase) {
    formats::save_whole_file(folder_ / "demo.ad2", formats::Bytes{9});
    ASSERT_EQ(write(folder_ / "", true), 0) << errors_.str();
    std::set<std::string> expected = kDemoNames;
    // The old spelling is expected to stay and DEMO.AD2 not to appear, so the folder does not end
    // up with two files that differ only in case.
    expected.erase("DEMO.AD2");
    expected.insert("demo.ad2");
    EXPECT_EQ(names_in(folder_ / ""), expected);
    EXPECT_EQ(fs::file_size(folder_ / "demo.ad2"), formats::kNaturalHistoryFileSize);
}

TEST_F(DemoFolder, AFileInPlaceOfTheFolderIsAnError) {
    formats::save_whole_file(folder_ / "taken", formats::Bytes{1});
    // Force covers the files in a workspace, not a plain file standing where the folder should be:
    // the command still fails and reports nothing as written.
    EXPECT_EQ(write(folder_ / "taken", true), 1);
    EXPECT_NE(errors_.str().find("is not a folder"), std::string::npos) << errors_.str();
    EXPECT_EQ(out_.str(), "");
}

}  // namespace
}  // namespace batch
