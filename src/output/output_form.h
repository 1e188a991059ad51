#pragma once

namespace output {

/// How an output is read: as tables of text or as graphs.
enum class OutputForm { text, graphs };

}  // namespace output
