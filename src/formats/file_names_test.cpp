/*
 * Checks the name functions on literal strings, with no files involved. Splitting and refusals run
 * through small tables whose rows carry the input and the expected outcome, and failure output
 * shows the name or reason concerned. The base-name cases fix both the limit of eight characters
 * and which reason is given when a name breaks several rules.
 */
#include "formats/file_names.h"

#include <string>

#include <gtest/gtest.h>

namespace formats {
namespace {

TEST(FileNames, SplitsIntoDirectoryBaseAndExtension) {
    struct Case {
        const char* name;
        const char* directory;
        const char* base;
        const char* extension;
    };
    const Case cases[] = {
        {"RUN1.PS2", "", "RUN1", ".PS2"},
        {"data/run1.ps2", "data/", "run1", ".ps2"},
        {"C:\\DATA\\RUN1.LN3", "C:\\DATA\\", "RUN1", ".LN3"},
        {"NOEXT", "", "NOEXT", ""},
        {"a.b.COV", "", "a.b", ".COV"},
    };
    // The last row, "a.b.COV", shows that only the last dot begins the extension; earlier ones
    // stay in the base.
    for (const Case& c : cases) {
        NameParts parts = split_name(c.name);
        EXPECT_EQ(parts.directory, c.directory) << c.name;
        EXPECT_EQ(parts.base, c.base) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

TEST(FileNames, RefusesBaseNamesWithAReason) {
    // An empty result means that the name is accepted.
    EXPECT_EQ(base_name_problem("RUN1"), std::nullopt);
    EXPECT_EQ(base_name_problem("ABCDEFGH"), std::nullopt);
    // Eight characters of fourteen bytes, as a command line gives them in UTF-8.
    const std::string e = "\xc3\x89";  // "É"
    // Six two-byte letters and two plain ones make 14 bytes but 8 characters, exactly the limit,
    // so counting bytes would refuse this name.
    const std::string eight = e + "T" + e + e + "T" + e + e + e;
    EXPECT_EQ(base_name_problem(eight), std::nullopt);
    EXPECT_EQ(base_name_problem(eight + "X"), "the name has 9 characters; at most 8 are allowed");
    // 0x90 cannot begin a character in UTF-8, so this text is not UTF-8 and its nine bytes count
    // as nine characters.
    EXPECT_EQ(base_name_problem("\x90T\x90\x90T\x90\x90\x90\x90"),  // code page "É": a byte each
              "the name has 9 characters; at most 8 are allowed");
    struct Case {
        const char* base;
        const char* reason_part;
    };
    // The row "..\\x" holds both two dots and a separator, and must be refused for the dots.
    const Case cases[] = {
        {"", "needed"},         {"ABCDEFGHI", "9 characters"},
        {"a/b", "folder"},      {"..", ".."},
        {"..\\x", ".."},        {"RUN.PS1", "extension"},
        {"RU*", "not allowed"}, {"A B", "not allowed"},
    };
    for (const Case& c : cases) {
        auto problem = base_name_problem(c.base);
        // ASSERT leaves the test here when there is no reason, because the next line dereferences
        // it.
        ASSERT_TRUE(problem.has_value()) << c.base;
        EXPECT_NE(problem->find(c.reason_part), std::string::npos) << *problem;
    }
}

TEST(FileNames, MasksMatchIgnoringCase) {
    EXPECT_TRUE(matches_mask("RUN.RDT", "*.rdt"));
    EXPECT_TRUE(matches_mask("run.rdt", "*.RDT"));
    EXPECT_TRUE(matches_mask("RUN1.PS2", "RUN?.PS2"));
    EXPECT_TRUE(matches_mask("NOEXT", "*.*"));
    EXPECT_TRUE(matches_mask("A.B", "*.*"));
    // A mask must cover the name to its end, so the extra X is enough to refuse it.
    EXPECT_FALSE(matches_mask("RUN.RDTX", "*.RDT"));
    // A '?' stands for exactly one character, and "12" is two.
    EXPECT_FALSE(matches_mask("RUN12.PS2", "RUN?.PS2"));
    EXPECT_FALSE(matches_mask("RUN.AD1", "*.AD2"));
    EXPECT_TRUE(same_name("Temp.Pat", "TEMP.PAT"));
    EXPECT_FALSE(same_name("TEMP.PAT", "TEMP.PA"));
}

}  // namespace
}  // namespace formats
