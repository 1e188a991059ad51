/*
 * Writes link files that carry their own date. stamped_lines_file returns a writer that, given the
 * file just created, first asks the clock for the stamp, then composes the lines from it and
 * writes them as one block of bytes.
 */
#include "output/summary_time.h"

#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <sys/stat.h>

#include "formats/file_error.h"
#include "formats/file_io.h"
#include "formats/text_lines.h"

namespace output {

std::string format_summary_time(const SummaryTime& time) {
    return fmt::format("{}:{:02}  on  {}/{}/{:04}", time.hour, time.minute, time.day, time.month,
                       time.year);
}

SummaryTime created_file_time(std::FILE* created_file) {
    struct stat status {};
    if (::fstat(::fileno(created_file), &status) != 0) {
        // Only the open file is known here, so the name stays empty; stamped_lines_file catches
        // the error and throws it again with the path.
        throw formats::FileError("", "read the date of", std::strerror(errno));
    }
    return formats::local_file_time(status.st_mtime);
}

formats::FileToSave stamped_lines_file(const std::filesystem::path& file, SummaryClock clock,
                                       ComposeLines compose) {
    // All captures are by value, since the writer runs after this function has returned.
    return {file, [file, clock = std::move(clock), compose = std::move(compose)](std::FILE* created) {
                SummaryTime time;
                try {
                    time = clock(created);
                } catch (const formats::FileError& error) {
                    throw formats::FileError(file.string(), error.operation(), error.reason());
                }
                formats::Bytes bytes = formats::encode_text_lines(compose(time));
                if (std::fwrite(bytes.data(), 1, bytes.size(), created) != bytes.size()) {
                    throw formats::FileError(file.string(), "write", std::strerror(errno));
                }
            }};
}

}  // namespace output
