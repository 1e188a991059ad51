#pragma once

// The checks the natural history editor makes before it accepts a screen, as pure
// functions of the record. The screens, the demo workspace and the batch front end hold
// data to the same rules through them. Each check returns one line per fault, in words a
// user can act on; an empty list means the screen would be accepted.

#include <string>
#include <string_view>
#include <vector>

#include "formats/model_kind.h"
#include "formats/natural_history.h"

namespace naturalhistory {

using Problems = std::vector<std::string>;

/// The longest names the group classification screen takes.
inline constexpr std::size_t kMaxPatientGroupNameLength = 30;
inline constexpr std::size_t kMaxAgeGroupNameLength = 10;

/// "HIV+ to AIDS", "II to IIA", ...: transition k (1-based) of a model.
std::string_view transition_name(formats::ModelKind model, int k);

/// The last episode in use (max_episodes, 1..18) is certain to end the cycle (100) and no
/// earlier one is.
bool check_episode_percentages(const formats::AcuteRemissionCycle& cycle);

/// M, T and P within the fields' ranges and none of them 0, and both parameter pairs
/// fitted (a shape and a rate or scale above 0), as a durations screen leaves them.
bool is_complete_and_fitted(const formats::TransitionDuration& times,
                            const formats::DistributionParams& params);

// One function per screen of the editor.
Problems check_simple_durations(const formats::SimpleModelData& data);
Problems check_who_paths(const formats::WhoModelData& data);
Problems check_who_durations(const formats::WhoModelData& data);
/// `stage` names the cycle in the messages ("AIDS", "IV C1", "IV C1 plus D").
Problems check_acute_remission(const formats::AcuteRemissionCycle& cycle, std::string_view stage);
Problems check_cdc_progression_paths(const formats::CdcModelData& data);
Problems check_cdc_progression_durations(const formats::CdcModelData& data);
Problems check_cdc_first_diagnosis(const formats::CdcModelData& data);
Problems check_cdc_stage_iv_paths(const formats::CdcModelData& data);
Problems check_cdc_stage_iv_durations(const formats::CdcModelData& data);

/// Every screen of one category's model data (the variant says which model it is).
Problems check_model_data(const formats::ModelData& data);

/// The names fit the classification screen's fields, and every block carries the names
/// of the tables, as a save leaves them.
Problems check_group_names(const formats::NaturalHistory& history);

struct CategoryProblem {
    int patient_group = 0;  // 0 for a problem of the whole file (the group names)
    int age_group = 0;
    std::string text;
};

/// Every check of the editor over the whole file: the names and each of the 12 blocks,
/// whose variant must be that of `model`.
std::vector<CategoryProblem> check_natural_history(const formats::NaturalHistory& history,
                                                   formats::ModelKind model);

/// The problems of check_natural_history that a run would meet (paths, cycles, terminal
/// days, the model of each block; not the names or M, T and P), as lines naming their
/// category ("patient group 2, age group 3: paths from HIV+ total 1000, not 100"): at most
/// `most` lines, the last of them saying how many more there are.
std::vector<std::string> natural_history_problem_lines(const formats::NaturalHistory& history,
                                                       formats::ModelKind model,
                                                       std::size_t most = 8);

}  // namespace naturalhistory
