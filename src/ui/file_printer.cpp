/*
 * Appends printouts to a file or device that is opened afresh for each status query and each
 * printout, so no descriptor is kept between calls and the stored path is the only state.
 */
#include "ui/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formats/file_error.h"

namespace ui {

namespace {

/// The file opened to append to, or -1 with errno set.
int open_for_appending(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

}  // namespace

PrinterStatus FilePrinter::status() {
    const int fd = open_for_appending(path_);
    if (fd < 0) {
        return PrinterStatus::error;
    }
    ::close(fd);
    return PrinterStatus::ready;
}

void FilePrinter::print(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    const int fd = open_for_appending(path_);
    if (fd < 0) {
        throw formats::FileError(path_.string(), "print to", std::strerror(errno));
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The error number is saved first because close may overwrite errno. A write that
            // returns 0 sets no errno, so it is reported as EIO instead of being retried forever.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            throw formats::FileError(path_.string(), "print to", std::strerror(error));
        }
        written += static_cast<std::size_t>(n);
    }
    // close can report a late write failure, so its result counts too.
    if (::close(fd) != 0) {
        throw formats::FileError(path_.string(), "print to", std::strerror(errno));
    }
}

}  // namespace ui
