#include "batch/demo_patients.h"

#include <cmath>
#include <span>

namespace batch {

namespace {

// Shares in percent, in the order of the groups and states.
constexpr int kPatientGroupShare[] = {60, 20, 8, 12};
constexpr int kAgeGroupShare[] = {35, 50, 15};
constexpr int kSimpleStateShare[] = {85, 15};                // HIV+, AIDS
constexpr int kWhoStateShare[] = {55, 20, 13, 12};           // HIV+, PGL, ARC, AIDS
constexpr int kCdcStateShare[] = {40, 15, 18, 10, 9, 5, 3};  // II .. IV C1 plus D

std::span<const int> state_shares(formats::ModelKind model) {
    switch (model) {
        case formats::ModelKind::simple:
            return kSimpleStateShare;
        case formats::ModelKind::who:
            return kWhoStateShare;
        default:
            return kCdcStateShare;
    }
}

/// The 1-based entry whose share covers the point u (0 <= u < 1) of the shares' total.
int pick(std::span<const int> shares, double u) {
    double cumulative = 0;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        cumulative += shares[i] / 100.0;
        if (u < cumulative) {
            return static_cast<int>(i) + 1;
        }
    }
    return static_cast<int>(shares.size());
}

double fraction(double x) {
    return x - std::floor(x);
}

}  // namespace

std::vector<formats::PatientRecord> demo_patients(formats::ModelKind model) {
    // Evenly spaced points for the group, and two irrational strides for the age group and
    // the state, so that each share is met closely and the three are mixed.
    constexpr double kAgeStride = 0.6180339887498949;    // golden ratio - 1
    constexpr double kStateStride = 0.4142135623730951;  // sqrt(2) - 1
    std::vector<formats::PatientRecord> patients;
    patients.reserve(kDemoPatients);
    for (int i = 0; i < kDemoPatients; ++i) {
        formats::PatientRecord patient;
        patient.patient_group =
            static_cast<std::int16_t>(pick(kPatientGroupShare, (i + 0.5) / kDemoPatients));
        patient.age_group =
            static_cast<std::int16_t>(pick(kAgeGroupShare, fraction(i * kAgeStride)));
        patient.initial_state =
            static_cast<std::int16_t>(pick(state_shares(model), fraction(0.5 + i * kStateStride)));
        patient.start_time = i % 5 == 4 ? 1 + (7 * i) % 51 : 0;  // weeks 1..51
        patients.push_back(patient);
    }
    return patients;
}

}  // namespace batch
