#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "naturalhistory/estimation.h"
#include "naturalhistory/screens/model_screen.h"

namespace naturalhistory {

/// One showing of a durations screen: what to draw, its form, and the transitions whose
/// M, T and P its fields hold. The form's own leave-field hook (if any) runs after the
/// change check.
struct DurationsScreen {
    std::function<void()> draw;
    ModelForm form;
    std::vector<TransitionSlots> transitions;
};

/// The durations-screen protocol: remembers the M, T, P of the transitions, offers to
/// recalculate a changed complete transition whenever a field is left, estimates every
/// changed complete one without asking when the form ends, and shows the screen again
/// after the zero-value window while any M, T or P is 0.
void run_durations_screen(ModelScreenContext& c, const std::function<DurationsScreen()>& build);

/// The warning when a terminal minimum is above its maximum (both above 0): the alarm and
/// "Min value must be <= max". The values stay as typed.
void warn_if_min_above_max(ModelScreenContext& c, const formats::TerminalDays& days);

/// Four-digit M, T and P fields of one transition at the given places.
struct MtpPlaces {
    int m_col, m_row, t_col, t_row, p_col, p_row;
};
void add_mtp_fields(std::vector<ui::FormField>& fields, formats::TransitionDuration& times,
                    const MtpPlaces& at);

/// The M, T and P fields of transitions first .. first + N - 1 at their places, and the
/// transitions themselves, in that order.
template <class ModelData, std::size_t N>
void add_transitions(DurationsScreen& s, ModelData& data, int first, const MtpPlaces (&places)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const int k = first + static_cast<int>(i);
        add_mtp_fields(s.form.fields, data.durations[k], places[i]);
        s.transitions.push_back(transition_slots(data, k));
    }
}

/// The sample fields of a help box that show where M, T and P go.
void draw_sample_fields(ModelScreenContext& c, int m_col, int m_row, int t_col, int t_row,
                        int p_col, int p_row);

}  // namespace naturalhistory
