/*
 * Draws and runs the data-entry screens for one state of a costing allocation: monthly amounts of
 * personnel or facilities, and drug regimes with their patient percentages. Both entry functions
 * paint the fixed text first, then build form fields that point straight into the caller's
 * AllocationRecord and hand them to run_form, so there is no copy-back step afterwards. The drug
 * screen adds a loop that checks the percentages after each run of the form. The drawing helpers
 * finish with the colour set to colours.screen, and the writes that follow them rely on it.
 */
#include "costing/screens/allocation_screens.h"

#include <vector>

#include <fmt/format.h>

#include "costing/screens/entry_frame.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace costing {

namespace {

using formats::kDrugRegimes;
using formats::kResourcesPerCategory;
using formats::ResourceCategory;

// Shared by the label and the percentage fields so that both stay on one line, two rows below the
// rule at row 17.
constexpr int kPercentRow = 19;

/// The frame, title and F-key labels every screen of a state shares.
void draw_state_frame(const StateScreens& s) {
    // draw_entry_frame must come first because it clears the screen. The F1 label is then written
    // over the top border in row 1, to the left of the F10 label at column 60.
    ui::Screen& screen = s.editor.screen;
    draw_entry_frame(screen, s.colours);
    screen.write(6, 1, " F1 for Help ");
    screen.set_colour(s.colours.title);
    screen.write_centred(2, "  ***  " + s.state_name + "  ***  ");
    screen.set_colour(s.colours.screen);
}

void write_footer(const StateScreens& s, const char* text) {
    ui::Screen& screen = s.editor.screen;
    screen.set_colour(s.colours.footer);
    // Row 25 lies just below the frame, which ends at row 24, so clearing the full width leaves
    // the border whole.
    screen.clear({1, 25, ui::kColumns, 25});
    screen.write_centred(25, text);
    screen.set_colour(s.colours.screen);
}

void show_help(const StateScreens& s) {
    ui::Screen& screen = s.editor.screen;
    const ui::Rect rect{15, 5, 65, 20};
    // The window and the kept colour are scoped objects: they last until the key has been read and
    // are then destroyed in reverse order, the colour before the window.
    ui::Window window(screen, rect, ui::Border::double_line, s.colours.help);
    ui::KeptColour kept(screen);
    screen.set_colour(s.colours.help);
    screen.write_centred(rect.left, rect.right, rect.top, " H E L P ");
    screen.write_centred(rect.left, rect.right, 12, "Just imagine there is help!!");
    ui::show_and_read_key(s.editor.console, screen);
}

/// Runs the form with F1 for the help window; returns when F10 or Esc ends it.
void run_form(const StateScreens& s, std::vector<ui::FormField> fields, int message_row) {
    // The fields carry pointers into the caller's record, which must therefore outlive this call.
    // The key handler captures s by reference, which holds because the form is a temporary that is
    // run and destroyed within this function.
    ResourceEditor& editor = s.editor;
    ui::FormOptions options;
    options.fields = std::move(fields);
    options.message_row = message_row;
    options.colours = s.colours.form;
    options.speaker = &editor.speaker;
    options.on_key = [&s](ui::Form&, int key) {
        if (key != ui::kF1) {
            return false;
        }
        show_help(s);
        return true;
    };
    ui::Form(editor.screen, editor.console, std::move(options)).run();
}

// Adds in an int because four entries of up to 100 each can reach 400, more than a byte holds.
// Regimes are counted from 1, so element 0 is not read.
int percent_sum(const formats::AllocationRecord& record, int state) {
    int sum = 0;
    for (int g = 1; g <= kDrugRegimes; ++g) {
        sum += record.regime_percent[state][g];
    }
    return sum;
}

void show_input_error(const StateScreens& s) {
    ResourceEditor& editor = s.editor;
    ui::Screen& screen = editor.screen;
    ui::warning_beep(editor.speaker);
    const ui::Rect rect{10, 5, 70, 11};
    ui::Window window(screen, rect, ui::Border::double_line, s.colours.notice);
    ui::KeptColour kept(screen);
    screen.set_colour(s.colours.notice);
    screen.write_centred(rect.left, rect.right, 5, " *** I N P U T   E R R O R *** ");
    screen.write(15, 7, "The four percentages of patients on the different ");
    screen.write(15, 8, "drug regimes must all add up to 100.");
    screen.write_centred(rect.left, rect.right, 10, "PRESS ANY KEY AND INPUT DATA AGAIN.");
    ui::show_and_read_key(editor.console, screen);
}

void draw_drug_screen(const StateScreens& s) {
    ui::Screen& screen = s.editor.screen;
    draw_state_frame(s);
    screen.write(6, 4, "Name of Drug");
    screen.write(55, 4, "Drug Regime");
    screen.write(45, 5, "1         2         3         4");
    screen.write_repeated(5, 6, '-', 73);
    screen.write_repeated(5, 17, '-', 73);
    // Drug r goes on screen row 6 + r, rows 7 to 16 between the two rules. drug_fields uses the
    // same offset, so the two must change together.
    for (int r = 1; r <= kResourcesPerCategory; ++r) {
        screen.write(5, 6 + r,
                     fmt::format("{:>2}.{}", r, r < 10 ? "  " : " ") +
                         s.resources.entry(ResourceCategory::drugs, r).name);
    }
    screen.write(8, 18, "Percentage of patients in");
    screen.write(8, kPercentRow, "this state on this regime:-");
    write_footer(s,
                 " Press <ret> or arrow keys (\x18,\x19, Ctrl\x1A,Ctrl\x1B) to move between "
                 "fields ");
}

/// Field 4 (r - 1) + g is whether drug r is in regime g; fields 41..44 are the percentages.
/// Up and Down keep to a regime's column, going round through the percentage row; the Ctrl
/// arrows keep to a row, wrapping.
std::vector<ui::FormField> drug_fields(int state, formats::AllocationRecord& record) {
    constexpr int percent_row = kResourcesPerCategory + 1;  // as an eleventh row of fields
    // Numbers fields from 1, row by row: drug 3 in regime 2 is 4 * 2 + 2 = 10. The loops below
    // must push fields in this same order, or the links would lead to the wrong ones.
    auto number = [](int row, int g) { return kDrugRegimes * (row - 1) + g; };
    std::vector<ui::FormField> fields;
    for (int row = 1; row <= percent_row; ++row) {
        for (int g = 1; g <= kDrugRegimes; ++g) {
            // Gives columns 45, 55, 65 and 75, directly under the regime digits of the heading.
            const int col = 45 + 10 * (g - 1);
            // Only the chosen branch is evaluated, so regime_includes is never indexed with the
            // percentage row, which is not a drug.
            ui::FormField field = row == percent_row
                                      ? ui::byte_field(col, kPercentRow, "###", 0, 100,
                                                       &record.regime_percent[state][g])
                                      : ui::byte_field(col, 6 + row, "#", 0, 1,
                                                       &record.regime_includes[state][g][row]);
            // For regime 2, Up from drug 1 (field 2) goes to field 42, its percentage, and Down
            // from 42 returns to 2. Ctrl-left from field 9, the first of row 3, wraps to field 12.
            field.links = {.up = number(row == 1 ? percent_row : row - 1, g),
                           .down = number(row == percent_row ? 1 : row + 1, g),
                           .ctrl_left = number(row, g == 1 ? kDrugRegimes : g - 1),
                           .ctrl_right = number(row, g == kDrugRegimes ? 1 : g + 1)};
            if (row == percent_row) {
                field.message =
                    " Please give the percentage of patients who are on this drug regime ";
                field.message_col = 8;
            } else {
                field.message =
                    " Please type \"1\" if drug is included in this regime, \"0\" if not ";
                field.message_col = 10;
            }
            fields.push_back(std::move(field));
        }
    }
    return fields;
}

}  // namespace

