/*
 * Checks the names built for each kind of output and model, and the rules that refuse a base name.
 * No files are touched: the clash test passes in a function that plays the folder.
 */
#include "output/output_family.h"

#include <gtest/gtest.h>

namespace output {
namespace {

using formats::ModelKind;

TEST(OutputFamily, NamesOfEachKindAndModel) {
    struct Case {
        const char* base;
        bool costing;
        ModelKind model;
        OutputFamily family;
        const char* mask;
    };
    // Letters and digit vary independently: PS and LN belong to simulations, CR and LA to
    // costings, and the digit is 1, 2 or 3 for simple, who and cdc. Costings expect an empty
    // covariance name.
    const Case cases[] = {
        {"RUN1", false, ModelKind::who, {"RUN1.PS2", "RUN1.LN2", "RUN1.COV"}, "*.PS2"},
        {"R", false, ModelKind::simple, {"R.PS1", "R.LN1", "R.COV"}, "*.PS1"},
        {"C1", true, ModelKind::cdc, {"C1.CR3", "C1.LA3", ""}, "*.CR3"},
        {"ABCDEFGH", true, ModelKind::simple, {"ABCDEFGH.CR1", "ABCDEFGH.LA1", ""}, "*.CR1"},
    };
    for (const Case& c : cases) {
        OutputFamily family = output_family(c.base, c.costing, c.model);
        EXPECT_EQ(family.output, c.family.output) << c.base;
        EXPECT_EQ(family.link, c.family.link) << c.base;
        EXPECT_EQ(family.covariance, c.family.covariance) << c.base;
        EXPECT_EQ(output_mask(c.costing, c.model), c.mask) << c.base;
    }
}

TEST(OutputFamily, LinkFileOfAChosenOutputDropsDirectoryAndExtension) {
    struct Case {
        const char* output;
        bool costing;
        ModelKind model;
        const char* link;
    };
    // The base keeps its case while the new extension is in capitals, so run1.ps2 gives run1.LN2.
    // Both slash and backslash end a directory.
    const Case cases[] = {
        {"RUN1.PS2", false, ModelKind::who, "RUN1.LN2"},
        {"run1.ps2", false, ModelKind::who, "run1.LN2"},
        {"data/C1.CR3", true, ModelKind::cdc, "C1.LA3"},
        {"C:\\OUT\\X.CR1", true, ModelKind::simple, "X.LA1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(link_file_of(c.output, c.costing, c.model), c.link) << c.output;
    }
}

TEST(OutputFamily, SaveNameRules) {
    struct Case {
        const char* base;
        bool costing;
        bool accepted;
    };
    // TEMP is refused in any case of letters, but only for simulations, and only as the whole
    // name: TEMP1 passes. A typed extension, a directory or a wildcard is refused for either kind
    // of output listed with it.
    const Case cases[] = {
        {"RUN1", false, true},  {"ABCDEFGH", true, true},   {"../RUN1", false, false},
        {"A/B", true, false},   {"RUN1.PS2", false, false}, {"R*", false, false},
        {"TEMP", false, false}, {"temp", false, false},     {"TEMP", true, true},
        {"TEMP1", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!save_name_problem(c.base, c.costing).has_value(), c.accepted)
            << c.base << (c.costing ? " cost" : " patients");
    }
    EXPECT_EQ(save_name_problem("TEMP", false), "TEMP is the name of the program's work files");
}

TEST(OutputFamily, AnotherModelsOutputOfTheNameOwnsItsCovariances) {
    // The folder holds just RUN1.PS3. Saving model 2 as run1 must clash with it, saving model 3
    // under that name replaces its own output, and RUN2 is free.
    const auto folder_holds = [](std::string_view name) { return name == "RUN1.PS3"; };
    EXPECT_EQ(covariance_clash("run1", ModelKind::who, folder_holds),
              "RUN1.PS3 already uses RUN1.COV: choose another name");
    EXPECT_EQ(covariance_clash("RUN1", ModelKind::cdc, folder_holds), std::nullopt);
    EXPECT_EQ(covariance_clash("RUN2", ModelKind::simple, folder_holds), std::nullopt);
}

}  // namespace
}  // namespace output
