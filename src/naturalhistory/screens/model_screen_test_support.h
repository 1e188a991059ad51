#pragma once

// A console, a speaker and an editor's data for driving the model data screens in tests.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formats/natural_history.h"
#include "naturalhistory/screens/model_screen.h"
#include "ui/scripted_console.h"
#include "ui/speaker.h"

namespace naturalhistory::testing {

inline constexpr int kAnyKey = ' ';

/// Whether the cursor of `seen` stands in the field of `width` cells at (col, row).
inline bool cursor_in_field(const ui::Screen& seen, int col, int row, int width = 4) {
    return seen.cursor_row() == row && seen.cursor_col() >= col && seen.cursor_col() < col + width;
}

/// A state of a diagram: its name at (col, row).
struct DiagramState {
    int col = 0;
    int row = 0;
    std::string name;
};

/// Every state's name stands at its place in the states' colour, white on cyan.
inline void expect_diagram_states(const ui::Screen& seen, const std::vector<DiagramState>& states) {
    for (const DiagramState& state : states) {
        EXPECT_EQ(seen.text(state.col, state.row, static_cast<int>(state.name.size())), state.name)
            << state.col << "," << state.row;
        EXPECT_EQ(seen.cell(state.col, state.row).colour, (ui::TextColour{ui::kWhite, ui::kCyan}))
            << state.col << "," << state.row;
    }
}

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
    /// Runs a model data screen (with its other arguments) on the fixture's context.
    template <class ScreenFunction, class... Arguments>
    void run(ScreenFunction screen_function, Arguments&&... arguments) {
        ModelScreenContext c = context();
        screen_function(c, std::forward<Arguments>(arguments)...);
    }
    formats::NaturalHistoryRecord& block() { return editor.block(); }

    /// Whether the user saw `text` at (col, row) while any key was being read.
    bool seen(const std::string& text, int col, int row) const {
        return console.first_seen_with(col, row, text) != nullptr;
    }
    /// The screen the user saw at the first read that showed `text` at (col, row).
    const ui::Screen* first_seen(const std::string& text, int col, int row) const {
        return console.first_seen_with(col, row, text);
    }
    /// How many of the screens seen at key reads show `text` somewhere on `row`.
    int times_seen_on_row(const std::string& text, int row) const {
        return console.times_seen_on_row(text, row);
    }
    bool alarm_sounded() const { return !speaker.tones.empty(); }

    formats::ModelKind model;
    ui::Screen screen;
    ui::ScriptedConsole console{screen};
    ui::RecordingSpeaker speaker;
    NaturalHistoryEditorState editor;
};

}  // namespace naturalhistory::testing
