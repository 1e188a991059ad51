/*
 * Takes the screen from blank to the running menus and back. State is reset and stale files are
 * deleted before the first drawing; run_menus then hands each chosen code to dispatch_command
 * until the user leaves. The cursor is hidden for that time.
 */
#include "shell/startup.h"

#include "formats/temporary_names.h"
#include "shell/main_screen.h"

namespace shell {

void clean_up_temporary_files(const ui::FileSystem& files) {
    for (const char* name : kTemporaryFiles) {
        files.remove(name);
    }
    formats::remove_stale_temporaries(files.folder());
}

void seed_random_streams(AppState& state) {
    state.streams.seed_streams();
}

int run_shell(CommandContext context, Commands commands) {
    ui::Screen& screen = context.screen;
    screen.set_colour(ui::kYellow, ui::kBlue);
    screen.clear();
    context.state.shell.selected_model = formats::ModelKind::none;
    seed_random_streams(context.state);
    clean_up_temporary_files(context.files);

    ShellSession session{context, std::move(commands)};
    screen.set_cursor_shape(ui::CursorShape::hidden);
    context.state.shell.output_is_costing = true;
    context.state.shell.viewing_saved_output = false;

    draw_main_screen(screen);
    ui::run_menus(screen, context.console, session.menus.tree, session.menus.main,
                  main_menu_style(),
                  [&session](int code) { return dispatch_command(session, code); });
    screen.set_cursor_shape(ui::CursorShape::underline);
    // Setting the cursor shape changes only the screen object; showing it passes the change to the
    // console.
    context.console.show(screen);
    return 0;
}

}  // namespace shell
