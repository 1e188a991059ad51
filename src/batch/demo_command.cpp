/*
 * Fills a folder with a ready-made set of demo files and registers the subcommand that does so.
 * The folders about to be made are noted first, then created, and the target is checked for
 * workspace files before the demo data are built in memory and saved as one set. The listing is
 * printed after that save. When preparing the folder, building the data or saving them fails, the
 * noted folders are removed again, so the note has to be taken before anything is created.
 */
#include "batch/demo_command.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "batch/command_support.h"
#include "batch/commands.h"
#include "formats/printable_text.h"
#include "batch/demo_workspace.h"
#include "formats/file_error.h"
#include "formats/file_io.h"
#include "formats/file_set.h"
#include "ui/file_system.h"

namespace batch {

namespace {

/// The files of the system's kinds already in the folder.
std::vector<std::string> workspace_files(const ui::FileSystem& folder) {
    std::vector<std::string> found;
    for (std::string_view mask : kWorkspaceFileMasks) {
        for (std::string& name : folder.list(mask)) {
            found.push_back(std::move(name));
        }
    }
    return found;
}

// Shortens a list for an error message: five names A to E give "A, B, C and 2 more", while three
// or fewer are given in full.
std::string some_of(const std::vector<std::string>& names) {
    constexpr std::size_t kShown = 3;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > kShown) {
        text += fmt::format(" and {} more", names.size() - kShown);
    }
    return text;
}

/// The folders that creating `folder` makes, the outermost first; none when it exists.
std::vector<std::filesystem::path> missing_folders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // Climbs from the folder to the first parent that exists. For new/ws with neither present it
    // meets ws and then new, and inserting at the front gives new, new/ws. If the absolute path
    // cannot be formed it is empty, and nothing is listed.
    for (std::filesystem::path at = std::filesystem::absolute(folder, error).lexically_normal();
         !at.empty() && !std::filesystem::exists(at, error); at = at.parent_path()) {
        missing.insert(missing.begin(), at);
        // A root is its own parent, so without this stop a root that does not exist would keep the
        // loop going for ever.
        if (at == at.parent_path()) {
            break;
        }
    }
    return missing;
}

bool prepare_folder(const std::filesystem::path& folder, std::ostream& errors) {
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        errors << error_line("demo", fmt::format("{} exists and is not a folder", folder.string()));
        return false;
    }
    // A folder that already exists is no error here. A failure may come after some parents were
    // made, which is why the caller cleans up after a false result too.
    std::filesystem::create_directories(folder, error);
    if (error) {
        errors << error_line("demo", fmt::format("cannot create the folder {}: {}", folder.string(),
                                                 error.message()));
        return false;
    }
    return true;
}

/// The folders this run made, innermost first, each only while it is still empty.
void remove_created_folders(const std::vector<std::filesystem::path>& created) {
    // The list is outermost first, so it is walked backwards: a folder can go only once the one
    // inside it has gone.
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        std::error_code ignored;
        // Unlike remove_all, this refuses a folder that still holds something, and the ignored
        // error leaves such a folder in place.
        std::filesystem::remove(*it, ignored);
    }
}

}  // namespace

int write_demo_workspace(const std::filesystem::path& folder, bool force, std::ostream& out,
                         std::ostream& errors) {
    // Has to come before prepare_folder, after which no folder would be missing and the cleanup
    // would have nothing to remove.
    const std::vector<std::filesystem::path> created = missing_folders(folder);
    if (!prepare_folder(folder, errors)) {
        remove_created_folders(created);
        return kExitFailed;
    }
    try {
        const ui::FileSystem files(folder);
        if (std::vector<std::string> existing = workspace_files(files);
            !existing.empty() && !force) {
            errors << error_line(
                "demo", fmt::format("{} already holds files of a workspace ({}); nothing was "
                                    "written. Use --force to write the demo files into it anyway.",
                                    folder.string(), some_of(existing)));
            // No cleanup is needed here: a folder that already holds files was there before this
            // call, so it is not among the created ones.
            return kExitFailed;
        }
        std::vector<DemoFile> demo = demo_workspace();
        // Written whole or not at all: a full disk leaves the folder as it was.
        std::vector<formats::FileToSave> set;
        for (const DemoFile& file : demo) {
            // The existing file of that name in any case, so that --force replaces it.
            set.push_back(formats::file_of_bytes(files.path(file.name), file.content));
        }
        formats::save_file_set(set);
        out << fmt::format("Wrote the demo workspace into {}:\n",
                           formats::printable(folder.string()));
        for (const DemoFile& file : demo) {
            // Names are padded to 13 columns so that the descriptions line up; DEMO.AD1 gets five
            // spaces.
            out << fmt::format("  {:<13}{}\n", file.name, file.description);
        }
    } catch (const formats::FileError& error) {
        remove_created_folders(created);
        errors << error_line("demo", error.what());
        return kExitFailed;
    } catch (const std::logic_error& error) {
        // Demo data that fail their own checks: a fault of this program, not of the user.
        remove_created_folders(created);
        errors << error_line("demo", fmt::format("internal error: {}", error.what()));
        return kExitFailed;
    }
    return kExitSucceeded;
}

void add_demo_command(CLI::App& app, int& exit_code) {
    CLI::App* command = app.add_subcommand(
        "demo",
        "Writes a demo workspace into DIR (created when missing): natural histories, patient "
        "profiles and resource allocations for the three models, two run data files and a "
        "resource list. Exit code 1, and nothing written, when DIR already holds files of the "
        "system's kinds and --force is not given.");
    // The parser writes into these two values and the callback reads them after this function has
    // returned, so they live on the heap, kept alive by the copies of the pointers in the
    // callback. The exit code is held by reference and must outlive the parsing.
    auto folder = std::make_shared<std::string>();
    auto force = std::make_shared<bool>(false);
    command->add_option("DIR", *folder, "The folder to create or fill")->required();
    command->add_flag("--force", *force,
                      "Write into a folder that already holds workspace files, replacing the "
                      "demo's files of the same names");
    command->callback([&exit_code, folder, force] {
        exit_code = write_demo_workspace(*folder, *force, std::cout, std::cerr);
    });
}

}  // namespace batch
