/*
 * Decides when edited durations need new parameters by comparing each transition with a remembered
 * copy. `times` follows the screen's data while `remembered_` holds plain values, so an edit shows
 * up as a difference. Both vectors share one index and must keep the same length and order.
 */
#include "naturalhistory/screens/parameter_change_check.h"

#include <utility>

namespace naturalhistory {

ParameterChangeCheck::ParameterChangeCheck(EstimationUi ui,
                                           std::vector<TransitionSlots> transitions)
    : ui_(ui), transitions_(std::move(transitions)) {
    for (const TransitionSlots& slots : transitions_) {
        remembered_.push_back(slots.times);
    }
}

bool ParameterChangeCheck::changed_and_complete(std::size_t i) const {
    const TransitionDuration& now = transitions_[i].times;
    return now != remembered_[i] && now.is_complete();
}

bool ParameterChangeCheck::after_field_left() {
    bool estimated = false;
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        if (changed_and_complete(i) && ask_recalculate(ui_.screen, ui_.console)) {
            estimate_with_window(ui_, transitions_[i]);
            // Copied after the estimate, because a failed search sets the times to 0. If 10, 30,
            // 95 fails, 0, 0, 0 is remembered, and typing 10, 30, 95 again asks once more.
            remembered_[i] = transitions_[i].times;
            estimated = true;
        }
    }
    return estimated;
}

void ParameterChangeCheck::before_leaving() {
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        if (changed_and_complete(i)) {
            estimate_with_window(ui_, transitions_[i]);
        }
    }
}

bool ParameterChangeCheck::all_complete() const {
    for (const TransitionSlots& slots : transitions_) {
        if (!slots.times.is_complete()) {
            return false;
        }
    }
    return true;
}

}  // namespace naturalhistory
