/*
 * Runs data-entry forms on a text screen. Form keeps one field current and holds its text in a
 * FieldEditor; keys change that text until the cursor leaves, when commit_current parses it and
 * either refuses it or stores it through the pointer in the field. A hook's wish for a redraw or a
 * move is only recorded, and is carried out once the hook returns. begin must come before the
 * first handle_input, since it saves the screen row that messages cover and draws the fields,
 * which loads the editor.
 */
#include "ui/form.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "formats/decimal_text.h"
#include "formats/real6.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace ui {

// Empty braces yield the default member initialisers, which are the colour scheme. The monochrome
// branch overrides each role in turn, so a role added to either struct needs a line here or it
// keeps its colour default.
DataEntryColours data_entry_colours(bool monochrome) {
    if (!monochrome) {
        return {};
    }
    DataEntryColours mono;
    mono.label = {kLightGray, kBlack};
    mono.help = {kWhite, kBlack};
    mono.state_name = {kWhite, kBlack};
    mono.form.field = {kWhite, kBlack};
    mono.form.current = {kBlack, kLightGray};
    mono.form.message = {kWhite, kBlack};
    mono.form.refusal = {kBlack, kLightGray};
    return mono;
}

// A hex escape swallows any hex digits that follow it, so the character after each arrow must not
// be 0-9 or a-f.
std::string cursor_keys_line() {
    // Code page 437: 24 up, 25 down, 26 right and 27 left arrows.
    return "         Use \x18, \x19, <ctrl> \x1a, <ctrl> \x1b and <return> to move the cursor."
           "          ";
}

// ---------------------------------------------------------------------------------------
// FieldEditor

bool is_character_key(int key) {
    return (key >= kSpace && key < 127) ||
           (key >= typed_character(kExtended) && key <= typed_character(255));
}

namespace {

/// The byte a character key puts into the text.
char typed_byte(int key) {
    // Keys from kTypedCharacter up carry their byte as an offset from it; lower ones are plain
    // ASCII. The key must have passed is_character_key.
    return static_cast<char>(key >= kTypedCharacter ? key - kTypedCharacter : key);
}

}  // namespace

FieldEditor::FieldEditor(EditRules rules, std::string text)
    : rules_(rules), text_(std::move(text)), cursor_(static_cast<int>(text_.size())) {}

// Judges a character at the cursor, leaving the width to the callers. With 2 decimals and the text
// "12.34", a digit is refused when the cursor is past the point (3 or more), but accepted at 0 to
// 2, where it joins the whole part.
bool FieldEditor::accepts(char ch) const {
    if (!rules_.numeric) {
        return true;
    }
    if (std::isdigit(static_cast<unsigned char>(ch))) {
        const auto point = text_.find('.');
        if (point != std::string::npos && cursor_ > static_cast<int>(point)) {
            const int decimals = static_cast<int>(text_.size() - point - 1);
            return decimals < rules_.decimals;
        }
        return true;
    }
    if (ch == '.') {
        return rules_.decimals > 0 && text_.find('.') == std::string::npos;
    }
    if (ch == '-') {
        return rules_.allow_minus && cursor_ == 0 && text_.find('-') == std::string::npos;
    }
    return false;
}

void FieldEditor::insert(char ch) {
    if (static_cast<int>(text_.size()) >= rules_.width || !accepts(ch)) {
        return;
    }
    text_.insert(text_.begin() + cursor_, ch);
    ++cursor_;
}

void FieldEditor::reselect() {
    touched_ = false;
    cursor_ = static_cast<int>(text_.size());
}

void FieldEditor::continue_editing() {
    touched_ = true;
    cursor_ = static_cast<int>(text_.size());
}

bool FieldEditor::takes(int key) const {
    if (!is_character_key(key)) {
        return false;
    }
    // An untouched text counts as selected, so the key is judged against an empty field: a full
    // "9999" of width 4 still takes a 5, which will replace it.
    if (!touched_) {
        // The first character replaces the selected text.
        return rules_.width > 0 && FieldEditor(rules_, "").accepts(typed_byte(key));
    }
    return static_cast<int>(text_.size()) < rules_.width && accepts(typed_byte(key));
}

