/*
 * Picks the state names of a model and cuts the list to the number of states asked for.
 */
#include "patients/screens/model_labels.h"

#include <algorithm>

namespace patients {

using formats::ModelKind;

std::vector<std::string> state_legend(ModelKind model, int states) {
    std::vector<std::string> all;
    switch (model) {
        case ModelKind::who:
            all = {"1. HIV+", "2. PGL", "3. ARC", "4. AIDS", "5. Terminal AIDS"};
            break;
        case ModelKind::cdc:
            all = {"1.  II",          "2.  IIA",     "3.  III",    "4.  IV ARC",
                   "5.  IV C1",       "6.  IV D",    "7.  IV C1 plus D",
                   "8.  Term C1",     "9.  Term D",  "10. Term C1 plus D"};
            break;
        default:
            all = {"1.  HIV+", "2.  AIDS"};
            break;
    }
    // A negative count becomes 0 before the unsigned cast; 7 asked of a five-name model gives
    // five, with no blank lines added.
    all.resize(std::min(all.size(), static_cast<std::size_t>(std::max(0, states))));
    return all;
}

}  // namespace patients
