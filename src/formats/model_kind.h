#pragma once

#include <cstdint>

namespace formats {

/// The disease model: its number is the digit that ends every model-specific extension.
enum class ModelKind : std::int8_t { none = -1, simple = 1, who = 2, cdc = 3 };

inline constexpr int kPatientGroups = 4;
inline constexpr int kAgeGroups = 3;
inline constexpr int kCategories = kPatientGroups * kAgeGroups;

/// '1', '2' or '3'; '0' for ModelKind::none, which has no files.
constexpr char model_digit(ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return '1';
        case ModelKind::who:
            return '2';
        case ModelKind::cdc:
            return '3';
        case ModelKind::none:
            break;
    }
    return '0';
}

/// N: the patient series of an output, the living states and the deaths (3, 7, 13).
constexpr int series_count(ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return 3;
        case ModelKind::who:
            return 7;
        case ModelKind::cdc:
            return 13;
        case ModelKind::none:
            break;
    }
    return 0;
}

/// S: the living states that resources are allocated to, the series other than deaths.
constexpr int allocation_state_count(ModelKind model) {
    int n = series_count(model);
    return n > 0 ? n - 1 : 0;
}

/// 1..12: the three age groups of patient group 1, then those of group 2, and so on.
constexpr int category_index(int patient_group, int age_group) {
    return kAgeGroups * (patient_group - 1) + age_group;
}

}  // namespace formats
