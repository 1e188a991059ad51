#pragma once

#include <string>

#include "formats/natural_history.h"

namespace naturalhistory {

/// What the natural history editor keeps from one use to the next: the file in use, its
/// data as last edited, and the category whose block the model data screens edit.
struct NaturalHistoryEditorState {
    std::string file_name;  // with its extension, as on disk
    formats::NaturalHistory history;
    int patient_group = 1;  // 1..4
    int age_group = 1;      // 1..3

    formats::NaturalHistoryRecord& block() { return history.data[patient_group][age_group]; }
};

}  // namespace naturalhistory
