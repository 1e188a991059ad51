#pragma once

#include "ui/editor_context.h"

namespace patients {

using ProfileEditor = ui::EditorContext;

/// The patient profile command: a natural history file for the group names, an existing
/// profile file or a new one, then the patients one at a time in one form. Every change is
/// written as the cursor leaves its field, so the file always matches the screen; F4 saves
/// and moves on (or adds a patient), F5 deletes one, and the form cannot be left while a
/// patient is invalid. A file whose last patient is deleted is removed. A FileError
/// reaches the caller.
void edit_patient_profile(ProfileEditor& editor);

}  // namespace patients
