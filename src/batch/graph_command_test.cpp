// Runs the real aidssim binary: aidssim graph on saved outputs made by the file writers.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binary_run.h"
#include "formats/cost_output.h"
#include "formats/file_io.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "test_folder.h"
#include "formats/text_lines.h"
#include "output/screens/graph_drawing.h"
#include "ui/png_image.h"

namespace batch {
namespace {

using formats::ModelKind;
using output::GraphKind;
using testsupport::run_binary;

/// `count` series of 8 intervals of 13 weeks; series i (from 1) has the mean 10 i + k in
/// interval k, a deviation of 2 and the extremes 5 either side.
std::vector<formats::OutputSeriesRecord> numbered(std::size_t count) {
    std::vector<formats::OutputSeriesRecord> records(count);
    // Series 4 in interval 2 has the mean 42, the minimum 37 and the maximum 47. Interval numbers
    // stay below 10, so no two series share a mean and a mix-up of series shows in the values
    // drawn.
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t k = 1; k <= formats::kMaxIntervals; ++k) {
            float mean = 10.0f * static_cast<float>(i + 1) + static_cast<float>(k);
            records[i].mean[k] = mean;
            records[i].std_dev[k] = 2;
            records[i].minimum[k] = mean - 5;
            records[i].maximum[k] = mean + 5;
        }
        // Thirteen weeks is the period named in the expected titles and passed to graph_picture;
        // the update time is the end of the last interval, 8 x 13 = 104.
        records[i].interval_weeks = 13;
        records[i].last_update_time = 104;
    }
    return records;
}

/// The graph the viewer would draw of series k (from 1) with these labels, as PNG bytes.
formats::Bytes expected_png(const std::vector<formats::OutputSeriesRecord>& records,
                            std::size_t k, GraphKind kind, const std::string& title_line_1,
                            const std::string& title_line_2, const std::string& axis_label,
                            ui::GraphicsAdapter adapter = ui::GraphicsAdapter::vga) {
    // The picture comes from the same graph_picture that the command calls. A comparison therefore
    // tests the choice of series, kind, labels and adapter, not the drawing itself, and the labels
    // must be spelled out by each test.
    formats::OutputSeriesRecord record = records.at(k - 1);
    record.title_line_1 = title_line_1;
    record.title_line_2 = title_line_2;
    record.axis_label = axis_label;
    return ui::encode_png(*output::graph_picture(adapter, record, kind, 13));
}

// Gives each test a folder of its own with a complete WHO patient-state output and a complete
// Simple cost output. There is no link file or resource list unless the test asks for them.
class GraphCommandTest : public ::testing::Test {
  protected:
    GraphCommandTest() {
        formats::save_output_series(folder / "WHO.PS2", patients);
        formats::save_output_series(folder / "C1.CR1", costs);
    }
    // The variable belongs to the test process and is inherited by the binary, so an adapter set
    // by one test would otherwise carry over to the next.
    ~GraphCommandTest() override { ::unsetenv("AIDSSIM_ADAPTER"); }

    /// The link file naming LIST.RES on its line 7, as the costing writes it.
    void write_resource_list() {
        std::vector<std::string> link(6, "");
        link.push_back("    Resource List file       :-     LIST.RES");
        formats::save_text_lines(folder / "C1.LA1", link);
        formats::ResourceTable table;
        // One named entry is enough: series 6 and 38 of the cost output both belong to resource 3,
        // so both are expected to carry this name.
        table.entries[3].name = "NURSE";
        formats::save_resource_table(folder / "LIST.RES", table);
    }

    // Adds the command name in front and the picture file at the end, so a case gives just the
    // output and its options. The refusals call run_binary directly, because some of them leave
    // --png out.
    testsupport::BinaryResult graph(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "graph");
        arguments.insert(arguments.end(), {"--png", "OUT.PNG"});
        return run_binary(folder / "", arguments);
    }
    formats::Bytes written() const { return formats::read_whole_file(folder / "OUT.PNG"); }

    testsupport::TestFolder folder;
    // A WHO patient-state output holds 7 series; with another number the command would refuse the
    // file before drawing.
    const std::vector<formats::OutputSeriesRecord> patients = numbered(7);
    const std::vector<formats::OutputSeriesRecord> costs =
        numbered(formats::cost_output_record_count(ModelKind::simple));
};

