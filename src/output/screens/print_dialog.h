#pragma once

#include <filesystem>

#include "output/screens/output_context.h"
#include "ui/printer.h"

namespace output {

/// "Print all output" and the print question of the text viewer: asks the user to check the
/// printer, waits until the printer is ready (or the user gives up), then prints the link
/// text and every table of the output on show. Out of paper and off line wait for the user
/// and try again; a printer error, or N to reloading the paper, abandons. Esc while the
/// printer stays busy gives up too.
void print_output(OutputContext& context, ui::Printer& printer,
                  const std::filesystem::path& link_text);

}  // namespace output
