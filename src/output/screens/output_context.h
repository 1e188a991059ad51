#pragma once

#include <filesystem>
#include <functional>

#include "formats/model_kind.h"
#include "output/run_settings.h"
#include "ui/console.h"
#include "ui/file_system.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace output {

struct OutputContext;

/// The viewers and the printer the output screens hand over to. One left empty shows
/// "Just Imagine I did something!" in its place.
struct OutputViewers {
    std::function<void(OutputContext&)> text;    // the data menu and its tables
    std::function<void(OutputContext&)> graphs;  // the graph menu and its graphs
    /// Prints the output on show, headed by the given link text.
    std::function<void(OutputContext&, const std::filesystem::path& link_text)> print;
};

/// What the output screens work with: the console, the folder, the state of the latest run
/// and output, and the shell's flags, by reference so that the shell sees every change.
struct OutputContext {
    ui::Screen& screen;
    ui::Console& console;
    ui::Speaker& speaker;
    ui::FileSystem& files;
    RunSettings& run;
    OutputState& output;
    formats::ModelKind& selected_model;
    bool& output_is_costing;     // the output holds costs (".CR" family), not patients only
    bool& viewing_saved_output;  // reached from "View Output" of the main menu
    bool& output_saved;          // the output on show is in a named file
    OutputViewers viewers{};
};

}  // namespace output
