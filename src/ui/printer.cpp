/*
 * Makes the printer that a setting asks for and hands it to the caller, who owns it.
 */
#include "ui/printer.h"

#include <cstdlib>

#include "ui/cups_printer.h"
#include "ui/file_printer.h"

namespace ui {

std::unique_ptr<Printer> printer_for_setting(const std::optional<std::string>& setting) {
    constexpr std::string_view kCups = "cups:";
    if (!setting || setting->empty()) {
        return std::make_unique<CupsPrinter>();
    }
    if (setting->starts_with(kCups)) {
        // A bare "cups:" leaves an empty name, passed on as no name at all.
        std::string name = setting->substr(kCups.size());
        return std::make_unique<CupsPrinter>(name.empty() ? std::nullopt
                                                          : std::optional<std::string>(name));
    }
    return std::make_unique<FilePrinter>(*setting);
}

std::unique_ptr<Printer> printer_from_environment() {
    const char* setting = std::getenv("AIDSSIM_PRINTER");
    // getenv gives null for an unset variable, from which no std::string may be built.
    return printer_for_setting(setting ? std::optional<std::string>(setting) : std::nullopt);
}

}  // namespace ui
