#pragma once

#include <filesystem>

#include "ui/printer.h"

namespace ui {

/// A file or a device such as /dev/usb/lp0: each printout is appended as code page 437
/// text, lines ended by CR LF as a line printer takes them.
class FilePrinter : public Printer {
  public:
    explicit FilePrinter(std::filesystem::path path) : path_(std::move(path)) {}

    /// Ready when the file can be opened for writing, error otherwise.
    PrinterStatus status() override;
    void print(const std::vector<std::string>& lines) override;

  private:
    std::filesystem::path path_;
};

}  // namespace ui
