/*
 * Recovers from link texts, the readable summaries saved beside an output, the few facts a later
 * costing needs. The resource list name is taken by fixed line and column, while the run figures
 * are found by scanning characters from marker to marker. Reading and judging are separate:
 * read_run_figures accepts numbers no run could have, and run_figures_problem then says what is
 * wrong with them.
 */
#include "output/link_text.h"

#include <cctype>
#include <cstddef>
#include <cstdint>

#include <fmt/format.h>

#include "formats/file_names.h"
#include "formats/run_data.h"
#include "sim/simulation.h"

namespace output {

namespace {

constexpr std::size_t kLabelWidth = 32;  // "    Resource List file       :- "
// Counted from 1, as in the text; the lookup subtracts 1.
constexpr std::size_t kResourceListLine = 7;
constexpr std::size_t kLinesBeforeRunLength = 12;

/// The lines from a given one on as one stream of characters, each line ended by '\n', as
/// a reader of the text file sees them.
class TextStream {
  public:
    // When the text has no line at first_line, the stream is empty and every later search or read
    // fails, so callers need no length check of their own.
    TextStream(const std::vector<std::string>& lines, std::size_t first_line) {
        for (std::size_t i = first_line; i < lines.size(); ++i) {
            text_ += lines[i];
            text_ += '\n';
        }
    }

    /// Moves past the next occurrence of `ch`; false when there is none.
    bool skip_past(char ch) {
        std::size_t at = text_.find(ch, pos_);
        if (at == std::string::npos) {
            // A failed search uses up the stream, so nothing can be read after it.
            pos_ = text_.size();
            return false;
        }
        pos_ = at + 1;
        return true;
    }

    /// A whole number after blanks and line ends; nothing when no digit follows.
    std::optional<int> read_number() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) {
            negative = text_[pos_] == '-';
            ++pos_;
        }
        // The digit must follow the sign directly: "-3" is read, "- 3" is not.
        if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            return std::nullopt;
        }
        long value = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_] - '0');
            // Checked after each digit, so value never passes 327679 and cannot overflow however
            // long the run of digits is. The sign is applied later, which makes -32767 the lowest
            // result.
            if (value > 32767) {
                return std::nullopt;  // not a 16-bit integer
            }
            ++pos_;
        }
        return static_cast<int>(negative ? -value : value);
    }

  private:
    std::string text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::string> resource_list_file_of(const std::vector<std::string>& cost_link_lines) {
    if (cost_link_lines.size() < kResourceListLine) {
        return std::nullopt;
    }
    const std::string& line = cost_link_lines[kResourceListLine - 1];
    if (line.size() <= kLabelWidth) {
        return std::nullopt;
    }
    std::string name = line.substr(kLabelWidth);
    // In a name of blanks alone the search returns npos, and the erase then empties the whole
    // string.
    name.erase(0, name.find_first_not_of(' '));
    std::string base = formats::split_name(name).base;
    if (base.empty()) {
        return std::nullopt;
    }
    return base + ".RES";
}

std::optional<RunFigures> read_run_figures(const std::vector<std::string>& simulation_link_lines) {
    TextStream text(simulation_link_lines, kLinesBeforeRunLength);
    RunFigures figures;
    // The marker is the hyphen of ":-", so a second hyphen right after it is read as a minus sign.
    if (!text.skip_past('-')) {
        return std::nullopt;
    }
    std::optional<int> years = text.read_number();
    // The rest of the run length's line, then the interval and distribution lines.
    if (!years || !text.skip_past('\n') || !text.skip_past('\n') || !text.skip_past('\n') ||
        !text.skip_past('-')) {
        return std::nullopt;
    }
    std::optional<int> runs = text.read_number();
    if (!runs) {
        return std::nullopt;
    }
    figures.run_length_years = *years;
    figures.number_of_runs = *runs;
    return figures;
}

std::optional<std::string> run_figures_problem(const RunFigures& figures, int interval_weeks) {
    // Figures from read_run_figures lie within -32767 to 32767, so narrowing them to 16 bits keeps
    // their value.
    const formats::RunDataRecord run{static_cast<std::int16_t>(figures.run_length_years),
                                     static_cast<std::int16_t>(interval_weeks)};
    if (std::optional<formats::RunDataProblem> problem = formats::check_run_data(run)) {
        return fmt::format("a run of {} years by {}-week intervals: {}", figures.run_length_years,
                           interval_weeks, formats::describe(*problem));
    }
    if (figures.number_of_runs < 1 || figures.number_of_runs > sim::kMaxRuns) {
        return fmt::format("{} runs: the number of runs is 1 to {}", figures.number_of_runs,
                           sim::kMaxRuns);
    }
    return std::nullopt;
}

}  // namespace output
