#pragma once

#include <vector>

#include "formats/model_kind.h"
#include "formats/patient_record.h"

namespace batch {

inline constexpr int kDemoPatients = 300;

/// The known patients of the demo's profile file for one model: every category and every
/// state a new case can start in, in proportions like those of a London clinic at the end
/// of the 1980s. Most are there from week 0; one in five joins during the first year.
/// The same every time: nothing is drawn at random.
std::vector<formats::PatientRecord> demo_patients(formats::ModelKind model);

}  // namespace batch
