// Runs the real aidssim binary: aidssim export on saved outputs made by the file writers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binary_run.h"
#include "formats/cost_output.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "test_folder.h"
#include "formats/text_lines.h"

namespace batch {
namespace {

using formats::ModelKind;
using testsupport::run_binary;

/// `count` series of 4 intervals of 13 weeks; series i (from 1) has the mean i + k / 4 in
/// interval k, and every interval past the 4th holds values that must not be exported.
std::vector<formats::OutputSeriesRecord> numbered(std::size_t count) {
    std::vector<formats::OutputSeriesRecord> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The record arrays are filled from index 1; element 0 is left alone. The values past
        // interval 4 are there to show up if the export went by array size instead of time.
        for (std::size_t k = 1; k <= formats::kMaxIntervals; ++k) {
            // Quarters are exact in a float, so the text can be compared exactly: series 14 has
            // 14.25 in interval 1 and 15 in interval 4.
            records[i].mean[k] = static_cast<float>(i + 1) + static_cast<float>(k) / 4;
            records[i].std_dev[k] = 0.5f;
            records[i].minimum[k] = 1;
            // Large enough to show that the export writes 2000000 and not an exponent form.
            records[i].maximum[k] = 2e6f;
        }
        // 52 weeks in steps of 13 give the 4 intervals that count.
        records[i].interval_weeks = 13;
        records[i].last_update_time = 52;
    }
    return records;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // When the loop stops, at is just past the last CR LF. Text after it, or a last line with a
    // bare LF, leaves at short of the size and fails the check below.
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(text.substr(at, end - at));
    }
    EXPECT_EQ(at, text.size()) << "every line ends in CR LF";
    return lines;
}

class ExportCommandTest : public ::testing::Test {
  protected:
    // Writes the full 69 series of a CDC cost output, as the export refuses a file with another
    // count.
    void write_cdc_cost_output() {
        formats::save_output_series(folder / "C1.CR3",
                                    numbered(formats::cost_output_record_count(ModelKind::cdc)));
    }
    /// The link file naming LIST.RES on its line 7, as the costing writes it.
    void write_resource_list() {
        std::vector<std::string> link(6, "");
        link.push_back("    Resource List file       :-     LIST.RES");
        formats::save_text_lines(folder / "C1.LA3", link);
        formats::ResourceTable table;
        // The comma and the quotes force CSV quoting, and byte 9C in the other name needs
        // converting to UTF-8. Entry 1 turns up as series 14 and entry 21 as series 34, since 13
        // series come before the resources.
        table.entries[1].name = "NURSE, \"DAY\"";
        table.entries[21].name = "\x9c DRUG";
        // The link says LIST.RES; the lower-case file must be found all the same.
        formats::save_resource_table(folder / "list.res", table);
    }

    testsupport::TestFolder folder;
};

