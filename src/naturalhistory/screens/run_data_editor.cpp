/*
 * Lets the user edit one run data record, the run length in years and the collection interval in
 * weeks, and keeps it in a file. The command picks a name, takes the record from that file or
 * starts a new one, and passes it by reference to the form loop, which writes into it directly.
 * The loop returns only once the whole record passes its check, so the save that follows needs no
 * check of its own. Wrong input is caught at two levels: a warning on leaving the interval field,
 * then the check of both values together when the form ends.
 */
#include "naturalhistory/screens/run_data_editor.h"

#include "naturalhistory/screens/movement_help.h"
#include "ui/existing_or_new_file.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/model_title.h"
#include "ui/window.h"

namespace naturalhistory {

namespace {

using formats::ModelKind;

constexpr ui::TextColour kChoiceColour{ui::kYellow, ui::kBlue};
constexpr ui::TextColour kTitleColour{ui::kYellow, ui::kRed};
constexpr ui::TextColour kFooterColour{ui::kWhite, ui::kMagenta};
constexpr ui::TextColour kHelpBoxColour{ui::kWhite, ui::kMagenta};
constexpr ui::TextColour kWarningColour{ui::kYellow, ui::kRed};
// Field numbers count from 1 in the order of the form's field list, so reordering that list means
// changing these too.
constexpr int kLengthField = 1;
constexpr int kIntervalField = 2;

/// The colours of one display: the scheme of the data-entry screens, with the screen's own
/// boxes in black and white on a monochrome display.
struct ScreenColours {
    ui::DataEntryColours entry;
    ui::TextColour screen{ui::kWhite, ui::kBlack};
    ui::TextColour title = kTitleColour;
    ui::TextColour footer = kFooterColour;
    ui::TextColour help_box = kHelpBoxColour;
    ui::TextColour warning = kWarningColour;
};

// Starts from the colour defaults and replaces four of them for monochrome. The screen colour is
// left alone because it is white on black in both schemes.
ScreenColours screen_colours(bool monochrome) {
    ScreenColours colours;
    colours.entry = ui::data_entry_colours(monochrome);
    if (monochrome) {
        colours.title = {ui::kBlack, ui::kLightGray};
        colours.footer = {ui::kBlack, ui::kLightGray};
        colours.help_box = {ui::kWhite, ui::kBlack};
        colours.warning = {ui::kBlack, ui::kLightGray};
    }
    return colours;
}

/// The fraction that says how the number of collection intervals is counted, centred
/// between two columns from `row` down.
void write_interval_fraction(ui::Screen& screen, int left, int right, int row) {
    // For example, 10 years at 13 weeks is 10 x 52 / 13 = 40 intervals, while 2 years at 1 week is
    // 104 and over the limit of 100.
    screen.write_centred(left, right, row, "run length (in years) x 52");
    screen.write_centred(left, right, row + 1, " =    -----------------------------   ,");
    screen.write_centred(left, right, row + 2, " data interval length (in weeks)");
}

void draw_run_data_screen(ui::Screen& screen, const ScreenColours& colours, ModelKind model,
                          const std::string& file_name) {
    screen.set_colour(colours.screen);
    screen.clear();
    screen.frame({1, 1, ui::kColumns, 24}, ui::Border::double_line);
    // The key labels and the model title share row 1 with the frame's top edge, so they must be
    // written after the frame or it would overwrite them.
    screen.write(4, 1, " F1 for Help ");
    screen.write(60, 1, " F10 to Continue ");
    screen.write_centred(3, "Run Data File Name:  " + file_name);
    screen.write(10, 5, "For how long do you wish the simulation to run (in YEARS)? ");
    screen.write(10, 7, "How often do you wish to collect the data (in WEEKS)? ");
    screen.set_colour(colours.title);
    screen.write_centred(1, ui::model_title(model));
    screen.set_colour(colours.footer);
    screen.write(1, 25, ui::cursor_keys_line());

    screen.set_colour(colours.help_box);
    const ui::Rect box{5, 11, 75, 21};
    screen.clear(box);
    screen.frame(box, ui::Border::single);
    screen.write(8, 12, "The data collection interval is the period over which the output ");
    screen.write(8, 13, "data will be averaged. This can be 1, 2, 4, 13 or 26 weeks.");
    screen.write(8, 14, "Moreover, the TOTAL NUMBER of data collection intervals,");
    write_interval_fraction(screen, 8, 71, 16);
    screen.write(8, 20, "must not exceed 100.");
    screen.set_colour(colours.screen);
}

void show_interval_warning(RunDataEditor& editor, const ScreenColours& colours) {
    ui::warning_beep(editor.speaker);
    ui::show_message(editor.screen, editor.console,
                     {10,
                      9,
                      {" ** Must be 1, 2, 4, 13 or 26. Press any key to continue ** "},
                      colours.warning,
                      ui::Border::single});
}

// One window serves both reasons for refusal, an interval that does not divide 52 and a total
// above 100, so its text states both rules.
void show_input_error(RunDataEditor& editor, const ScreenColours& colours) {
    ui::Screen& screen = editor.screen;
    ui::warning_beep(editor.speaker);
    const ui::Rect rect{8, 13, 71, 22};
    ui::Window window(screen, rect, ui::Border::double_line, colours.warning);
    ui::KeptColour kept(screen);
    screen.set_colour(colours.warning);
    screen.write_centred(rect.left, rect.right, 13, "*** I N P U T   E R R O R ***");
    screen.write_centred(rect.left, rect.right, 14,
                         "The data collection interval must exactly divide 52.");
    screen.write_centred(rect.left, rect.right, 15,
                         "Moreover, the TOTAL NUMBER of data collection intervals,");
    // The fraction takes rows 17 to 19, which leaves row 21 for the last line, just above the
    // bottom border on row 22.
    write_interval_fraction(screen, rect.left, rect.right, 17);
    screen.write(12, 21, "cannot exceed 100.");
    ui::show_and_read_key(editor.console, screen);
}

}  // namespace

void edit_run_data_screen(RunDataEditor& editor, const std::string& file_name,
                          formats::RunDataRecord& record) {
    const ScreenColours colours = screen_colours(editor.console.monochrome());
    for (;;) {
        // Drawn again on every pass; the record keeps what was typed, so a refused entry is
        // corrected rather than started afresh.
        draw_run_data_screen(editor.screen, colours, editor.model, file_name);
        ui::FormOptions options;
        // The ranges alone do not make a record valid: 3 weeks lies within 1 to 26 but is refused,
        // and 40 years at 13 weeks gives 160 intervals.
        options.fields = {
            ui::integer_field(70, 5, "###", 0, 40, &record.run_length_years),
            ui::integer_field(65, 7, "##", 1, 26, &record.collection_interval_weeks)};
        options.colours = colours.entry.form;
        options.speaker = &editor.speaker;
        // Returning true marks the key as dealt with; false leaves it to the form's own handling.
        options.on_key = [&](ui::Form&, int key) {
            if (key != ui::kF1) {
                return false;
            }
            show_movement_help(editor.screen, editor.console,
                               {MovementKeys::with_ctrl_arrows, 44, 15, colours.entry.help});
            return true;
        };
        // Reads the interval from the record, so it relies on the form having stored the typed
        // value before this call. Leaving the length field is not checked here, since any length
        // in range can be right with some interval.
        options.on_leave = [&](ui::Form& form, int left) {
            if (left != kIntervalField ||
                formats::is_allowed_collection_interval(record.collection_interval_weeks)) {
                return;
            }
            show_interval_warning(editor, colours);
            // Ending the form goes on to the whole check, which refuses the interval again.
            if (form.ending_key() == 0) {
                form.move_to(kIntervalField);
            }
        };
        // The options are moved into the form, which is why they are built inside the loop. The
        // callbacks hold references to locals that outlive this call.
        ui::Form(editor.screen, editor.console, std::move(options)).run();
        // A result that tests false means the record is accepted.
        if (!formats::check_run_data(record)) {
            return;
        }
        show_input_error(editor, colours);
    }
}

void edit_run_data(RunDataEditor& editor) {
    ui::Screen& screen = editor.screen;
    screen.set_colour(kChoiceColour);
    screen.clear();
    screen.frame({2, 1, 78, 25}, ui::Border::double_line);
    const std::optional<ui::ChosenFile> chosen = ui::choose_existing_or_new_file(
        screen, editor.console, editor.files,
        {.mask = "*.rdt",
         .new_name_prompt = "New Run Data File name (do not give extension .RDT):- ",
         .prompt_col = 10,
         .extension = ".RDT",
         .speaker = &editor.speaker});
    // Without a chosen name the function returns before anything is loaded or written.
    if (!chosen) {
        return;
    }
    const std::filesystem::path path = editor.files.path(chosen->name);
    formats::RunDataRecord record;
    if (!chosen->is_new) {
        record = formats::load_run_data(path);
    }
    edit_run_data_screen(editor, chosen->name, record);
    // The file is replaced as a whole, so bytes after the first record of an existing file are
    // dropped.
    formats::save_run_data(path, record);
    screen.set_colour(kChoiceColour);
    screen.clear();
}

}  // namespace naturalhistory
