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

}  // namespace
}  // namespace output
