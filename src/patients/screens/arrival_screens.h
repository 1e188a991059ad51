#pragma once

#include <string_view>

#include "formats/model_kind.h"
#include "formats/natural_history.h"
#include "formats/work_files.h"
#include "patients/arrival_rule.h"
#include "sim/random_streams.h"
#include "ui/console.h"
#include "ui/file_system.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace patients {

/// The tone of a percentage screen whose values do not add up to 100.
inline constexpr int kSumErrorHz = 880;
inline constexpr int kSumErrorMs = 50;

struct ArrivalScreens {
    ui::Screen& screen;
    ui::Console& console;
    ui::Speaker& speaker;
    formats::ModelKind model = formats::ModelKind::none;
    int run_length_years = 0;
    const formats::PatientGroupNames& patient_group_names;
    const formats::AgeGroupNames& age_group_names;
};

/// The rule menu, then the rule's parameter screen and the two percentage screens, each
/// shown again until its values are accepted. Nothing is written.
ArrivalSetUp ask_arrival_set_up(ArrivalScreens& screens);

/// The whole new-patient set-up of a simulation: the screens, then the patients of the
/// run length drawn from the arrival stream and written to "TEMP.PAT". With no new
/// patients "TEMP.PAT" is deleted instead. A FileError reaches the caller.
ArrivalSetUp set_up_arrivals(ArrivalScreens& screens, const ui::FileSystem& files,
                             sim::RandomStreams& streams);

}  // namespace patients
