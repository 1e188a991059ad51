#pragma once

#include <vector>

#include "naturalhistory/estimation.h"
#include "naturalhistory/screens/estimation_window.h"

namespace naturalhistory {

/// The transitions of one durations screen and the M, T, P each had when it was last
/// estimated (or when the screen was built). The screen calls `after_field_left` from
/// its leave-field hook and `before_leaving` when its form ends.
class ParameterChangeCheck {
  public:
    /// Remembers the current M, T, P of every transition.
    ParameterChangeCheck(EstimationUi ui, std::vector<TransitionSlots> transitions);

    /// For each transition in order whose M, T or P changed and none of which is 0: asks
    /// whether to recalculate, and on yes estimates it and remembers its M, T, P as they
    /// are now (0 after a failed search). Returns true when anything was estimated, so
    /// that the form can show the new values.
    bool after_field_left();

    /// Estimates every changed transition with no 0 among M, T, P, without asking; the
    /// remembered values stay as they were.
    void before_leaving();

    /// Every M, T and P on the screen is above 0: the screen may be accepted.
    bool all_complete() const;

  private:
    bool changed_and_complete(std::size_t i) const;

    EstimationUi ui_;
    std::vector<TransitionSlots> transitions_;
    std::vector<TransitionDuration> remembered_;
};

}  // namespace naturalhistory