bool FieldEditor::handle_key(int key) {
    if (is_character_key(key)) {
        if (!takes(key)) {
            return true;  // refused: the text stays as shown
        }
        if (!touched_) {
            text_.clear();
            cursor_ = 0;
        }
        touched_ = true;
        insert(typed_byte(key));
        return true;
    }
    const int size = static_cast<int>(text_.size());
    switch (key) {
        case kBackspace:
            if (cursor_ > 0) {
                text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
                --cursor_;
            }
            break;
        case kDel:
            if (cursor_ < size) {
                text_.erase(static_cast<std::size_t>(cursor_), 1);
            }
            break;
        case kLeft:
            cursor_ = std::max(0, cursor_ - 1);
            break;
        case kRight:
            cursor_ = std::min(size, cursor_ + 1);
            break;
        case kHome:
            cursor_ = 0;
            break;
        case kEnd:
            cursor_ = size;
            break;
        default:
            return false;
    }
    // Even a mere cursor movement ends the selection, so the next character is inserted instead of
    // replacing the text. It also makes Form::commit_current write the value back.
    touched_ = true;
    return true;
}

// Writes exactly `width` cells, so the padding wipes what a longer earlier text left behind. The
// width must not be negative, as it is cast to an unsigned length.
void draw_field_text(Screen& screen, int col, int row, int width, std::string_view text,
                     TextColour colour, std::uint8_t pad) {
    KeptColour kept(screen);
    screen.set_colour(colour);
    const auto shown = text.substr(0, static_cast<std::size_t>(width));
    screen.write(col, row, shown);
    screen.write_repeated(col + static_cast<int>(shown.size()), row, pad,
                          width - static_cast<int>(shown.size()));
}

int show_refusal(Screen& screen, Console& console, Speaker* speaker, int col, int row,
                 const std::string& text, TextColour colour) {
    if (speaker != nullptr) {
        warning_beep(*speaker);
    }
    // Kept inside the double frame that every screen draws over columns 2..79.
    constexpr Rect kInsideFrames{3, 2, kColumns - 2, kRows - 2};
    Message message{col, row + 1, {text, "Press any key to continue"}, colour};
    const Rect rect = message_rect(message);
    // A box that would cross the lower frame goes above the field instead: with a height of 4 and
    // a field on row 22, it is placed at row 18 and leaves the field visible.
    if (rect.bottom > kInsideFrames.bottom) {
        message.row = std::max(kInsideFrames.top, row - rect.height());
    }
    // The start column is limited so that the right edge fits: a box 40 wide starts at column 39
    // at the latest (78 - 40 + 1). The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp requires, when the box is wider than the frame.
    message.col = std::clamp(col, kInsideFrames.left,
                             std::max(kInsideFrames.left, kInsideFrames.right - rect.width() + 1));
    return show_message(screen, console, message);
}

std::string range_message(long double min, long double max, int decimals) {
    return fmt::format("Please enter a number between {:.{}f} and {:.{}f}", min, decimals, max,
                       decimals);
}

// ---------------------------------------------------------------------------------------
// Fields

Picture parse_picture(std::string_view picture) {
    Picture result{static_cast<int>(picture.size()), 0};
    const auto point = picture.find('.');
    if (point != std::string_view::npos) {
        // The point counts towards the width but not the decimals: in "###.##" it is at index 3,
        // which leaves 6 - 3 - 1 = 2.
        result.decimals = static_cast<int>(picture.size() - point - 1);
    }
    return result;
}

namespace {

FormField numeric_field(FieldKind kind, int col, int row, std::string_view picture, long double min,
                        long double max, FieldValue value) {
    const Picture shape = parse_picture(picture);
    FormField field;
    field.kind = kind;
    field.col = col;
    field.row = row;
    field.width = shape.width;
    // Whole-number kinds drop the picture's decimals, which makes the editor refuse a point.
    field.decimals = kind == FieldKind::real ? shape.decimals : 0;
    field.min = min;
    field.max = max;
    field.value = value;
    return field;
}

long double scale_of(int decimals) {
    return std::pow(10.0L, decimals);
}

long double stored_number(const FormField& field) {
    // Reads through whichever pointer the variant holds. The string branch exists because visit
    // must compile for every alternative; format_field_value deals with text before it gets here.
    return std::visit(
        [](auto* value) -> long double {
            using T = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return 0;
            } else {
                return static_cast<long double>(*value);
            }
        },
        field.value);
}

EditRules edit_rules(const FormField& field) {
    // A minus can be typed only where the minimum is negative. The editor copies these rules in
    // Form::enter, so a later set_range affects typing only once the field is entered again.
    return {field.width, field.kind != FieldKind::text, field.decimals, field.min < 0};
}

}  // namespace

