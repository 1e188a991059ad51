/*
 * Supplies the choices of output tables and their headings: for each, the position of its series,
 * two title lines and an axis label, which is empty where the figures are not money. Patient
 * series are numbered by their place in the list for the model, while cost and hours series get
 * their positions from functions in formats. The order of the entries is therefore data: moving
 * one ties its text to another series.
 */
#include "output/table_headings.h"

#include <fmt/format.h>

#include "formats/cost_output.h"
#include "formats/resource_table.h"

namespace output {

namespace {

using formats::ModelKind;
using formats::ResourceCategory;

// One byte, the pound sign in DOS code pages 437 and 850. In UTF-8 the sign takes two bytes, so
// text holding this one must not be treated as UTF-8.
constexpr char kPound = '\x9c';

// The item is a string literal and can stay a pointer; the titles own their text because the
// number of weeks is formatted into them.
struct PatientTitles {
    const char* item;
    std::string title_line_1;
    std::string title_line_2;
};

// Lists the states of a model in the order of their series, with Deaths last.
// patient_number_tables counts positions along this list, so a new state has to be inserted where
// its series stands. The blanks inside the titles are part of the text shown.
std::vector<PatientTitles> patient_titles(ModelKind model, int weeks) {
    // With 13 weeks this reads "averaged over 13-week periods". It ends the first title line where
    // there is room and moves to the second after a longer description.
    const std::string periods = fmt::format("averaged over {}-week periods", weeks);
    const std::string deaths = "  Cumulative no of deaths, " + periods;
    const std::string hiv = "No of HIV positive patients, " + periods;
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // here when a model is added.
    switch (model) {
        case ModelKind::simple:
            return {
                {"State HIV+", hiv, " "},
                {"State AIDS", "No of patients with AIDS, " + periods, " "},
                {"Deaths", deaths, " "},
            };
        case ModelKind::who:
            return {
                {"State HIV+", hiv, " "},
                {"State PGL", "No of patients with PGL, " + periods, " "},
                {"State ARC", "No of patients with ARC, " + periods, " "},
                {"State AIDS: acute", "No of patients with AIDS, in acute illness,", periods},
                {"State AIDS: remission", "No of patients with AIDS, in remission,", " " + periods},
                {"State Terminal AIDS", "No of patients with terminal AIDS,", periods},
                {"Deaths", deaths, " "},
            };
        case ModelKind::cdc:
            return {
                {"State II", "No of patients in Group II (HIV positive, asymptomatic),",
                 "                " + periods + " "},
                {"State IIA",
                 "Number of asymptomatic HIV+ patients receiving prophylactic treatment, ",
                 "                   " + periods},
                {"State III", "  No of patients with PGL, " + periods + " ", ""},
                {"State IV ARC", "  No of patients with ARC, " + periods, "    "},
                {"State IV C1: acute", "No of patients in Group IVC1,in acute illness,",
                 " " + periods},
                {"State IV C1: remission", "No of patients in Group IVC1, in remission,", periods},
                {"State IV D", "No of patients in Group IV D, " + periods, " "},
                {"State IV C1 plus D: acute",
                 "No of patients in Group C1 plus D , in acute illness,", periods},
                {"State IV C1 plus D: remission",
                 "No of patients in Group C1 plus D , in remission,", periods},
                {"State Terminal C1", "No of patients in terminal Group IV C1, " + periods, " "},
                {"State Terminal D", "No of patients in terminal Group IV D, " + periods, " "},
                {"State Terminal C1 plus D",
                 "No of patients in terminal Group C1 & D,  " + periods, " "},
                {"Deaths", deaths, " "},
            };
        case ModelKind::none:
            break;
    }
    return {};
}

// The text to choose by and the text for the title can differ: "State AIDS, in acute illness"
// becomes "State AIDS, acute" in the title, where the averaging phrase follows on the same line.
struct StateNames {
    const char* item;
    const char* heading;
};

// The place in this list, counted from 1, is the state number handed to state_cost_position.
// Deaths has no entry, so each list is one shorter than the patient list of the same model: 2, 6
// and 12 against 3, 7 and 13.
std::vector<StateNames> cost_state_names(ModelKind model) {
    switch (model) {
        case ModelKind::simple:
            return {{"State HIV+", "State HIV+"}, {"State AIDS", "State AIDS"}};
        case ModelKind::who:
            return {
                {"State HIV+", "State HIV+"},
                {"State PGL", "State PGL"},
                {"State ARC", "State ARC"},
                {"State AIDS, in acute illness", "State AIDS, acute"},
                {"State AIDS, in remission", "State AIDS, remission"},
                {"State Terminal AIDS", "State Terminal AIDS"},
            };
        case ModelKind::cdc:
            return {
                {"State II", "State II"},
                {"State IIA", "State IIA"},
                {"State III", "State III"},
                {"State IV ARC", "State IV ARC"},
                {"State IV C1 (acute)", "State IV C1 (acute)"},
                {"State IV C1: in remission", "State IV C1 (remission)"},
                {"State IV D", "State IV D"},
                {"State IV C1 plus D (acute)", "State IV C1 plus D (acute)"},
                {"State IV C1 plus D: in remission", "State IV C1 plus D (remission)"},
                {"State Terminal IV C1", "Terminal state IV C1"},
                {"State Terminal IV D", "Terminal state IV D"},
                {"State Terminal IV C1 plus D", "Terminal state IV C1 plus D"},
            };
        case ModelKind::none:
            break;
    }
    return {};
}

/// The second heading of the resource and total tables.
std::string cost_periods(int weeks) {
    return fmt::format("         (averaged over {}-week periods) ", weeks);
}

}  // namespace

std::string cost_axis_label() {
    return std::string("Cost in ") + kPound;
}

std::vector<SeriesChoice> patient_number_tables(ModelKind model, int interval_weeks) {
    std::vector<SeriesChoice> choices;
    std::size_t position = 0;
    // The reference is not const so that the title strings can be moved out of the temporary list,
    // which lives until the loop ends.
    for (PatientTitles& titles : patient_titles(model, interval_weeks)) {
        choices.push_back({titles.item,
                           {position++, std::move(titles.title_line_1),
                            std::move(titles.title_line_2), ""}});
    }
    return choices;
}

std::vector<SeriesChoice> state_cost_tables(ModelKind model, int interval_weeks) {
    std::vector<SeriesChoice> choices;
    int state = 0;
    for (const StateNames& names : cost_state_names(model)) {
        // Raised before use, so the first state is number 1, unlike the patient positions, which
        // begin at 0.
        ++state;
        choices.push_back(
            {names.item,
             {formats::state_cost_position(model, state),
              "                 Total Cost of all Resources for Patients in",
              fmt::format("{} (averaged over {}-week periods)", names.heading, interval_weeks),
              cost_axis_label()}});
    }
    return choices;
}

SeriesHeading resource_cost_table(ModelKind model, ResourceCategory category, int k,
                                  const std::string& name, int interval_weeks) {
    // `k` counts within its category; it is first turned into an entry number, and that into the
    // position of the series.
    return {formats::resource_cost_position(model, formats::resource_entry_number(category, k)),
            "     Total Cost of " + name + " for all patients", cost_periods(interval_weeks),
            cost_axis_label()};
}

SeriesHeading hours_table(ModelKind model, int k, const std::string& name, int interval_weeks) {
    // Hours are looked up by `k` directly, with no category, and the axis label stays empty
    // because hours are not a cost.
    return {formats::hours_position(model, k),
            "  Total Hours worked by " + name + " for all patients", cost_periods(interval_weeks),
            ""};
}

std::vector<SeriesChoice> category_total_tables(ModelKind model, int interval_weeks) {
    using formats::CostTotal;
    // Captures by reference, which holds because the lambda is called only while this function
    // runs. The item and the title word are passed separately as their capitals differ: "all
    // Resources" in the list, "All Resources" in the title.
    auto total = [&](const char* item, CostTotal which, const char* what) {
        return SeriesChoice{item,
                            {formats::cost_total_position(model, which), fmt::format("     Total Cost of {} for all patients", what),
                             cost_periods(interval_weeks), cost_axis_label()}};
    };
    return {
        total("Total cost of Personnel", CostTotal::personnel, "Personnel"),
        total("Total cost of Drugs", CostTotal::drugs, "Drugs"),
        total("Total cost of Facilities", CostTotal::facilities, "Facilities"),
        total("Total cost of all Resources", CostTotal::all, "All Resources"),
    };
}

}  // namespace output
