#pragma once

#include <filesystem>

#include "output/cost_summary.h"
#include "output/screens/output_context.h"
#include "output/simulation_summary.h"
#include "ui/screen.h"

namespace output {

/// Save slots of the output screens; the shell keeps its command's screen in slot 1.
inline constexpr int kOutputMenuSlot = 2;
inline constexpr int kViewerSlot = 3;

/// The double frame most output screens are drawn in.
inline constexpr ui::Rect kOutputFrame{2, 1, 79, 25};

inline constexpr ui::TextColour kInformationColour{ui::kRed, ui::kLightGray};
inline constexpr ui::TextColour kPromptColour{ui::kYellow, ui::kRed};
inline constexpr ui::TextColour kNoticeColour{ui::kYellow, ui::kBlue};

/// Clears the whole screen in `colour` and draws a double frame in it.
void clear_framed(ui::Screen& screen, ui::TextColour colour, const ui::Rect& frame = kOutputFrame);

/// Writes `text` at (col, row) in `colour`, leaving the screen's colour as it was.
void write_in(ui::Screen& screen, int col, int row, const std::string& text, ui::TextColour colour);

/// The window that stands in for a screen not built yet; waits for a key.
void just_imagine(OutputContext& context);

/// The viewers and the printer of the context, or "Just Imagine I did something!".
void open_text_viewer(OutputContext& context);
void open_graph_viewer(OutputContext& context);
void print_output(OutputContext& context, const std::filesystem::path& link_text);

/// The number of generated patients of the latest run ("TEMP.PAT"), 0 without the file.
std::uintmax_t new_patients(const OutputContext& context);

/// The summaries of the output on show, with the flags and names of the context.
SimulationSummary simulation_summary_of(const OutputContext& context);
CostSummary cost_summary_of(const OutputContext& context);

/// The link text of the output on show (a cost summary for a cost output) as `file`, a
/// name in the context's folder, to save alone or with its output.
formats::FileToSave output_summary_file(const OutputContext& context, const std::string& file);

/// Saves output_summary_file(context, file).
void write_output_summary(OutputContext& context, const std::string& file);

/// Keeps the whole screen in a slot while an action runs and puts it back afterwards,
/// also when the action fails.
class KeptScreen {
  public:
    KeptScreen(ui::Screen& screen, int slot) : screen_(screen), slot_(slot) { screen_.save(slot_); }
    ~KeptScreen() {
        screen_.restore(slot_);
        screen_.free(slot_);
    }
    KeptScreen(const KeptScreen&) = delete;
    KeptScreen& operator=(const KeptScreen&) = delete;

  private:
    ui::Screen& screen_;
    int slot_;
};

}  // namespace output
