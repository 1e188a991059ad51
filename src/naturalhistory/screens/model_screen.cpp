/*
 * Supplies the drawing, window and form helpers that the model data screens build on. A screen
 * typically draws its frame and category line, adds the diagram, and then hands its fields to the
 * form runner, which connects F1 to the movement help. Colours come from one style that depends on
 * whether the display is monochrome. Most helpers put the screen's colour back when they finish;
 * the two that draw a whole page change it, so what is written next depends on which of them ran
 * last.
 */
#include "naturalhistory/screens/model_screen.h"

#include <algorithm>
#include <map>

#include "naturalhistory/screens/movement_help.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace naturalhistory {

namespace {

constexpr std::uint8_t kLine = 196;      // ─
constexpr std::uint8_t kColumnLine = 179;  // │

// The 0 for no arrow is not a character to draw; the line functions below do not ask for a head in
// that case.
std::uint8_t arrowhead(Arrow arrow) {
    switch (arrow) {
        case Arrow::right:
            return 16;  // ►
        case Arrow::down:
            return 31;  // ▼
        case Arrow::up:
            return 30;  // ▲
        case Arrow::none:
            break;
    }
    return 0;
}

}  // namespace

ModelScreenStyle model_screen_style(bool monochrome) {
    ModelScreenStyle style;
    style.entry = ui::data_entry_colours(monochrome);
    // On a colour display the defaults in the struct already are the scheme. Monochrome replaces
    // the six colours outside `entry`, so a colour added to the struct needs a value here too.
    if (monochrome) {
        const ui::TextColour white{ui::kWhite, ui::kBlack};
        style.frame = {ui::kLightGray, ui::kBlack};
        style.title = white;
        style.category = white;
        style.footer = {ui::kLightGray, ui::kBlack};
        style.error = white;
        style.help_window = white;
    }
    return style;
}

std::string model_title(formats::ModelKind model) {
    switch (model) {
        case formats::ModelKind::simple:
            return " *** Simple 3-state Model *** ";
        case formats::ModelKind::who:
            return " *** WHO Model *** ";
        case formats::ModelKind::cdc:
            return " *** CDC Model *** ";
        case formats::ModelKind::none:
            break;
    }
    // Without a model the title is empty, and the frame's top row carries just the two reminders.
    return "";
}

// The group numbers index the name lists directly and must be valid, one-based numbers. The
// closing blank matters: the model data menu cuts off the last character for its heading.
std::string category_line(const NaturalHistoryEditorState& editor) {
    return " Patient group:  " + editor.history.patient_group_names[editor.patient_group] +
           "      Age group:  " + editor.history.age_group_names[editor.age_group] + " ";
}

void write_in(ui::Screen& screen, ui::TextColour colour, int col, int row,
              const std::string& text) {
    // Puts the colour back when the function returns, so callers can mix colours without resetting
    // them.
    ui::KeptColour kept(screen);
    screen.set_colour(colour);
    screen.write(col, row, text);
}

void write_centred_in(ui::Screen& screen, ui::TextColour colour, int left, int right, int row,
                      const std::string& text) {
    ui::KeptColour kept(screen);
    screen.set_colour(colour);
    screen.write_centred(left, right, row, text);
}

void draw_model_frame(ModelScreenContext& c, ui::TextColour background, ui::TextColour footer) {
    const ModelScreenStyle style = c.style();
    ui::Screen& screen = c.screen;
    screen.set_colour(background);
    screen.clear();
    screen.set_colour(style.frame);
    screen.frame({1, 1, ui::kColumns, 24}, ui::Border::double_line);
    // Row 1 is also the top border, so the reminders and the title must be written after the frame
    // or it would draw over them.
    write_in(screen, style.entry.label, 4, 1, " F1 for Help ");
    write_in(screen, style.entry.label, 60, 1, " F10 to Continue ");
    write_centred_in(screen, style.title, 1, ui::kColumns, 1, model_title(c.model));
    write_in(screen, footer, 1, 25, ui::cursor_keys_line());
}

void draw_model_screen(ModelScreenContext& c, int category_row) {
    const ModelScreenStyle style = c.style();
    ui::Screen& screen = c.screen;
    draw_model_frame(c, style.entry.label, style.footer);
    if (category_row != 0) {
        write_centred_in(screen, style.category, 1, ui::kColumns, category_row,
                         category_line(c.editor));
    }
    // The frame function leaves its own colour set. This switches to the label colour, so a screen
    // can write its labels directly afterwards.
    screen.set_colour(style.entry.label);
}

void draw_state(ModelScreenContext& c, int col, int row, const std::string& name) {
    write_in(c.screen, c.style().entry.state_name, col, row, name);
}

void put_char(ModelScreenContext& c, int col, int row, std::uint8_t ch) {
    ui::KeptColour kept(c.screen);
    c.screen.set_colour(c.style().entry.label);
    c.screen.write_repeated(col, row, ch, 1);
}

// The head goes in the cell after the line, so it adds one to the length: column 10 with length 5
// fills 10 to 14 and puts the head on 15.
void draw_horizontal(ModelScreenContext& c, int col, int row, int length, Arrow end) {
    ui::KeptColour kept(c.screen);
    c.screen.set_colour(c.style().entry.label);
    c.screen.write_repeated(col, row, kLine, length);
    if (end != Arrow::none) {
        c.screen.write_repeated(col + length, row, arrowhead(end), 1);
    }
}

// The head lies outside the given rows: row 5 with length 3 fills 5 to 7, a down head goes on 8
// and an up head on 4. Arrow::right draws no head here.
void draw_vertical(ModelScreenContext& c, int col, int row, int length, Arrow end) {
    for (int r = row; r < row + length; ++r) {
        put_char(c, col, r, kColumnLine);
    }
    if (end == Arrow::down) {
        put_char(c, col, row + length, arrowhead(end));
    } else if (end == Arrow::up) {
        put_char(c, col, row - 1, arrowhead(end));
    }
}

