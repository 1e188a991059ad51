#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/file_error.h"

namespace ui {

/// What the printer says before a printout is sent to it.
enum class PrinterStatus { ready, out_of_paper, off_line, busy, error };

/// A printer that takes a whole printout of code page 437 text lines.
class Printer {
  public:
    virtual ~Printer() = default;
    virtual PrinterStatus status() = 0;
    /// Sends the lines as one printout; throws FileError when they cannot be sent, so a
    /// lost printout is never taken for a printed one.
    virtual void print(const std::vector<std::string>& lines) = 0;
};

/// The printer the setting names: "cups:NAME" a CUPS destination, any other text a file or
/// device that the printout is appended to; unset or empty, the default CUPS destination.
std::unique_ptr<Printer> printer_for_setting(const std::optional<std::string>& setting);

/// The printer of the AIDSSIM_PRINTER setting in the environment.
std::unique_ptr<Printer> printer_from_environment();

/// For tests: answers the statuses it is given one after another, the last one for ever,
/// and keeps the printouts instead of printing them (or refuses them).
class FakePrinter : public Printer {
  public:
    explicit FakePrinter(std::vector<PrinterStatus> statuses = {PrinterStatus::ready})
        : statuses_(std::move(statuses)) {}

    PrinterStatus status() override {
        const std::size_t at = std::min(reads_, statuses_.size() - 1);
        ++reads_;
        return statuses_[at];
    }
    void print(const std::vector<std::string>& lines) override {
        if (failure) {
            throw formats::FileError("the printer", "print on", *failure);
        }
        printouts.push_back(lines);
    }

    std::size_t status_reads() const { return reads_; }
    std::vector<std::vector<std::string>> printouts;
    std::optional<std::string> failure;  // set: print throws a FileError with this reason

  private:
    std::vector<PrinterStatus> statuses_;
    std::size_t reads_ = 0;
};

}  // namespace ui