// Any kind other than kPersonnelKind gets the facilities texts and names, but kind itself still
// indexes monthly_amount, so it has to be a valid index there.
void edit_monthly_amounts(const StateScreens& s, int kind, formats::AllocationRecord& record) {
    ui::Screen& screen = s.editor.screen;
    const bool personnel = kind == formats::kPersonnelKind;
    draw_state_frame(s);
    screen.write(6, 4, personnel ? "Personnel" : "Name of facility");
    screen.write(55, 4, personnel ? "Hours per month" : "Sessions per month");
    const ResourceCategory category =
        personnel ? ResourceCategory::personnel : ResourceCategory::facilities;
    for (int r = 1; r <= kResourcesPerCategory; ++r) {
        screen.write(5, 5 + r,
                     fmt::format("{:>2}.{}", r, r < 10 ? "   " : "  ") +
                         s.resources.entry(category, r).name);
    }
    screen.frame({8, 21, 72, 23}, ui::Border::single);
    // The notice colour is meant for the row 22 instruction alone; write_footer puts the screen
    // colour back before the form starts.
    screen.set_colour(s.colours.notice);
    screen.write_centred(8, 72, 22, "  Please enter the amount of each resource used per month  ");
    write_footer(s, " Press <ret> or arrow keys (\x18,\x19) to move between fields ");

    std::vector<ui::FormField> fields;
    for (int r = 1; r <= kResourcesPerCategory; ++r) {
        // Resource r is edited on row 5 + r, the row where its name was written above. The fields
        // get no message of their own, as the boxed instruction serves them all.
        fields.push_back(ui::real_field(60, 5 + r, "###.##", 0, 999.99L,
                                        &record.monthly_amount[s.state][kind][r]));
    }
    run_form(s, std::move(fields), 0);
}

void edit_drug_regimes(const StateScreens& s, formats::AllocationRecord& record) {
    // Esc does not get round the check: however the form ends, the total is tested. A record whose
    // percentages are all 0 therefore keeps the user here until they are filled in. The screen is
    // repainted and the fields rebuilt on each pass, reading the values already in the record.
    for (;;) {
        draw_drug_screen(s);
        run_form(s, drug_fields(s.state, record), 22);
        if (percent_sum(record, s.state) == 100) {
            return;
        }
        show_input_error(s);
    }
}

}  // namespace costing
