#pragma once

#include "formats/model_kind.h"
#include "naturalhistory/editor_state.h"
#include "output/run_settings.h"
#include "sim/random_streams.h"

namespace shell {

/// The settings the shell owns and every subsystem reads.
struct ShellState {
    formats::ModelKind selected_model = formats::ModelKind::none;
    bool output_is_costing = false;     // the output holds resources and costs too
    bool viewing_saved_output = false;  // a saved output is viewed from "View Output"
    bool output_saved = false;          // the output shown is already in a file
};

/// Everything that lives from start-up to the end of the program; commands take it by
/// reference, and a test builds a fresh one.
struct AppState {
    ShellState shell;
    sim::RandomStreams streams;
    output::RunSettings run;
    output::OutputState output;
    naturalhistory::NaturalHistoryEditorState natural_history_editor;
};

}  // namespace shell
