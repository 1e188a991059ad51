/*
 * Assembles the demo's files in memory, each as a name, a description and its encoded bytes. Each
 * builder takes its demo data, runs the matching check and encodes only what passed. A failed
 * check throws std::logic_error out of demo_workspace, so a caller gets the complete list or none
 * of it. Nothing is written to disk here.
 */
#include "batch/demo_workspace.h"

#include <stdexcept>

#include <fmt/format.h>

#include "batch/demo_natural_history.h"
#include "batch/demo_patients.h"
#include "batch/demo_resources.h"
#include "costing/resource_checks.h"
#include "formats/allocation_record.h"
#include "formats/natural_history_file.h"
#include "formats/patient_record.h"
#include "formats/resource_table.h"
#include "formats/run_data.h"
#include "naturalhistory/natural_history_checks.h"

namespace batch {

using formats::ModelKind;

namespace {

// Leaves out ModelKind::none, for which demo_natural_history throws. The order here is also the
// order of the files in the result.
constexpr ModelKind kModels[] = {ModelKind::simple, ModelKind::who, ModelKind::cdc};

const char* model_name(ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return "Simple model";
        case ModelKind::who:
            return "WHO model";
        default:
            return "CDC model";
    }
}

// A logic_error fits because the contents come from constants in the program: a problem here means
// the demo tables break a rule, not that a user's input was bad.
[[noreturn]] void fault(const std::string& file, const std::string& problem) {
    throw std::logic_error(fmt::format("demo file {}: {}", file, problem));
}

// Reports only the first problem, so a table with several needs a fresh run after each correction.
void require_none(const std::string& file, const std::vector<std::string>& problems) {
    if (!problems.empty()) {
        fault(file, problems.front());
    }
}

DemoFile natural_history_file(ModelKind model) {
    const std::string name = demo_file_name(".AD", formats::model_digit(model));
    // This call can throw by itself, before the check below, if the estimation of a transition
    // fails.
    formats::NaturalHistory history = demo_natural_history(model);
    auto problems = naturalhistory::check_natural_history(history, model);
    if (!problems.empty()) {
        fault(name, fmt::format("patient group {}, age group {}: {}", problems[0].patient_group,
                                problems[0].age_group, problems[0].text));
    }
    return {name, fmt::format("natural history, {}", model_name(model)),
            formats::encode_natural_history(history)};
}

DemoFile patient_file(ModelKind model) {
    const std::string name = demo_file_name(".PT", formats::model_digit(model));
    std::vector<formats::PatientRecord> patients = demo_patients(model);
    if (auto invalid = formats::first_invalid_patient(patients, model)) {
        fault(name, fmt::format("patient number {} has an invalid data entry", *invalid));
    }
    // The file is the encoded records end to end in patient order, with no header or separator
    // added here.
    formats::Bytes content;
    for (const formats::PatientRecord& patient : patients) {
        formats::Bytes record = formats::encode_patient(patient);
        content.insert(content.end(), record.begin(), record.end());
    }
    return {name,
            fmt::format("patient profile, {} patients, {}", patients.size(), model_name(model)),
            std::move(content)};
}

DemoFile allocation_file(ModelKind model) {
    const std::string name = demo_file_name(".ST", formats::model_digit(model));
    formats::AllocationRecord allocation = demo_allocation(model);
    require_none(name, costing::check_allocation(allocation, model));
    return {name, fmt::format("resource allocation, {}", model_name(model)),
            formats::encode_allocation(allocation, model)};
}

DemoFile run_data_file(std::string_view name, int years, int weeks) {
    formats::RunDataRecord record{static_cast<std::int16_t>(years),
                                  static_cast<std::int16_t>(weeks)};
    if (auto problem = formats::check_run_data(record)) {
        fault(std::string(name), formats::describe(*problem));
    }
    return {std::string(name), fmt::format("run data, {} years, data every {} weeks", years, weeks),
            formats::encode_run_data(record)};
}

DemoFile resource_list_file() {
    const std::string name = "DEMO.RES";
    formats::ResourceTable table = demo_resource_list();
    require_none(name, costing::check_resource_table(table));
    return {name, "resource list: staff, facilities and drugs with their unit costs",
            formats::encode_resource_table(table)};
}

}  // namespace

// The kind brings its own dot: ".PT" with the digit '2' gives "DEMO.PT2".
std::string demo_file_name(std::string_view kind, char model_digit) {
    return fmt::format("DEMO{}{}", kind, model_digit);
}

// Gives twelve files: three for each of the three models, then three that don't depend on a model
// and are therefore built once, after the loop.
std::vector<DemoFile> demo_workspace() {
    std::vector<DemoFile> files;
    for (ModelKind model : kModels) {
        files.push_back(natural_history_file(model));
        files.push_back(patient_file(model));
        files.push_back(allocation_file(model));
    }
    // Ten years with data every 13 weeks; the next file covers five years with data every 4 weeks.
    files.push_back(run_data_file(kTenYearsRunData, 10, 13));
    files.push_back(run_data_file(kFiveYearsRunData, 5, 4));
    files.push_back(resource_list_file());
    return files;
}

}  // namespace batch
