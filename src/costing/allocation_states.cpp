/*
 * Holds the fixed display texts of each model's allocation states and returns the list for the
 * model asked for.
 */
#include "costing/allocation_states.h"

namespace costing {

// States are numbered from 1 but the list from 0, so state s has its text at index s - 1: for the
// who model, state 3 is "State ARC" at index 2. The none model gives an empty list.
std::vector<std::string> allocation_state_names(formats::ModelKind model) {
    switch (model) {
        case formats::ModelKind::simple:
            return {"State HIV+", "State AIDS"};
        case formats::ModelKind::who:
            return {"State HIV+",
                    "State PGL",
                    "State ARC",
                    "State AIDS: in acute illness",
                    "State AIDS: in remission",
                    "State Terminal AIDS"};
        case formats::ModelKind::cdc:
            return {"State II",
                    "State IIA",
                    "State III",
                    "State IV ARC",
                    "State IV C1: in acute illness",
                    "State IV C1: in remission",
                    "State IV D",
                    "State IV C1 plus D: in acute illness",
                    "State IV C1 plus D: in remission",
                    "State Terminal IV C1",
                    "State Terminal IV D",
                    "State Terminal IV C1 plus D"};
        case formats::ModelKind::none:
            break;
    }
    return {};
}

}  // namespace costing
