/*
 * Creates real files in a test folder, guards some of them, calls the clean-up directly instead of
 * raising a signal, and then looks at which files still exist. One test covers the armed state and
 * lifetime of a guard, the other the limits on slots and path length.
 */
#include "ui/interrupt_cleanup.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_folder.h"

namespace ui {
namespace {

TEST(RemoveOnInterrupt, OnlyArmedFilesOfLiveGuardsGo) {
    testsupport::TestFolder folder;
    for (const char* name : {"ARMED", "DISARMED", "REARMED", "RELEASED", "UNGUARDED"}) {
        folder.write(name, {1});
    }
    RemoveOnInterrupt armed(folder / "ARMED");
    RemoveOnInterrupt disarmed(folder / "DISARMED");
    disarmed.arm(false);
    RemoveOnInterrupt rearmed(folder / "REARMED");
    rearmed.arm(false);
    rearmed.arm(true);
    { RemoveOnInterrupt released(folder / "RELEASED"); }

    remove_files_on_interrupt();
    for (const auto& [name, kept] : std::vector<std::pair<std::string, bool>>{
             {"ARMED", false},
             {"DISARMED", true},
             {"REARMED", false},
             {"RELEASED", true},
             {"UNGUARDED", true},
         }) {
        EXPECT_EQ(std::filesystem::exists(folder / name), kept) << name;
    }
}

TEST(RemoveOnInterrupt, MoreGuardsThanPlacesOrAPathTooLongLeaveTheirFilesBehind) {
    testsupport::TestFolder folder;
    std::vector<std::unique_ptr<RemoveOnInterrupt>> guards;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "WORK" + std::to_string(i);
        folder.write(name, {1});
        guards.push_back(std::make_unique<RemoveOnInterrupt>(folder / name));
    }
    // 2000 characters exceed the path limit of 1024, so this constructor returns before it looks
    // for a slot.
    RemoveOnInterrupt too_long(folder / std::string(2000, 'x'));
    // This disarms the slots but leaves them taken; they are claimed until guards.clear() runs the
    // destructors.
    remove_files_on_interrupt();
    int left = 0;
    for (int i = 0; i < 6; ++i) {
        left += std::filesystem::exists(folder / ("WORK" + std::to_string(i)));
    }
    // WORK0 to WORK3 got the slots and are deleted; WORK4 and WORK5 found none free, so 6 - 4 = 2
    // remain.
    EXPECT_EQ(left, 2);  // four places

    // Places come free with their guards.
    guards.clear();
    folder.write("AGAIN", {1});
    RemoveOnInterrupt again(folder / "AGAIN");
    remove_files_on_interrupt();
    EXPECT_FALSE(std::filesystem::exists(folder / "AGAIN"));
}

}  // namespace
}  // namespace ui
