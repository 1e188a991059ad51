#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

/// The disease model: its number is the digit that ends every model-specific extension.
enum class ModelKind : std::int8_t { none = -1, simple = 1, who = 2, cdc = 3 };

inline constexpr int kPatientGroups = 4;
inline constexpr int kAgeGroups = 3;
inline constexpr int kCategories = kPatientGroups * kAgeGroups;

/// What the program knows of each model, in one place.
struct ModelFacts {
    char digit;                    // ends every model-specific extension; '0' for none
    const char* name;              // in messages: "Simple", "WHO", "CDC"
    const char* title;             // on the top edge of the data-entry screens
    const char* selected_message;  // on the main screen once the model is selected
    int series;                    // N: the patient series, the living states and the deaths
    int initial_states;            // the largest initial state a stored patient may carry
    int arrival_states;            // the largest state in which a new patient can arrive
};

inline constexpr ModelFacts kModelFacts[] = {
    {'0', "no", "", "", 0, 0, 0},
    {'1', "Simple", " *** Simple Model *** ", "Model 1 selected: (simple 2-state model)  ", 3, 2,
     2},
    {'2', "WHO", " *** WHO Model *** ", "Model 2 selected: (WHO staging model)    ", 7, 5, 4},
    {'3', "CDC", " *** CDC Model *** ", "Model 3 selected: (CDC classifications)  ", 13, 10, 7},
};

constexpr const ModelFacts& model_facts(ModelKind model) {
    const int number = static_cast<int>(model);
    return kModelFacts[number >= 1 && number <= 3 ? number : 0];
}

/// '1', '2' or '3'; '0' for ModelKind::none, which has no files.
constexpr char model_digit(ModelKind model) {
    return model_facts(model).digit;
}

/// A model-specific extension: `kind` ("AD", "PT", "PS", ...) and the model digit.
inline std::string model_extension(std::string_view kind, ModelKind model) {
    return std::string(kind) + model_digit(model);
}

/// N: the patient series of an output, the living states and the deaths (3, 7, 13).
constexpr int series_count(ModelKind model) {
    return model_facts(model).series;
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
