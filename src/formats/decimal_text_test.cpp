/*
 * Runs one table of texts through read_decimal and is_decimal, where an empty value means the text
 * must be refused.
 */
#include "formats/decimal_text.h"

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(DecimalText, DecimalsAreReadAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<long double> value;
    };
    // "0010" must be ten rather than octal, and blanks, a decimal comma or a second sign are
    // refused.
    const Case cases[] = {
        {"2.5", 2.5L},     {"-3", -3.0L},     {"+4", 4.0L},      {".5", 0.5L},
        {"7.", 7.0L},      {"1e1", 10.0L},    {"1E-2", 0.01L},   {"0010", 10.0L},
        {"", {}},          {"-", {}},         {".", {}},         {"-.", {}},
        {"0x1p3", {}},     {"0x10", {}},      {"0X10", {}},      {"inf", {}},
        {"-infinity", {}}, {"nan", {}},       {"NAN(1)", {}},    {" 2", {}},
        {"2 ", {}},        {"2,5", {}},       {"1e", {}},        {"1e+", {}},
        {"e5", {}},        {"1.2.3", {}},     {"1e99999", {}},   {"--1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_decimal(c.text), c.value);
        // "1e99999" is the one case where the two functions differ: it is well formed but beyond a
        // long double.
        EXPECT_EQ(is_decimal(c.text), c.value.has_value() || std::string_view(c.text) == "1e99999");
    }
}

}  // namespace
}  // namespace formats
