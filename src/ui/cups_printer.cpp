/*
 * Reports the state of a CUPS destination and prints text on it. Both paths look the destination
 * up anew, by the stored name or as the server's default. For the state, two of its options are
 * reduced to one PrinterStatus. For a printout, the lines are joined into one UTF-8 document, and
 * the job goes through create, start, write and finish in that order. A lookup that finds nothing
 * gives the status error in the first path and a FileError in the second.
 */
#include "ui/cups_printer.h"

#include <cups/cups.h>

#include <memory>

#include "formats/file_error.h"
#include "ui/cp437.h"

namespace ui {

namespace {

struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

/// Asks the server afresh, so the state is the printer's as it is now.
Dest find_dest(const std::optional<std::string>& name) {
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name ? name->c_str() : nullptr, nullptr));
}

// The view points into the destination's own options, so it must not outlive dest. An absent
// option reads as empty text.
std::string_view option(const cups_dest_t& dest, const char* key) {
    const char* value = cupsGetOption(key, dest.num_options, dest.options);
    return value ? value : "";
}

bool ends_with(std::string_view text, std::string_view end) {
    // The sizes are compared first because the unsigned subtraction would wrap for a text shorter
    // than end.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

// The whole list is read into flags before anything is decided, so the order of the reasons does
// not matter: state "3" with "media-jam-error,media-empty-warning" sets fault, then paper, and
// gives out_of_paper.
PrinterStatus cups_printer_status(std::string_view state, std::string_view reasons) {
    bool paper = false;
    bool offline = state == "5";
    bool fault = false;
    while (!reasons.empty()) {
        const std::size_t comma = reasons.find(',');
        const std::string_view reason = reasons.substr(0, comma);
        reasons = comma == std::string_view::npos ? "" : reasons.substr(comma + 1);
        if (reason.starts_with("media-empty") || reason.starts_with("media-needed")) {
            paper = true;
        } else if (reason.starts_with("offline") || reason.starts_with("paused")) {
            offline = true;
        } else if (ends_with(reason, "-error")) {
            fault = true;
        }
    }
    if (paper) {
        return PrinterStatus::out_of_paper;
    }
    if (offline) {
        return PrinterStatus::off_line;
    }
    if (state == "4") {
        return PrinterStatus::busy;
    }
    return fault ? PrinterStatus::error : PrinterStatus::ready;
}

std::string CupsPrinter::label() const {
    return name_ ? "printer " + *name_ : "the default printer";
}

PrinterStatus CupsPrinter::status() {
    Dest dest = find_dest(name_);
    if (!dest) {
        return PrinterStatus::error;
    }
    return cups_printer_status(option(*dest, "printer-state"),
                               option(*dest, "printer-state-reasons"));
}

void CupsPrinter::print(const std::vector<std::string>& lines) {
    Dest dest = find_dest(name_);
    if (!dest) {
        throw formats::FileError(label(), "print on", cupsLastErrorString());
    }
    std::string text;
    for (const std::string& line : lines) {
        text += cp437_to_utf8(line);
        text += '\n';
    }
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, "aidssim", 0, nullptr);
    if (job == 0) {
        throw formats::FileError(label(), "print on", cupsLastErrorString());
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, "aidssim", CUPS_FORMAT_TEXT,
                                  1) == HTTP_STATUS_CONTINUE;
    sent = sent && cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) ==
                       HTTP_STATUS_CONTINUE;
    // The document is finished also after a failed write, so the request is closed.
    const bool finished =
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_CONFLICTING;
    if (!sent || !finished) {
        // Copied before the cancel, which is a CUPS request of its own and sets the last error
        // anew.
        const std::string reason = cupsLastErrorString();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
        throw formats::FileError(label(), "print on", reason);
    }
}

}  // namespace ui