// Unlike the windows below, the box reads no key and is simply drawn onto the page, so it suits
// text that stands beside the fields.
void draw_help_box(ModelScreenContext& c, const ui::Rect& rect, const std::vector<BoxLine>& lines) {
    const ui::TextColour colour = c.style().entry.help;
    ui::KeptColour kept(c.screen);
    c.screen.set_colour(colour);
    c.screen.clear(rect);
    c.screen.frame(rect, ui::Border::single);
    for (const BoxLine& line : lines) {
        if (line.col == 0) {
            c.screen.write_centred(rect.left, rect.right, line.row, line.text);
        } else {
            c.screen.write(line.col, line.row, line.text);
        }
    }
}

void show_field_help(ModelScreenContext& c, MovementKeys keys, HelpPlace place) {
    MovementHelp help;
    help.keys = keys;
    help.colour = c.style().help_window;
    // Only the size is used from this call. It does not depend on the position, which is worked
    // out from it next.
    const ui::Rect size = movement_help_rect(help);
    // Rectangles include their last column and row, hence the + 1. The up/down help is 33 wide and
    // 7 high, so at the right it starts at column 78 - 33 + 1 = 46 and ends on 78, and it covers
    // rows 17 to 23, just inside the frame's bottom row 24.
    help.col = place == HelpPlace::lower_left ? 3 : 78 - size.width() + 1;
    help.row = 23 - size.height() + 1;
    show_movement_help(c.screen, c.console, help);
}

void show_error_window(ModelScreenContext& c, const ui::Rect& rect,
                       const std::vector<BoxLine>& lines, bool alarm, ui::Border border) {
    show_text_window(c, rect, lines, c.style().error, alarm, border);
}

void show_text_window(ModelScreenContext& c, const ui::Rect& rect,
                      const std::vector<BoxLine>& lines, ui::TextColour colour, bool alarm,
                      ui::Border border) {
    if (alarm) {
        ui::warning_beep(c.speaker);
    }
    // Has to stay in scope until the key has been read. The lines are written after it, which is
    // what lets them stand on its frame rows.
    ui::Window window(c.screen, rect, border, colour);
    ui::KeptColour kept(c.screen);
    c.screen.set_colour(colour);
    for (const BoxLine& line : lines) {
        if (line.col == 0) {
            c.screen.write_centred(rect.left, rect.right, line.row, line.text);
        } else {
            c.screen.write(line.col, line.row, line.text);
        }
    }
    // Waits here, and the key is dropped: it closes the window and does not reach the form.
    ui::show_and_read_key(c.console, c.screen);
}

void show_zero_value_window(ModelScreenContext& c) {
    // Rows 10 and 14 are the frame's own top and bottom, so the first and last lines sit in the
    // border.
    show_error_window(c, {7, 10, 74, 14},
                      {{0, 10, "*** I N P U T   E R R O R ***"},
                       {0, 12, "Zero values are not allowed."},
                       {0, 14, "PRESS ANY KEY AND INPUT DATA AGAIN."}},
                      false);
}

// Links hold field numbers, which are positions in the vector plus 1. Call this once the fields
// are complete, because inserting or reordering fields later would leave the links pointing at the
// wrong ones.
void link_side_by_side(std::vector<ui::FormField>& fields) {
    std::map<int, std::vector<int>> by_row;  // row -> field numbers, left to right
    for (std::size_t i = 0; i < fields.size(); ++i) {
        by_row[fields[i].row].push_back(static_cast<int>(i) + 1);
    }
    for (auto& [row, numbers] : by_row) {
        // Fields may have been added in another order than they stand on the row, so position
        // decides.
        std::sort(numbers.begin(), numbers.end(), [&](int a, int b) {
            return fields[static_cast<std::size_t>(a - 1)].col <
                   fields[static_cast<std::size_t>(b - 1)].col;
        });
        const std::size_t n = numbers.size();
        for (std::size_t i = 0; i < n; ++i) {
            ui::FieldLinks& links = fields[static_cast<std::size_t>(numbers[i] - 1)].links;
            // With three fields the last one's right neighbour is index (2 + 1) % 3 = 0, and the
            // first one's left neighbour is (0 + 3 - 1) % 3 = 2. Adding n first keeps the unsigned
            // index from going below zero. A lone field links to itself.
            links.ctrl_right = numbers[(i + 1) % n];
            links.ctrl_left = numbers[(i + n - 1) % n];
        }
    }
}

int run_model_form(ModelScreenContext& c, ModelForm form) {
    const ModelScreenStyle style = c.style();
    ui::FormOptions options;
    options.fields = std::move(form.fields);
    options.first = form.first;
    options.message_row = form.message_row;
    options.colours = style.entry.form;
    options.speaker = &c.speaker;
    options.on_leave = std::move(form.on_leave);
    // The context is captured by reference, which is sound because the form is created and
    // finished within this call. The other captures are the hook's own copies.
    options.on_key = [&c, on_key = std::move(form.on_key), keys = form.help_keys,
                      place = form.help_place](ui::Form& f, int key) {
        // The screen's own hook goes first and may claim a key, even F1, by returning true.
        if (on_key && on_key(f, key)) {
            return true;
        }
        if (key == ui::kF1) {
            show_field_help(c, keys, place);
            return true;
        }
        // Not handled here, so the form treats the key in its usual way.
        return false;
    };
    return ui::Form(c.screen, c.console, std::move(options)).run();
}

}  // namespace naturalhistory
