#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/console.h"
#include "ui/screen.h"
#include "ui/speaker.h"

namespace ui {

// ---------------------------------------------------------------------------------------
// Colours

/// The colours a form paints its fields and messages in.
struct FormColours {
    TextColour field{kWhite, kGreen};
    TextColour current{kWhite, kRed};
    TextColour message{kWhite, kMagenta};
    TextColour refusal{kYellow, kRed};
};

/// Every colour role of the data-entry screens, so that a screen and its form agree.
struct DataEntryColours {
    TextColour label{kWhite, kBlue};
    TextColour help{kYellow, kBlue};
    TextColour state_name{kWhite, kCyan};
    FormColours form{};
};

/// The scheme of the data-entry screens: the colour one, or black and white for a
/// monochrome display (light grey or white on black, the edited field inverted).
DataEntryColours data_entry_colours(bool monochrome);

/// Row 25 of the data-entry screens: the 80 columns that tell how the cursor moves between
/// the fields.
std::string cursor_keys_line();

// ---------------------------------------------------------------------------------------
// Editing one field's text

/// A key that types a character: printable ASCII, or a character of the code page beyond
/// it (`typed_character`, what the terminal sends for é, £ or ñ typed in UTF-8).
bool is_character_key(int key);

/// How a field's text may be typed: free text, or a number with at most `decimals`
/// digits after the point and a sign only when negative values are allowed.
struct EditRules {
    int width = 1;
    bool numeric = false;
    int decimals = 0;
    bool allow_minus = false;
};

/// The text being typed into one field and the cursor in it. A field is entered with its
/// whole value "selected": the first character typed replaces it, as data-entry users
/// expect; after that, keys edit in place.
class FieldEditor {
  public:
    FieldEditor() = default;
    FieldEditor(EditRules rules, std::string text);

    /// Handles an editing key (characters, Backspace, Del, Left, Right, Home, End).
    /// False for any other key. A character the rules refuse, or one that finds the field
    /// full, changes nothing.
    bool handle_key(int key);
    /// Whether `key` is a character the field would take as it stands.
    bool takes(int key) const;

    const std::string& text() const { return text_; }
    /// 0-based position of the cursor within the text.
    int cursor() const { return cursor_; }
    bool touched() const { return touched_; }
    /// Selects the whole text again, as on entering the field (after a refusal, so that a
    /// new value can simply be typed over the refused one).
    void reselect();
    /// Goes on editing the text as it stands, the cursor at its end (after a refusal, so
    /// that the next key mends the refused value).
    void continue_editing();

  private:
    bool accepts(char ch) const;
    void insert(char ch);