FormField text_field(int col, int row, int width, std::string* value) {
    FormField field;
    field.kind = FieldKind::text;
    field.col = col;
    field.row = row;
    field.width = width;
    field.value = value;
    return field;
}

FormField byte_field(int col, int row, std::string_view picture, int min, int max,
                     std::uint8_t* value) {
    return numeric_field(FieldKind::byte, col, row, picture, min, max, value);
}

FormField integer_field(int col, int row, std::string_view picture, int min, int max,
                        std::int16_t* value) {
    return numeric_field(FieldKind::integer, col, row, picture, min, max, value);
}

FormField integer_field(int col, int row, std::string_view picture, int min, int max, int* value) {
    return numeric_field(FieldKind::integer, col, row, picture, min, max, value);
}

FormField real_field(int col, int row, std::string_view picture, long double min, long double max,
                     long double* value) {
    return numeric_field(FieldKind::real, col, row, picture, min, max, value);
}

std::string format_field_value(const FormField& field) {
    if (field.kind == FieldKind::text) {
        return *std::get<std::string*>(field.value);
    }
    const long double number = stored_number(field);
    std::string text = field.kind == FieldKind::real
                           ? fmt::format("{:.{}f}", number, field.decimals)
                           : fmt::format("{}", static_cast<long long>(number));
    // A real 1234.5 in "###.##" becomes "1234.50", 7 characters for 6 cells, and is shown as six
    // stars.
    if (static_cast<int>(text.size()) > field.width) {
        // A value that does not fit its picture shows as stars rather than misleading digits.
        text.assign(static_cast<std::size_t>(field.width), '*');
    }
    return text;
}

ParsedValue parse_field_text(const FormField& field, std::string_view text) {
    if (field.kind == FieldKind::text) {
        return {true, 0};
    }
    // What the field editor leaves of a number before its first digit reads 0; anything
    // else must be a decimal.
    const bool no_digits_yet = text.empty() || text == "-" || text == "." || text == "-.";
    // The 0 read from an empty text still has to pass the range check, so emptying a field whose
    // minimum is 1 is refused.
    const std::optional<long double> read = no_digits_yet ? 0.0L : formats::read_decimal(text);
    if (!read) {
        return {false, 0};
    }
    const long double number = *read;
    const long double scale = scale_of(field.decimals);
    // Value and limits are compared as whole units of the last decimal, so binary fractions cannot
    // tip the result. With 2 decimals, 12.346 becomes 1235 units and is returned as 12.35.
    const long long units = std::llround(number * scale);
    const bool in_range =
        units >= std::llround(field.min * scale) && units <= std::llround(field.max * scale);
    return {in_range, static_cast<long double>(units) / scale};
}

