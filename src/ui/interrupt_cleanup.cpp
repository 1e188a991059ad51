/*
 * Keeps four slots shared by all guards: a constructor claims the first free one through its taken
 * flag, the destructor gives it back, and an interrupt unlinks the files of armed slots.
 */
#include "ui/interrupt_cleanup.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

namespace ui {

namespace {

constexpr int kSlots = 4;
constexpr std::size_t kMaxPath = 1024;

struct Slot {
    std::atomic<bool> taken{false};
    std::atomic<bool> armed{false};
    char path[kMaxPath] = {};
};

Slot g_slots[kSlots];

}  // namespace

RemoveOnInterrupt::RemoveOnInterrupt(const std::filesystem::path& path) {
    const std::string text = path.string();
    if (text.empty() || text.size() >= kMaxPath) {
        return;
    }
    for (int i = 0; i < kSlots; ++i) {
        if (!g_slots[i].taken.exchange(true)) {
            // The path and its terminating zero are complete before armed is set, so an interrupt
            // during the copy skips this slot instead of unlinking a partial name.
            std::memcpy(g_slots[i].path, text.c_str(), text.size() + 1);
            slot_ = i;
            g_slots[i].armed = true;
            return;
        }
    }
}

RemoveOnInterrupt::~RemoveOnInterrupt() {
    if (slot_ >= 0) {
        g_slots[slot_].armed = false;
        g_slots[slot_].taken = false;
    }
}

void RemoveOnInterrupt::arm(bool armed) {
    if (slot_ >= 0) {
        g_slots[slot_].armed = armed;
    }
}

void remove_files_on_interrupt() {
    for (Slot& slot : g_slots) {
        if (slot.armed.exchange(false)) {
            ::unlink(slot.path);
        }
    }
}

}  // namespace ui
