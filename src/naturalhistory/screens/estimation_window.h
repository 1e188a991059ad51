#pragma once

#include <memory>

#include "naturalhistory/estimation.h"
#include "ui/console.h"
#include "ui/screen.h"
#include "ui/speaker.h"
#include "ui/window.h"

namespace naturalhistory {

/// What the estimation screens draw on, read keys from and beep with.
struct EstimationUi {
    ui::Screen& screen;
    ui::Console& console;
    ui::Speaker& speaker;
};

/// " Recalculate parameters now? (Y/N) " in a small window; waits for Y, y, N or n and
/// returns true for Y or y. Other keys are ignored.
bool ask_recalculate(ui::Screen& screen, ui::Console& console);

/// The calculation window of each search: "Calculating ..." while the search runs, then
/// the estimates or, for a failed search, the alarm and the warning that they are
/// unreliable; the window closes after the user presses a key.
class CalculationWindow : public EstimationObserver {
  public:
    explicit CalculationWindow(EstimationUi ui) : ui_(ui) {}

    void search_started(formats::DistributionFamily family) override;
    void search_finished(formats::DistributionFamily family, bool reliable, Real6 first,
                         Real6 second) override;

  private:
    EstimationUi ui_;
    std::unique_ptr<ui::Window> window_;
};

/// estimate_transition_parameters with the calculation window shown around each search.
bool estimate_with_window(EstimationUi ui, const TransitionSlots& slots);

}  // namespace naturalhistory
