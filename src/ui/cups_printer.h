#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/printer.h"

namespace ui {

/// A CUPS destination: the default one, or the one named. The printout goes as one text
/// job, converted from code page 437 to UTF-8.
class CupsPrinter : public Printer {
  public:
    explicit CupsPrinter(std::optional<std::string> name = std::nullopt)
        : name_(std::move(name)) {}

    /// From the destination's state and state reasons; error when there is no such
    /// destination or no CUPS at all.
    PrinterStatus status() override;
    void print(const std::vector<std::string>& lines) override;

  private:
    std::string label() const;
    std::optional<std::string> name_;
};

/// The status of a printer in a CUPS printer-state ("3" idle, "4" processing, "5" stopped)
/// with its comma-separated printer-state-reasons: paper first, then off line (stopped or
/// offline), then busy (processing), then any other reason of an error.
PrinterStatus cups_printer_status(std::string_view state, std::string_view reasons);

}  // namespace ui
