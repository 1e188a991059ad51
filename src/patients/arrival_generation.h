#pragma once

#include <vector>

#include "formats/model_kind.h"
#include "formats/patient_record.h"
#include "patients/arrival_rule.h"
#include "sim/random_streams.h"

namespace patients {

/// Draws the whole stream of new patients of a run length at once, from the arrival stream
/// (5) of `streams`: for each arrival the interval, then the category, then the state. The
/// records are in arrival order and every start time is a whole week before the run end.
/// No patients for ArrivalRule::none; throws std::invalid_argument for a set-up that
/// arrival_problem refuses.
std::vector<formats::PatientRecord> generate_new_patients(const ArrivalSetUp& set_up,
                                                          formats::ModelKind model,
                                                          int run_length_years,
                                                          sim::RandomStreams& streams);

}  // namespace patients