    EditRules rules_;
    std::string text_;
    int cursor_ = 0;
    bool touched_ = false;
};

/// Draws the text of a field at (col, row) in `width` cells, padded with `pad`.
void draw_field_text(Screen& screen, int col, int row, int width, std::string_view text,
                     TextColour colour, std::uint8_t pad = ' ');

/// Beeps (if a speaker is given) and shows a framed message under the cell (col, row),
/// or above it near the bottom of the screen, until a key is pressed. The message stays
/// within columns 3..78 and rows 2..23, inside the frame of any screen. Returns the key
/// that closed it.
int show_refusal(Screen& screen, Console& console, Speaker* speaker, int col, int row,
                 const std::string& text, TextColour colour);

/// The refusal text of a range: "Please enter a number between 0 and 999".
std::string range_message(long double min, long double max, int decimals);

// ---------------------------------------------------------------------------------------
// Fields

enum class FieldKind { text, byte, integer, real };

/// Where a field's value lives: the record being edited, written when the cursor leaves.
using FieldValue = std::variant<std::string*, std::uint8_t*, std::int16_t*, int*, long double*>;

/// Which field (1-based) each movement key goes to; 0 takes the usual neighbour: Down,
/// Return and Ctrl-Right the next field, Up and Ctrl-Left the previous one, wrapping.
/// Return defaults to wherever Down goes.
struct FieldLinks {
    int up = 0;
    int down = 0;
    int enter = 0;
    int ctrl_left = 0;
    int ctrl_right = 0;
};

struct FormField {
    FieldKind kind = FieldKind::integer;
    int col = 1;
    int row = 1;
    int width = 1;
    int decimals = 0;
    long double min = 0;
    long double max = 0;
    FieldValue value{};
    FieldLinks links{};
    /// Shown on the form's message row while the cursor is in the field.
    std::string message{};
    /// Column of the message; 0 centres it on the row.
    int message_col = 0;
};

/// Width and decimals of a picture: "####" is 4 wide, "###.##" 6 wide with 2 decimals.
struct Picture {
    int width = 0;
    int decimals = 0;
};
Picture parse_picture(std::string_view picture);

FormField text_field(int col, int row, int width, std::string* value);
FormField byte_field(int col, int row, std::string_view picture, int min, int max,
                     std::uint8_t* value);
FormField integer_field(int col, int row, std::string_view picture, int min, int max,
                        std::int16_t* value);
FormField integer_field(int col, int row, std::string_view picture, int min, int max, int* value);
FormField real_field(int col, int row, std::string_view picture, long double min, long double max,
                     long double* value);

/// The value of a field as the form shows it: numbers with the picture's decimals.
std::string format_field_value(const FormField& field);

/// Outcome of reading a field's typed text.
struct ParsedValue {
    bool in_range = false;
    long double number = 0;
};
/// An empty numeric text reads as 0. Numbers are compared with the range after rounding
/// to the picture's decimals, so "99.99" meets a maximum of 99.99 exactly.
ParsedValue parse_field_text(const FormField& field, std::string_view text);

// ---------------------------------------------------------------------------------------
// Forms

class Form;

/// Called with every key before the form looks at it; true when the hook consumed it.
/// The hook sees the record as last written: typing in the current field that has not
/// been left yet is not in the record.
using KeyHook = std::function<bool(Form& form, int key)>;
/// Called after the value of `field_left` has been written into the record.
using LeaveHook = std::function<void(Form& form, int field_left)>;

struct FormOptions {
    std::vector<FormField> fields{};
    /// The field where the cursor starts (1-based).
    int first = 1;
    /// Row of the field messages; 0 when the fields carry none.
    int message_row = 0;
    /// F10 always ends the form; Esc only where this allows it.
    bool esc_ends = true;
    /// Padding of the unused cells of a field.
    std::uint8_t pad = ' ';
    FormColours colours{};
    KeyHook on_key{};
    LeaveHook on_leave{};
    /// Sounds the warning beep of a refusal; none is silent.
    Speaker* speaker = nullptr;
};

/// A data-entry form over the fields of a record. The cursor moves between fields by the
/// neighbour links; leaving a field checks its text against the range (a value out of
/// range is refused and the cursor stays) and writes the value into the record, then
/// calls the leave-field hook, which may ask for a redraw or send the cursor elsewhere.
/// F10 (and Esc where allowed) ends the form after the same check of the current field,
/// and the leave-field hook runs for it too; if that hook moves the cursor, the form goes
/// on instead of ending.
///
///     FormOptions options;
///     options.fields = {integer_field(20, 9, "####", 0, 999, &d.mean_months),
///                       integer_field(27, 9, "####", 0, 999, &d.time_months)};
///     options.fields[0].links.ctrl_left = 2;
///     options.on_key = [&](Form&, int key) { return key == kF1 && (show_help(), true); };
///     options.on_leave = [&](Form& form, int left) { if (fix(left)) form.request_redraw(); };
///     const int ended_by = Form(screen, console, std::move(options)).run();
class Form {
  public:
    Form(Screen& screen, Console& console, FormOptions options);

    /// Draws the fields and runs until F10 or Esc; returns the key that ended it.
    int run();

    /// Draws every field from its value and starts the current one afresh.
    void draw();

    // For a host that runs its own loop: begin() once, then one input at a time until
    // ended(). run() is exactly that with the console's inputs.
    void begin();
    /// A key, or a left click on a field (which moves the cursor there). True when the form
    /// or its hook used it; keys the form does not know (F9, say) are left to the host.
    bool handle_input(const Input& input);

    // For hooks and for code that drives the form key by key.
    int current() const { return current_; }
    int field_count() const { return static_cast<int>(options_.fields.size()); }
    const FormField& field(int number) const { return options_.fields.at(number - 1); }
    const std::string& edit_text() const { return editor_.text(); }
    /// Re-reads every field from the record and draws it, once the hook returns.
    void request_redraw() { redraw_requested_ = true; }
    /// Puts the cursor on a field once the hook returns (the link target is not used).
    void move_to(int field) { move_request_ = field; }
    /// Changes a field's range (a hook may, as the record it edits grows or shrinks).
    void set_range(int field, long double min, long double max);
    /// For a key hook that acts on what the current field shows: checks and writes the
    /// text typed in it, as leaving it would, and stays in the field. False, after the
    /// refusal, when the text is out of range (the record is then untouched). The
    /// leave-field hook is not called.
    bool take_typed();
    /// Ends the form as if `key` had ended it, without checking the current field.
    void end(int key) { end_key_ = key; }
    bool ended() const { return end_key_ != 0; }
    /// In the leave-field hook: the key (F10 or Esc) that is ending the form as the field
    /// is left, 0 when the cursor only moves on. A hook may move the cursor to go on.
    int ending_key() const { return ending_key_; }
    int end_key() const { return end_key_; }

  private:
    /// One key; true when the form or its hook used it.
    bool handle_key(int key);
    int link_target(int key) const;
    /// Checks and writes the current field; false (after the refusal) when out of range.
    bool commit_current();
    /// Leaves the current field for `target` (or ends the form with `end_key`).
    void leave_current(int target, int end_key);
    void enter(int field);
    void apply_hook_requests();
    void draw_field(int number);
    void show_message();
    void place_cursor();
    void finish();

    Screen& screen_;
    Console& console_;
    FormOptions options_;
    FieldEditor editor_;
    int current_ = 1;
    int end_key_ = 0;
    bool redraw_requested_ = false;
    int move_request_ = 0;
    int ending_key_ = 0;
    std::array<Cell, kColumns> message_row_under_{};
};

}  // namespace ui
