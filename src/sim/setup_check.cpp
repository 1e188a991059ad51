// Data the engine cannot simulate safely is refused before the first run, with a line
// naming the category and the transition or cycle at fault.

#include <fmt/format.h>

#include <utility>
#include <variant>

#include "sim/simulation.h"

namespace sim {

namespace {

using formats::ModelKind;

// Entry k - 1 of each table names transition k, so the order must follow the numbering of
// formats::transition_params, and a table needs at least as many entries as
// formats::transition_count gives for its model. A name out of place would send the user to the
// wrong figure.
constexpr const char* kSimpleTransitions[] = {"HIV+ to AIDS", "AIDS to Death"};
constexpr const char* kWhoTransitions[] = {"HIV+ to PGL", "HIV+ to ARC", "HIV+ to AIDS",
                                           "PGL to AIDS", "PGL to ARC",  "ARC to AIDS"};
// III to IV stands here twice, as transitions 6 and 7, because its parameters depend on the stage
// the patient came from.
constexpr const char* kCdcTransitions[] = {"II to IIA",
                                           "II to IV",
                                           "II to III",
                                           "IIA to III",
                                           "IIA to IV",
                                           "III to IV (III entered from II)",
                                           "III to IV (III entered from IIA)",
                                           "ARC to IV C1",
                                           "ARC to IV D",
                                           "IV D to IV C1 plus D",
                                           "IV D to death without a terminal phase",
                                           "IV D to Term D"};

// k counts from 1 and is not checked here: the loop in check_transitions keeps it within the
// model's count. For the WHO model, 4 gives "PGL to AIDS".
const char* transition_name(ModelKind model, int k) {
    switch (model) {
        case ModelKind::who:
            return kWhoTransitions[k - 1];
        case ModelKind::cdc:
            return kCdcTransitions[k - 1];
        default:
            return kSimpleTransitions[k - 1];
    }
}

// The names are optional, the numbers are not: a group with a name and an age group without one
// give "Patient group 2 (Drug users), age group 1".
std::string category_name(int group, int age, const formats::NaturalHistoryRecord& record) {
    std::string name = fmt::format("Patient group {}", group);
    if (!record.patient_group_name.empty()) {
        name += fmt::format(" ({})", record.patient_group_name);
    }
    name += fmt::format(", age group {}", age);
    if (!record.age_group_name.empty()) {
        name += fmt::format(" ({})", record.age_group_name);
    }
    return name;
}

// Asks which kind of data the record really holds, before find_setup_problems reads it as the
// selected model's. A model of none matches no record.
bool holds_model(const formats::NaturalHistoryRecord& record, ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return std::holds_alternative<formats::SimpleModelData>(record.model_data);
        case ModelKind::who:
            return std::holds_alternative<formats::WhoModelData>(record.model_data);
        case ModelKind::cdc:
            return std::holds_alternative<formats::CdcModelData>(record.model_data);
        case ModelKind::none:
            break;
    }
    return false;
}

// The parameter a transition time is divided by: the Weibull shape (through 1 / shape)
// or the Gamma rate. Every candidate time is drawn, so a path of 0 percent counts too.
template <typename Data>
void check_transitions(const Data& data, ModelKind model, formats::DistributionFamily family,
                       const std::string& category, std::vector<std::string>& problems) {
    // Goes on after a problem, so that one pass lists all the bad figures; a single transition can
    // add two lines.
    for (int k = 1; k <= formats::transition_count(model); ++k) {
        formats::DistributionParams params = formats::transition_params(data, k);
        const bool weibull = family == formats::DistributionFamily::weibull;
        // Which two of the four parameters are looked at depends on the family: a Gamma run is not
        // refused for a bad Weibull figure, nor the other way round.
        const Real6 divisor = weibull ? params.weibull_beta : params.gamma_lamda;
        // The draw's other parameter: a Gamma shape of 0 or less leaves the rejection
        // method nothing to accept, a Weibull scale of 0 or less gives no time ahead.
        const Real6 other = weibull ? params.weibull_alpha : params.gamma_r;
        const std::pair<Real6, const char*> checked[] = {
            {divisor, weibull ? "Weibull shape (beta)" : "Gamma rate (lamda)"},
            {other, weibull ? "Weibull scale (alpha)" : "Gamma shape (r)"}};
        for (const auto& [value, name] : checked) {
            // Zero is refused as well as negative values. A Weibull shape of 0 in the second
            // Simple transition gives "transition 2 (AIDS to Death) has a Weibull shape (beta) of
            // 0", after the category.
            if (value <= 0.0L) {
                problems.push_back(
                    fmt::format("{}: transition {} ({}) has a {} of {}, so it cannot be simulated",
                                category, k, transition_name(model, k), name,
                                static_cast<double>(value)));
            }
        }
    }
}

// The engine ends an acute episode by the death percentage of its number; a cycle in which
// none of the 18 episodes it can number is certain to end it could run past them.
void check_cycle(const formats::AcuteRemissionCycle& cycle, const char* name,
                 const std::string& category, std::vector<std::string>& problems) {
    // One certain death is enough, wherever it stands, since no patient gets past that episode.
    // Percentages of 99 throughout are refused, because a patient could survive them all.
    for (std::int16_t percent : cycle.episode_death_percent) {
        if (percent >= 100) {
            return;
        }
    }
    problems.push_back(
        fmt::format("{}: the {} acute/remission cycle could run past 18 episodes "
                    "(no episode up to the 18th has a death percentage of 100)",
                    category, name));
}

}  // namespace

