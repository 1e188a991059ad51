#pragma once

#include <string_view>

#include "formats/natural_history.h"
#include "sim/simulation.h"
#include "ui/console.h"
#include "ui/screen.h"

namespace sim {

/// The month 0..11 of a week of the year 0..51, as the display counts it: the year is cut
/// into months of four or five weeks.
int display_month(int week_of_year);

/// The visual display of a running simulation: a frame per patient, the simulated time, the
/// deaths and the patient in hand, the state line, and a pause at every clock step so that
/// the run can be followed by eye.
class VisualDisplay : public SimulationObserver {
  public:
    static constexpr int kPauseMs = 300;

    VisualDisplay(ui::Screen& screen, ui::Console& console,
                  const formats::PatientGroupNames& patient_group_names,
                  const formats::AgeGroupNames& age_group_names);

    void patient_started(const DisplayState& state) override;
    void time_shown(const DisplayState& state) override;
    void initial_state_shown(std::string_view text) override;
    void state_shown(std::string_view text) override;
    void clock_step(const DisplayState& state) override;

  private:
    void draw_frame(const DisplayState& state);
    void show_time(const DisplayState& state);
    void write_state(int last_col, std::string_view text);

    ui::Screen& screen_;
    ui::Console& console_;
    const formats::PatientGroupNames& patient_group_names_;
    const formats::AgeGroupNames& age_group_names_;
};

}  // namespace sim