// Covers both kinds of graph for both kinds of output. Series 4 of the patients and series 1 and
// 35 of the costs default to extremes, series 6, 38 and 49 to deviation, and one case asks for
// deviation where extremes is the default.
TEST_F(GraphCommandTest, WritesTheGraphTheViewerDrawsWithTheLabelsOfItsMenuItem) {
    write_resource_list();
    const std::string cost = "Cost in \x9c";
    const std::string periods = "         (averaged over 13-week periods) ";
    struct Case {
        std::vector<std::string> arguments;
        const std::vector<formats::OutputSeriesRecord>* records;
        std::size_t k;
        GraphKind kind;
        std::string title_line_1;
        std::string title_line_2;
        std::string axis_label;
    };
    // The second case types who.ps2 for WHO.PS2, so it also tests that names match whatever their
    // case.
    const Case cases[] = {
        {{"WHO.PS2", "--series", "4"}, &patients, 4, GraphKind::extremes,
         "No of patients with AIDS, in acute illness,", " averaged over 13-week periods",
         "Number of patients"},
        {{"who.ps2", "--series", "4", "--kind", "deviation"}, &patients, 4, GraphKind::deviation,
         "No of patients with AIDS, in acute illness,", " averaged over 13-week periods",
         "Number of patients"},
        {{"C1.CR1", "--series", "1"}, &costs, 1, GraphKind::extremes,
         "No of HIV positive patients, averaged over 13-week periods", " ", "Number of patients"},
        {{"C1.CR1", "--series", "6"}, &costs, 6, GraphKind::deviation,
         "     Total Cost per week of NURSE for all patients", periods, cost},
        {{"C1.CR1", "--series", "35"}, &costs, 35, GraphKind::extremes,
         "                 Total Cost per week of all Resources for Patients in",
         "State AIDS (averaged over 13-week periods)", cost},
        {{"C1.CR1", "--series", "38"}, &costs, 38, GraphKind::deviation,
         "  Total Hours worked per week by NURSE for all patients", periods, "Number of hours"},
        {{"C1.CR1", "--series", "49"}, &costs, 49, GraphKind::deviation,
         "     Total Cost per week of All Resources for all patients", periods, cost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title_line_1);
        testsupport::BinaryResult result = graph(c.arguments);
        // The cases share one OUT.PNG. Stopping at a failed run keeps the picture of the case
        // before from being compared in its place.
        ASSERT_EQ(result.exit_code, 0) << result.err;
        // Success is silent: the two streams are joined so that one check covers both.
        EXPECT_EQ(result.out + result.err, "");
        EXPECT_EQ(written(), expected_png(*c.records, c.k, c.kind, c.title_line_1, c.title_line_2,
                                          c.axis_label));
    }
}

// The fixture's cost output has no link file here, so the title must fall back to the number of
// the resource, 3 for series 6.
TEST_F(GraphCommandTest, ResourcesAreNumberedWithoutTheResourceListAndTheAdapterSetsTheSize) {
    ::setenv("AIDSSIM_ADAPTER", "cga", 1);
    testsupport::BinaryResult result = graph({"C1.CR1", "--series", "6"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    formats::Bytes png = written();
    EXPECT_EQ(png, expected_png(costs, 6, GraphKind::deviation,
                                "     Total Cost per week of resource 3 for all patients",
                                "         (averaged over 13-week periods) ", "Cost in \x9c",
                                ui::GraphicsAdapter::cga));
    // The header's width and height, big-endian.
    ASSERT_GT(png.size(), 24u);
    // The width fills bytes 16 to 19 and the height bytes 20 to 23. Both values fit the lower two
    // bytes: 640 is 2 x 256 + 128.
    EXPECT_EQ((png[18] << 8) | png[19], 640);
    EXPECT_EQ((png[22] << 8) | png[23], 200);
}

// Each case must end with its exit code, 2 for the command line and 1 for a file or adapter that
// cannot be used, and with one line on stderr, nothing on stdout and no picture.
TEST_F(GraphCommandTest, RefusesWhatItCannotDrawOnOneLine) {
    // The name promises a WHO output of 7 series but the file holds 3, which must be noticed from
    // the count.
    formats::save_output_series(folder / "SHORT.PS2", numbered(3));
    const struct {
        std::vector<std::string> arguments;
        const char* adapter;
        int exit_code;
        const char* mentions;
    } cases[] = {
        {{"graph", "--png", "OUT.PNG"}, nullptr, 2, "give the output file to draw"},
        {{"graph", "WHO.PS2", "--series", "1"}, nullptr, 2, "--png FILE"},
        {{"graph", "WHO.PS2", "--png", "OUT.PNG"}, nullptr, 2, "--series K, from 1 to 7"},
        {{"graph", "WHO.PS2", "--series", "8", "--png", "OUT.PNG"}, nullptr, 2,
         "from 1 to 7, not \"8\""},
        {{"graph", "WHO.PS2", "--series", "1", "--kind", "bars", "--png", "OUT.PNG"}, nullptr, 2,
         "--kind is extremes or deviation, not \"bars\""},
        {{"graph", "C1.CR1", "--series", "49", "--kind", "extremes", "--png", "OUT.PNG"}, nullptr,
         2, "series 49 has no extremes graph"},
        {{"graph", "C1.LA1", "--series", "1", "--png", "OUT.PNG"}, nullptr, 2,
         "C1.LA1 is not an output file"},
        {{"graph", "SHORT.PS2", "--series", "1", "--png", "OUT.PNG"}, nullptr, 1,
         "SHORT.PS2 holds 3 series; an output of its kind holds 7"},
        {{"graph", "WHO.PS2", "--series", "1", "--png", "NO/SUCH/OUT.PNG"}, nullptr, 1,
         "OUT.PNG"},
        {{"graph", "WHO.PS2", "--series", "1", "--png", "OUT.PNG"}, "other", 1,
         "does not support the graphs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mentions);
        // The adapter is set for this run and removed right after it, so the order of the cases
        // does not matter.
        if (c.adapter != nullptr) {
            ::setenv("AIDSSIM_ADAPTER", c.adapter, 1);
        }
        testsupport::BinaryResult result = run_binary(folder / "", c.arguments);
        ::unsetenv("AIDSSIM_ADAPTER");
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        // The first line break must be the last character. Empty output would meet this too, since
        // npos equals 0 - 1, but then the check above has already failed.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "OUT.PNG"));
    }
}

}  // namespace
}  // namespace batch
