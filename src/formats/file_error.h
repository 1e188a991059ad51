#pragma once

#include <stdexcept>
#include <string>

namespace formats {

/// An input/output problem with a file: which file, what was being done, and why.
/// The command in hand reports it and returns to the menu; nothing is left half-written.
class FileError : public std::runtime_error {
  public:
    FileError(std::string file, std::string operation, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& operation() const { return operation_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    std::string operation_;
    std::string reason_;
};

}  // namespace formats
