/*
 * Supplies what the resource editors share: a colour set for the display type, the framed blank
 * data screen, the file chooser and a save wrapper that turns a file error into a false result.
 * Callers get their colours from entry_colours and pass them to draw_entry_frame before writing
 * their own text. No state is kept between calls.
 */
#include "costing/screens/entry_frame.h"

#include "formats/file_error.h"
#include "ui/error_window.h"

namespace costing {

EntryColours entry_colours(bool monochrome) {
    EntryColours colours;
    // The form colours come from the general data-entry set on either kind of display. The others
    // start from the defaults in EntryColours, and the monochrome branch replaces each of them, so
    // a colour added to the struct needs a line there too.
    colours.form = ui::data_entry_colours(monochrome).form;
    if (monochrome) {
        const ui::TextColour plain{ui::kLightGray, ui::kBlack};
        const ui::TextColour inverse{ui::kBlack, ui::kLightGray};
        colours.screen = plain;
        colours.frame = {ui::kWhite, ui::kBlack};
        colours.title = inverse;
        colours.notice = inverse;
        colours.footer = inverse;
        colours.help = {ui::kWhite, ui::kBlack};
        colours.intro = {ui::kWhite, ui::kBlack};
    }
    return colours;
}

void draw_entry_frame(ui::Screen& screen, const EntryColours& colours) {
    screen.set_colour(colours.screen);
    screen.clear();
    screen.set_colour(colours.frame);
    screen.frame({1, 1, ui::kColumns, 24}, ui::Border::double_line);
    screen.set_colour(colours.screen);
    // Written after the frame because it overlays the top border.
    screen.write(60, 1, " F10 to Continue ");
}

std::optional<ui::ChosenFile> choose_editor_file(ResourceEditor& editor, const std::string& mask,
                                                 const std::string& new_name_prompt,
                                                 const std::string& extension) {
    editor.screen.set_colour(entry_colours(editor.console.monochrome()).screen);
    editor.screen.clear();
    editor.screen.frame({2, 1, 78, 25}, ui::Border::double_line);
    return ui::choose_existing_or_new_file(editor.screen, editor.console, editor.files,
                                           {.mask = mask,
                                            .new_name_prompt = new_name_prompt,
                                            .prompt_col = 10,
                                            .extension = extension,
                                            .speaker = &editor.speaker});
}

// Only FileError is turned into false; any other exception from save passes through to the caller.
// True means that save returned normally.
bool save_or_report(ResourceEditor& editor, const std::function<void()>& save) {
    try {
        save();
        return true;
    } catch (const formats::FileError& error) {
        ui::show_file_error(editor.screen, editor.console, editor.speaker, error);
        return false;
    }
}

}  // namespace costing
