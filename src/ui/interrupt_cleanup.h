#pragma once

#include <filesystem>

namespace ui {

/// While it lives and is armed, a work file that an end by Ctrl-C, a signal or Alt-X at
/// the enlarge request deletes, as leaving the screen that owns it would. The path is
/// copied where a signal handler can reach it without allocating. A few at a time; beyond
/// that, or for a path too long to copy, the file is only left behind.
class RemoveOnInterrupt {
  public:
    explicit RemoveOnInterrupt(const std::filesystem::path& path);
    ~RemoveOnInterrupt();
    RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
    RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;

    /// Disarmed, the file is kept at an interrupt (it has been saved).
    void arm(bool armed);

  private:
    int slot_ = -1;
};

/// Deletes every armed work file. Only unlink: safe inside a signal handler.
void remove_files_on_interrupt();

}  // namespace ui
