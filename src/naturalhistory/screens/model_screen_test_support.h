#pragma once

// A console, a speaker and an editor's data for driving the model data screens in tests.

#include <cstddef>
#include <string>

#include "formats/natural_history.h"
#include "naturalhistory/screens/model_screen.h"
#include "ui/scripted_console.h"
#include "ui/speaker.h"

namespace naturalhistory::testing {

inline constexpr int kAnyKey = ' ';

struct ModelScreenFixture {
    explicit ModelScreenFixture(formats::ModelKind model) : model(model) {
        for (auto& group : editor.history.data) {
            for (formats::NaturalHistoryRecord& block : group) {
                block.model_data = formats::empty_model_data(model);
            }
        }
        editor.history.patient_group_names = {{"Men", "Drug users", "Haemophiliacs", "Others"}};
        editor.history.age_group_names = {{"Young", "Middle", "Old"}};
        editor.patient_group = 2;
        editor.age_group = 3;
    }

    ModelScreenContext context() { return {screen, console, speaker, editor, model}; }

    /// Whether the user saw `text` at (col, row) while any key was being read.
    bool seen(const std::string& text, int col, int row) const {
        for (std::size_t i = 0; i < console.reads(); ++i) {
            if (console.seen_at_read(i).text(col, row, static_cast<int>(text.size())) == text) {
                return true;
            }
        }
        return false;
    }
    /// The screen the user saw at the first read that showed `text` at (col, row).
    const ui::Screen* first_seen(const std::string& text, int col, int row) const {
        for (std::size_t i = 0; i < console.reads(); ++i) {
            if (console.seen_at_read(i).text(col, row, static_cast<int>(text.size())) == text) {
                return &console.seen_at_read(i);
            }
        }
        return nullptr;
    }
    bool alarm_sounded() const { return !speaker.tones.empty(); }

    formats::ModelKind model;
    ui::Screen screen;
    ui::ScriptedConsole console{screen};
    ui::RecordingSpeaker speaker;
    NaturalHistoryEditorState editor;
};

}  // namespace naturalhistory::testing
