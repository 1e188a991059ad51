/*
 * Checks parsing with quoted and empty fields, the line number in refusals, and that csv_line
 * output parses back to the same fields.
 */
#include "formats/csv.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(Csv, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    std::string problem;
    std::optional<CsvTable> table =
        parse_csv("a,b,c\r\n\"1,2\",\"say \"\"hi\"\"\",\"two\nlines\"\n,,\nlast", &problem);
    ASSERT_TRUE(table) << problem;
    EXPECT_EQ(table->records,
              (std::vector<CsvRecord>{
                  {"a", "b", "c"}, {"1,2", "say \"hi\"", "two\nlines"}, {"", "", ""}, {"last"}}));
    EXPECT_EQ(table->lines, (std::vector<int>{1, 2, 4, 5}));
}

TEST(Csv, AnUnclosedOrStrayQuoteIsRefusedWithItsLine) {
    std::string problem;
    EXPECT_FALSE(parse_csv("a,b\n\"open,b\n", &problem));
    EXPECT_NE(problem.find("line 2"), std::string::npos) << problem;
    EXPECT_FALSE(parse_csv("a,b\nx,y\nin\"side,b\n", &problem));
    EXPECT_NE(problem.find("line 3"), std::string::npos) << problem;
}

TEST(Csv, WrittenFieldsReadBackAsTheyWere) {
    const CsvRecord fields = {"plain", "with,comma", "with \"quote\"", "", "line\nbreak"};
    EXPECT_EQ(csv_line(fields), "plain,\"with,comma\",\"with \"\"quote\"\"\",,\"line\nbreak\"\r\n");
    // Passing null for the problem is allowed.
    std::optional<CsvTable> table = parse_csv(csv_line(fields), nullptr);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->records, std::vector<CsvRecord>{fields});
}

}  // namespace
}  // namespace formats