// Works in two stages: first the settings that hold for the whole run, then the data of each
// category. The problems come back as lines of text in the order found, and an empty list means
// that none was found.
std::vector<std::string> find_setup_problems(const SimulationSetup& setup) {
    std::vector<std::string> problems;
    // Names the three models that can be run, so that none and a value outside the enumeration are
    // both refused.
    if (setup.model != ModelKind::simple && setup.model != ModelKind::who &&
        setup.model != ModelKind::cdc) {
        problems.push_back("No disease model is selected");
    }
    if (setup.number_of_runs < 1 || setup.number_of_runs > kMaxRuns) {
        problems.push_back(fmt::format("The number of runs is {}; it must be 1 to {}",
                                       setup.number_of_runs, kMaxRuns));
    }
    if (setup.run_data.collection_interval_weeks <= 0) {
        problems.push_back(
            fmt::format("The data collection interval is {} weeks; it must be at least 1",
                        setup.run_data.collection_interval_weeks));
    }
    if (setup.natural_history == nullptr) {
        problems.push_back("No natural history data is loaded");
    }
    // The loops below need a usable setup: without this return a null natural_history would be
    // dereferenced, and a missing model would be reported again as wrong data in every category.
    // The checks above do not stop at the first problem, so a bad run count and a bad interval are
    // reported together.
    if (!problems.empty()) {
        return problems;
    }
    // Every category is checked, whether or not a patient would fall into it. Groups and ages are
    // numbered from 1 and index the table directly.
    for (int group = 1; group <= formats::kPatientGroups; ++group) {
        for (int age = 1; age <= formats::kAgeGroups; ++age) {
            const formats::NaturalHistoryRecord& record =
                (*setup.natural_history)[static_cast<std::size_t>(group)]
                                        [static_cast<std::size_t>(age)];
            const std::string category = category_name(group, age, record);
            if (!holds_model(record, setup.model)) {
                problems.push_back(fmt::format("{}: the natural history data is not of model {}",
                                               category, formats::model_digit(setup.model)));
                // The record holds another model's data, or none, so there are no parameters of
                // the selected model to check. The other categories are still looked at.
                continue;
            }
            switch (setup.model) {
                case ModelKind::simple:
                    // Simple data gets no cycle check, only the test of its transition parameters.
                    check_transitions(record.simple(), setup.model, setup.family, category,
                                      problems);
                    break;
                case ModelKind::who:
                    check_transitions(record.who(), setup.model, setup.family, category, problems);
                    check_cycle(record.who().aids_cycle, "AIDS", category, problems);
                    break;
                case ModelKind::cdc:
                    check_transitions(record.cdc(), setup.model, setup.family, category, problems);
                    // The two cycles are judged apart: a certain death in one does not excuse the
                    // other, and each can add its own line.
                    check_cycle(record.cdc().c1_cycle, "IV C1", category, problems);
                    check_cycle(record.cdc().c1d_cycle, "IV C1 plus D", category, problems);
                    break;
                // Not reached, since a model of none has already been returned as a problem above.
                case ModelKind::none:
                    break;
            }
        }
    }
    // Sorted by patient group, then age group; within a category the transitions come before the
    // cycles.
    return problems;
}

}  // namespace sim
