#pragma once

// What every model data screen shares: the frame with its title and reminders, the
// category line, the cursor-keys footer, the F1 help window, the error windows and the
// colour scheme of the display.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model_kind.h"
#include "naturalhistory/editor_state.h"
#include "naturalhistory/screens/estimation_window.h"
#include "naturalhistory/screens/movement_help.h"
#include "ui/console.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace naturalhistory {

/// The colours of the model data screens on this display.
struct ModelScreenStyle {
    ui::DataEntryColours entry;
    ui::TextColour frame{ui::kLightCyan, ui::kBlue};
    ui::TextColour title{ui::kYellow, ui::kRed};      // model title, headings
    ui::TextColour category{ui::kWhite, ui::kRed};    // the category line
    ui::TextColour footer{ui::kWhite, ui::kMagenta};  // the cursor-keys line
    ui::TextColour error{ui::kYellow, ui::kRed};      // error and warning windows
    ui::TextColour help_window{ui::kWhite, ui::kGreen};
};

/// The colour scheme, or the black and white one on a monochrome display.
ModelScreenStyle model_screen_style(bool monochrome);

/// What a model data screen works on: the console, and the block of the current
/// category in the editor's data.
struct ModelScreenContext {
    ui::Screen& screen;
    ui::Console& console;
    ui::Speaker& speaker;
    NaturalHistoryEditorState& editor;
    formats::ModelKind model = formats::ModelKind::none;

    formats::NaturalHistoryRecord& block() { return editor.block(); }
    ModelScreenStyle style() const { return model_screen_style(console.monochrome()); }
    EstimationUi estimation_ui() { return {screen, console, speaker}; }
};

/// " *** WHO Model *** " and the like.
std::string model_title(formats::ModelKind model);

/// " Patient group:  " + name + "      Age group:  " + name + " ".
std::string category_line(const NaturalHistoryEditorState& editor);

/// Clears the screen in `background` and draws the frame over rows 1..24 with the F1 and F10
/// reminders and the model title on row 1, and the cursor-keys line in `footer` on row 25;
/// the frame's colour is left set.
void draw_model_frame(ModelScreenContext& c, ui::TextColour background, ui::TextColour footer);

/// Clears the screen in the label colour and draws the frame over rows 1..24 with the F1
/// and F10 reminders and the model title on row 1, the cursor-keys line on row 25 and
/// the category line centred on `category_row` (0: none).
void draw_model_screen(ModelScreenContext& c, int category_row);

/// Draws text in a colour and leaves the screen's colour as it was.
void write_in(ui::Screen& screen, ui::TextColour colour, int col, int row, const std::string& text);
void write_centred_in(ui::Screen& screen, ui::TextColour colour, int left, int right, int row,
                      const std::string& text);

/// A state of a diagram: its name in the state colour.
void draw_state(ModelScreenContext& c, int col, int row, const std::string& name);

/// Lines of a diagram in the label colour, with an arrowhead at the end when asked.
enum class Arrow { none, right, down, up };
void draw_horizontal(ModelScreenContext& c, int col, int row, int length, Arrow end);
void draw_vertical(ModelScreenContext& c, int col, int row, int length, Arrow end);
void put_char(ModelScreenContext& c, int col, int row, std::uint8_t ch);

/// A framed box in the help colour with lines at (col, row) each.
struct BoxLine {
    int col = 0;  // 0 centres the line between the box's columns
    int row = 0;
    std::string text;
};
void draw_help_box(ModelScreenContext& c, const ui::Rect& rect, const std::vector<BoxLine>& lines);

/// The F1 help window of the screen's movement keys, in a lower corner.
enum class HelpPlace { lower_left, lower_right };
void show_field_help(ModelScreenContext& c, MovementKeys keys, HelpPlace place);

/// A window over `rect` (its frame rows may carry text), the alarm first when asked; any
/// key closes it.
void show_error_window(ModelScreenContext& c, const ui::Rect& rect,
                       const std::vector<BoxLine>& lines, bool alarm,
                       ui::Border border = ui::Border::double_line);

/// The same in a colour of its own.
void show_text_window(ModelScreenContext& c, const ui::Rect& rect,
                      const std::vector<BoxLine>& lines, ui::TextColour colour, bool alarm,
                      ui::Border border = ui::Border::double_line);

/// "*** I N P U T   E R R O R ***", "Zero values are not allowed.", no alarm.
void show_zero_value_window(ModelScreenContext& c);

/// Ctrl-Left and Ctrl-Right between the fields drawn on the same row: to the nearest one
/// on either side, round the row; a field alone on its row keeps the cursor.
void link_side_by_side(std::vector<ui::FormField>& fields);

/// A percentage field (0..100) for each of percent[1..N], the k-th at places[k - 1] as
/// (column, row).
template <std::size_t N>
void add_percent_fields(std::vector<ui::FormField>& fields, const int (&places)[N][2],
                        std::string_view picture, formats::OneBased<std::int16_t, N>& percent) {
    for (std::size_t k = 1; k <= N; ++k) {
        fields.push_back(
            ui::integer_field(places[k - 1][0], places[k - 1][1], picture, 0, 100, &percent[k]));
    }
}

/// A form with the screen's colours and the F1 help window on its key hook. `on_leave`
/// and `on_key` (called before F1 is looked at) may be empty.
struct ModelForm {
    std::vector<ui::FormField> fields;
    MovementKeys help_keys = MovementKeys::up_down;
    HelpPlace help_place = HelpPlace::lower_left;
    ui::LeaveHook on_leave{};
    ui::KeyHook on_key{};
    int message_row = 0;
    int first = 1;
};

/// Runs the form until F10 or Esc; returns the key that ended it.
int run_model_form(ModelScreenContext& c, ModelForm form);

}  // namespace naturalhistory
