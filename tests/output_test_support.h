#pragma once

// A folder, a console and the run and output state of one output-screen test.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/cost_output.h"
#include "formats/covariance.h"
#include "formats/file_io.h"
#include "formats/output_series.h"
#include "test_folder.h"
#include "output/screens/output_context.h"
#include "ui/scripted_console.h"
#include "ui/speaker.h"

namespace output {

inline constexpr ui::Tone kBeepHigh = ui::kWarningBeep[0];
inline constexpr ui::Tone kBeepLow = ui::kWarningBeep[1];

/// N patient series whose values tell them apart: mean[k] = 100 i + k for series i.
inline std::vector<formats::OutputSeriesRecord> numbered_series(formats::ModelKind model,
                                                                int run_weeks, int interval) {
    std::vector<formats::OutputSeriesRecord> series(
        static_cast<std::size_t>(formats::series_count(model)));
    for (std::size_t i = 0; i < series.size(); ++i) {
        for (int k = 1; k <= formats::kMaxIntervals; ++k) {
            series[i].mean[k] = static_cast<float>(100 * (i + 1) + k);
            series[i].std_dev[k] = static_cast<float>(k) / 8;
        }
        series[i].last_update_time = run_weeks;
        series[i].interval_weeks = interval;
    }
    return series;
}

/// Bytes that no codec would write by accident, to check a copy byte for byte.
inline formats::Bytes patterned_bytes(std::size_t size, unsigned seed) {
    formats::Bytes bytes(size);
    unsigned value = seed;
    for (auto& byte : bytes) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(value >> 16);
    }
    return bytes;
}

/// Whether the screen shows `text` from (col, row) on.
inline ::testing::AssertionResult shows(const ui::Screen& screen, int col, int row,
                                        const std::string& text) {
    std::string seen = screen.text(col, row, static_cast<int>(text.size()));
    if (seen == text) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "at column " << col << " row " << row << ": \"" << seen
                                         << "\" instead of \"" << text << "\"";
}

inline int centred_col(const std::string& text) {
    return 1 + (ui::kColumns - static_cast<int>(text.size())) / 2;
}

inline std::string rstrip(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

/// The items of the list menu on a screen, top to bottom.
inline std::vector<std::string> list_items(const ui::Screen& s) {
    std::vector<std::string> out;
    for (int row = 2; row <= ui::kRows; ++row) {
        for (int c = 3; c < ui::kColumns; ++c) {
            if (s.cell(c, row).ch == 201) {  // the list's top-left corner
                for (int r = row + 1; s.cell(c, r).ch == 186; ++r) {
                    std::string text = s.text(c + 2, r, 40);
                    out.push_back(rstrip(text.substr(0, text.find('\xba'))));
                }
                return out;
            }
        }
    }
    return out;
}

class OutputScreenTest : public ::testing::Test {
  protected:
    OutputScreenTest() {
        run.natural_history_file_name = "LONDON.AD2";
        run.run_data_file_name = "FIVE.RDT";
        run.patient_profile_file_name = "COHORT.PT2";
        run.run_data = {.run_length_years = 5, .collection_interval_weeks = 4};
        run.number_of_runs = 5;
        run.distribution_family = formats::DistributionFamily::gamma;
        run.arrivals.arrival_rule = patients::ArrivalRule::constant;
        run.arrivals.constant_interval_weeks = 10;
        output.series = numbered_series(model, 260, 4);
    }

    std::filesystem::path path(const std::string& name) const { return folder / name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    formats::Bytes bytes_of(const std::string& name) const {
        return formats::read_whole_file(path(name));
    }
    void write_file(const std::string& name, const formats::Bytes& bytes) const {
        folder.write(name, bytes);
    }
    /// A "TEMP.COV" as the run leaves it.
    formats::Bytes write_temp_cov() const {
        formats::Bytes bytes = patterned_bytes(formats::kCovarianceRecordSize, 7);
        write_file("TEMP.COV", bytes);
        return bytes;
    }

    std::string text(int col, int row, int length) const { return screen.text(col, row, length); }

    /// An output of `kind` in "TEMP.HIS" whose record at position p has the mean p + 0.25 in
    /// each of its 4 intervals of 13 weeks.
    void write_positioned_output(formats::ModelKind kind, bool costing) {
        model = kind;
        output_is_costing = costing;
        const std::size_t count = costing ? formats::cost_output_record_count(kind)
                                          : static_cast<std::size_t>(formats::series_count(kind));
        std::vector<formats::OutputSeriesRecord> records(count);
        for (std::size_t p = 0; p < count; ++p) {
            records[p].interval_weeks = 13;
            records[p].last_update_time = 52;
            records[p].mean = formats::IntervalValues::filled(static_cast<float>(p) + 0.25f);
        }
        output.output_file = path("TEMP.HIS");
        formats::save_output_series(output.output_file, records);
        output.output_interval_weeks = 13;
    }

    testsupport::TestFolder folder;
    ui::Screen screen;
    ui::ScriptedConsole console{screen};
    ui::RecordingSpeaker speaker;
    ui::FileSystem files{(folder / ".").parent_path()};
    RunSettings run;
    OutputState output;
    formats::ModelKind model = formats::ModelKind::who;
    bool output_is_costing = false;
    bool viewing_saved_output = false;
    bool output_saved = false;
    OutputContext context = context_with(console, {});

    /// The fixture's context on another console, for a case that scripts its own keys.
    OutputContext context_on(ui::Console& other) { return context_with(other, context.viewers); }

  private:
    OutputContext context_with(ui::Console& on, const OutputViewers& viewers) {
        return {screen, on, speaker, files, run, output, model, output_is_costing,
                viewing_saved_output, output_saved, viewers};
    }
};

}  // namespace output