namespace {

// The casts to the integer types do no checking of their own. They rely on parse_field_text having
// confined the number to min..max, so a field's range must fit the type it points to, such as
// 0..255 for a byte.
void store(const FormField& field, std::string_view text, long double number) {
    std::visit(
        [&](auto* value) {
            using T = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                *value = std::string(text);
            } else if constexpr (std::is_same_v<T, long double>) {
                *value = formats::to_real6(number);
            } else {
                *value = static_cast<T>(std::llround(number));
            }
        },
        field.value);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Form

Form::Form(Screen& screen, Console& console, FormOptions options)
    : screen_(screen), console_(console), options_(std::move(options)) {
    // The max keeps the bounds valid for a form without fields. current_ is then 1 with no field
    // behind it, which is why other methods test field_count() before using it.
    current_ = std::clamp(options_.first, 1, std::max(1, field_count()));
}

int Form::run() {
    begin();
    while (!ended()) {
        place_cursor();
        handle_input(show_and_read_input(console_, screen_));
    }
    return end_key_;
}

void Form::begin() {
    // The row is saved before any message is written over it, so that show_message and finish can
    // put it back. Rows count from 1 and cells from 0: with 80 columns, row 24 starts at cell 23 *
    // 80 = 1840.
    if (options_.message_row >= 1 && options_.message_row <= kRows) {
        const auto& cells = screen_.cells();
        const auto first = cells.begin() + (options_.message_row - 1) * kColumns;
        std::copy(first, first + kColumns, message_row_under_.begin());
    }
    // Cleared before drawing, because draw_field paints no field as the current one while the form
    // counts as ended.
    end_key_ = 0;
    draw();
}

bool Form::handle_input(const Input& input) {
    if (ended()) {
        return false;
    }
    if (!input.is_click()) {
        return handle_key(input.key);
    }
    for (int f = 1; f <= field_count(); ++f) {
        const FormField& target = field(f);
        // A field at column 20 with width 4 takes clicks on columns 20 to 23. Clicks do not pass
        // through on_key, and one counts as used even when the current field's value is refused
        // and the cursor stays.
        if (input.key == kMouseLeft && input.row == target.row && input.col >= target.col &&
            input.col < target.col + target.width) {
            leave_current(f, 0);
            return true;
        }
    }
    return false;
}

// Fields count from 1, and at() throws for a number outside the list. The value already in the
// record is not checked against the new range until the field is left.
void Form::set_range(int number, long double min, long double max) {
    FormField& f = options_.fields.at(static_cast<std::size_t>(number - 1));
    f.min = min;
    f.max = max;
}

void Form::draw() {
    if (field_count() == 0) {
        return;
    }
    for (int f = 1; f <= field_count(); ++f) {
        if (f != current_) {
            draw_field(f);
        }
    }
    // The current field comes last, since enter also sets the message and the cursor. It reloads
    // the editor from the record, so typing that was not committed is dropped.
    enter(current_);
}

bool Form::handle_key(int key) {
    if (options_.on_key) {
        // What the hook asks for is done whether or not it keeps the key for itself.
        redraw_requested_ = false;
        move_request_ = 0;
        const bool consumed = options_.on_key(*this, key);
        if (redraw_requested_ || move_request_ != 0 || ended()) {
            apply_hook_requests();
        }
        if (consumed || ended()) {
            return true;
        }
    }
    // These keys go through leave_current like a movement, so an out-of-range value or a move
    // asked for by the leave hook keeps the form running.
    if (key == kF10 || (key == kEsc && options_.esc_ends)) {
        if (field_count() == 0) {
            // A form with nothing to fill in (a run of no years, say) still waits for F10.
            end_key_ = key;
            finish();
            return true;
        }
        leave_current(current_, key);
        return true;
    }
    if (const int target = link_target(key); target != 0) {
        leave_current(target, 0);
        return true;
    }
    // This has to be asked before the editor gets the key: its handle_key returns true for a
    // refused character too, and so cannot tell the two apart.
    if (field_count() > 0 && is_character_key(key) && !editor_.takes(key) &&
        options_.speaker != nullptr) {
        // A refused character is heard: a point typed into a whole number would otherwise
        // let the digits either side of it join unnoticed ("2.5" becoming 25).
        warning_beep(*options_.speaker);
    }
    if (field_count() > 0 && editor_.handle_key(key)) {
        draw_field(current_);
        return true;
    }
    return false;
}

int Form::link_target(int key) const {
    const int count = field_count();
    if (count == 0) {
        return 0;
    }
    // Both wrap around in 1-based numbers. With 3 fields, next from 3 is 3 % 3 + 1 = 1, and
    // previous from 1 is (1 + 3 - 2) % 3 + 1 = 3.
    const int next = current_ % count + 1;
    const int previous = (current_ + count - 2) % count + 1;
    const FieldLinks& links = field(current_).links;
    auto linked = [](int link, int fallback) { return link != 0 ? link : fallback; };
    switch (key) {
        case kUp:
        case kShiftTab:
            return linked(links.up, previous);
        case kDown:
        case kTab:
            return linked(links.down, next);
        case kReturn:
            return linked(links.enter, linked(links.down, next));
        case kCtrlLeft:
            return linked(links.ctrl_left, previous);
        case kCtrlRight:
            return linked(links.ctrl_right, next);
        default:
            return 0;
    }
}

bool Form::commit_current() {
    const FormField& f = field(current_);
    const ParsedValue parsed = parse_field_text(f, editor_.text());
    // Untouched text is checked as well, so a number that was already out of range in the record
    // holds the cursor until it is mended.
    if (!parsed.in_range) {
        show_refusal(screen_, console_, options_.speaker, f.col, f.row,
                     range_message(f.min, f.max, f.decimals), options_.colours.refusal);
        // The refused text stays in the editor, only selected again: typing replaces it, and
        // leaving without typing is refused once more.
        editor_.reselect();
        place_cursor();
        return false;
    }
    // A value passed over untouched stays exactly as it was: no rounding to the picture,
    // no cutting of a text longer than its field.
    if (editor_.touched()) {
        store(f, editor_.text(), parsed.number);
    }
    return true;
}

bool Form::take_typed() {
    if (field_count() == 0) {
        return true;
    }
    if (!commit_current()) {
        return false;
    }
    // Reloading shows the value as it was stored and selects it: "5" typed with 2 decimals now
    // reads "5.00".
    enter(current_);
    return true;
}

// The order decides who wins: a refused value stops everything, then comes an end requested by the
// hook, then a move it requested, then the ending key, and last the plain move to `target`.
void Form::leave_current(int target, int end_key) {
    if (!commit_current()) {
        return;
    }
    const int left = current_;
    // Cleared so that only what this call of the leave hook asks for counts. The hook runs after
    // the commit and therefore sees the new value in the record.
    redraw_requested_ = false;
    move_request_ = 0;
    if (options_.on_leave) {
        ending_key_ = end_key;
        options_.on_leave(*this, left);
        ending_key_ = 0;
    }
    if (ended()) {
        finish();
        return;
    }
    if (move_request_ != 0) {
        // The hook has put the cursor somewhere: that wins over the key, even F10.
        target = move_request_;
        end_key = 0;
    }
    if (end_key != 0) {
        end_key_ = end_key;
        finish();
        return;
    }
    // The hook may have asked for any number, so it is brought into the list: move_to(99) in a
    // form of 3 fields lands on field 3.
    current_ = std::clamp(target, 1, field_count());
    if (redraw_requested_) {
        draw();
    } else {
        // Drawn after current_ has changed, so the field just left shows its stored value in the
        // plain colour. If the target is the same field, enter repaints it from a fresh editor.
        draw_field(left);
        enter(current_);
    }
    redraw_requested_ = false;
    move_request_ = 0;
}

// Moves or redraws without checking or writing the current field. A key hook that wants to keep
// the typed text calls take_typed first.
void Form::apply_hook_requests() {
    if (ended()) {
        finish();
        return;
    }
    if (move_request_ != 0 && field_count() > 0) {
        current_ = std::clamp(move_request_, 1, field_count());
    }
    if (redraw_requested_ || move_request_ != 0) {
        draw();
    }
    redraw_requested_ = false;
    move_request_ = 0;
}

void Form::enter(int number) {
    current_ = number;
    const FormField& f = field(number);
    // The new editor starts untouched with the cursor at the end of the text. It must be in place
    // before draw_field, which shows the editor's text for the current field.
    editor_ = FieldEditor(edit_rules(f), format_field_value(f).substr(0, f.width));
    draw_field(number);
    show_message();
    place_cursor();
}

// Expects end_key_ to be set already; otherwise draw_field would still paint the current field
// from the editor and in its highlight colour.
void Form::finish() {
    // The record keeps what was written; the screen shows it with no field in hand.
    for (int f = 1; f <= field_count(); ++f) {
        draw_field(f);
    }
    if (options_.message_row >= 1 && options_.message_row <= kRows) {
        auto cells = screen_.cells();
        std::copy(message_row_under_.begin(), message_row_under_.end(),
                  cells.begin() + (options_.message_row - 1) * kColumns);
        screen_.set_cells(cells);
    }
}

void Form::draw_field(int number) {
    const FormField& f = field(number);
    const bool in_hand = number == current_ && !ended();
    const std::string text = in_hand ? editor_.text() : format_field_value(f);
    draw_field_text(screen_, f.col, f.row, f.width, text,
                    in_hand ? options_.colours.current : options_.colours.field, options_.pad);
}

void Form::show_message() {
    if (options_.message_row < 1 || options_.message_row > kRows) {
        return;
    }
    auto cells = screen_.cells();
    // Restoring the saved row first removes the previous field's message, even when the new field
    // has none.
    std::copy(message_row_under_.begin(), message_row_under_.end(),
              cells.begin() + (options_.message_row - 1) * kColumns);
    screen_.set_cells(cells);
    const FormField& f = field(current_);
    if (f.message.empty()) {
        return;
    }
    KeptColour kept(screen_);
    screen_.set_colour(options_.colours.message);
    if (f.message_col == 0) {
        screen_.write_centred(options_.message_row, f.message);
    } else {
        screen_.write(f.message_col, options_.message_row, f.message);
    }
}

void Form::place_cursor() {
    if (field_count() == 0) {
        return;
    }
    const FormField& f = field(current_);
    // After the last character of a full field the cursor position equals the width, one cell too
    // far: with width 4 and "1234" it is 4 and is held at 3. The width must be at least 1 for the
    // clamp to be valid.
    screen_.move_cursor(f.col + std::clamp(editor_.cursor(), 0, f.width - 1), f.row);
}

}  // namespace ui
