#include "output/summary_time.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fmt/format.h>
#include <sys/stat.h>

#include "formats/file_error.h"

namespace output {

std::string format_summary_time(const SummaryTime& time) {
    return fmt::format("{}:{:02}  on  {}/{}/{:04}", time.hour, time.minute, time.day, time.month,
                       time.year);
}

SummaryTime created_file_time(std::FILE* created_file) {
    struct stat status {};
    if (::fstat(::fileno(created_file), &status) != 0) {
        throw formats::FileError("", "read the date of", std::strerror(errno));
    }
    std::tm local{};
    ::localtime_r(&status.st_mtime, &local);
    return SummaryTime{.year = local.tm_year + 1900,
                       .month = local.tm_mon + 1,
                       .day = local.tm_mday,
                       .hour = local.tm_hour,
                       .minute = local.tm_min};
}

}  // namespace output