TEST_F(ExportCommandTest, CsvOfACostOutputNamesItsSeriesFromTheResourceList) {
    write_cdc_cost_output();
    write_resource_list();
    testsupport::BinaryResult result = run_binary(folder / "", {"export", "C1.CR3"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::vector<std::string> lines = lines_of(result.out);
    // One header and 4 rows for each of the 69 series, 277 lines. Interval i of series s is at
    // lines[(s - 1) * 4 + i]: series 14, interval 1 is lines[53].
    ASSERT_EQ(lines.size(), 1u + 69u * 4u);
    EXPECT_EQ(lines[0], "series,name,interval,interval_end_weeks,mean,std_dev,minimum,maximum");
    EXPECT_EQ(lines[1], "1,Group II,1,13,1.25,0.5,1,2000000");
    EXPECT_EQ(lines[8], "2,\"Group IIA (asymptomatic, on prophylactic treatment)\",4,52,3,0.5,1,"
                        "2000000");
    EXPECT_EQ(lines[13 * 4 + 1], "14,\"cost of NURSE, \"\"DAY\"\"\",1,13,14.25,0.5,1,2000000");
    // An entry without a name falls back on its number.
    EXPECT_EQ(lines[14 * 4 + 1].substr(0, 23), "15,cost of resource 2,1");
    EXPECT_EQ(lines[33 * 4 + 1].substr(0, 19), "34,cost of \xc2\xa3 DRUG,");
    // The first series of a block: state costs begin at 44 and hours at 56.
    EXPECT_EQ(lines[43 * 4 + 1].substr(0, 25), "44,cost of state Group II");
    EXPECT_EQ(lines[55 * 4 + 1].substr(0, 40), "56,\"hours of NURSE, \"\"DAY\"\"\",1,13,56.25,");
    EXPECT_EQ(lines[68 * 4 + 4], "69,total cost of all resources,4,52,70,0.5,1,2000000");
}

TEST_F(ExportCommandTest, JsonOfChosenSeriesInTheOrderGiven) {
    write_cdc_cost_output();
    // No link file is written here, so resource 1 has no name to show. The file is asked for in
    // lower case, and the second 14 adds nothing.
    testsupport::BinaryResult result =
        run_binary(folder / "", {"export", "c1.cr3", "--format", "json", "--series", "14,1,14"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // Unlike the CSV, the JSON ends its lines in LF alone. A whole mean such as 15 has no decimal
    // point.
    EXPECT_EQ(result.out,
              "[\n"
              "  {\"series\": 14, \"name\": \"cost of resource 1\", \"intervals\": [\n"
              "    {\"interval\": 1, \"interval_end_weeks\": 13, \"mean\": 14.25, \"std_dev\": "
              "0.5, \"minimum\": 1, \"maximum\": 2000000},\n"
              "    {\"interval\": 2, \"interval_end_weeks\": 26, \"mean\": 14.5, \"std_dev\": "
              "0.5, \"minimum\": 1, \"maximum\": 2000000},\n"
              "    {\"interval\": 3, \"interval_end_weeks\": 39, \"mean\": 14.75, \"std_dev\": "
              "0.5, \"minimum\": 1, \"maximum\": 2000000},\n"
              "    {\"interval\": 4, \"interval_end_weeks\": 52, \"mean\": 15, \"std_dev\": "
              "0.5, \"minimum\": 1, \"maximum\": 2000000}\n"
              "  ]},\n"
              "  {\"series\": 1, \"name\": \"Group II\", \"intervals\": [\n"
              "    {\"interval\": 1, \"interval_end_weeks\": 13, \"mean\": 1.25, \"std_dev\": "
              "0.5, \"minimum\": 1, \"maximum\": 2000000},\n"
              "    {\"interval\": 2, \"interval_end_weeks\": 26, \"mean\": 1.5, \"std_dev\": "
              "0.5, \"minimum\": 1, \"maximum\": 2000000},\n"
              "    {\"interval\": 3, \"interval_end_weeks\": 39, \"mean\": 1.75, \"std_dev\": "
              "0.5, \"minimum\": 1, \"maximum\": 2000000},\n"
              "    {\"interval\": 4, \"interval_end_weeks\": 52, \"mean\": 2, \"std_dev\": "
              "0.5, \"minimum\": 1, \"maximum\": 2000000}\n"
              "  ]}\n"
              "]\n");
}

TEST_F(ExportCommandTest, PatientStateOutputOfEachModel) {
    // The file's extension gives the model, and with it the number of series: 3, 7 or 13, with
    // deaths last.
    const struct {
        const char* file;
        std::size_t count;
        const char* last_name;
    } cases[] = {{"S.PS1", 3, "deaths"}, {"W.PS2", 7, "deaths"}, {"C.PS3", 13, "deaths"}};
    for (const auto& c : cases) {
        formats::save_output_series(folder / c.file, numbered(c.count));
        testsupport::BinaryResult result = run_binary(folder / "", {"export", c.file});
        ASSERT_EQ(result.exit_code, 0) << result.err;
        std::vector<std::string> lines = lines_of(result.out);
        ASSERT_EQ(lines.size(), 1 + c.count * 4) << c.file;
        const std::string start = std::to_string(c.count) + "," + c.last_name + ",4,52,";
        EXPECT_EQ(lines.back().substr(0, start.size()), start);
    }
}

TEST_F(ExportCommandTest, RefusesWhatItCannotExportOnOneLine) {
    formats::save_output_series(folder / "SHORT.PS2", numbered(3));
    write_cdc_cost_output();
    // Code 2 is for the arguments and 1 for the file. C1.LA3 has not been written here, yet it
    // gives 2: the name is judged before anything is read. MISSING.PS1 has a good name and gives
    // 1.
    const struct {
        std::vector<std::string> arguments;
        int exit_code;
        const char* mentions;
    } cases[] = {
        {{"export"}, 2, "give the output file"},
        {{"export", "C1.LA3"}, 2, "C1.LA3 is not an output file"},
        {{"export", "C1.CR3", "--format", "xml"}, 2, "--format is csv or json, not \"xml\""},
        {{"export", "C1.CR3", "--series", "0"}, 2, "from 1 to 69, not \"0\""},
        {{"export", "C1.CR3", "--series", "70"}, 2, "from 1 to 69, not \"70\""},
        {{"export", "C1.CR3", "--series", "1,x"}, 2, "not \"x\""},
        {{"export", "C1.CR3", "C1.CR3"}, 2, "unexpected argument C1.CR3"},
        {{"export", "SHORT.PS2"}, 1, "SHORT.PS2 holds 3 series; an output of its kind holds 7"},
        {{"export", "MISSING.PS1"}, 1, "MISSING.PS1"},
    };
    for (const auto& c : cases) {
        testsupport::BinaryResult result = run_binary(folder / "", c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code) << c.mentions;
        EXPECT_EQ(result.out, "") << c.mentions;
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        // As the mention was found, the text is not empty; its first line break must be its last
        // character.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
}

}  // namespace
}  // namespace batch
