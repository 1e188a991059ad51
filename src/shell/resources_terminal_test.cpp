// The resource editors and "Create Costings" in the real program on a real terminal
// (tmux): files typed by keys alone, read back with the program's own readers, and a
// costing saved from the output menu compared with what "aidssim cost" writes.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "binary_run.h"
#include "formats/allocation_record.h"
#include "formats/covariance.h"
#include "formats/file_io.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "formats/test_folder.h"
#include "formats/text_lines.h"
#include "tmux_session.h"

namespace shell {
namespace {

using formats::ModelKind;
using testsupport::TmuxSession;

constexpr const char* kTitle = "A I D S   S I M U L A T I O N   M O D E L";

// Drives the built program through its menus by key strokes. The session is started by the test
// itself and not in SetUp, because some tests first have to write input files to the folder.
class ResourcesTerminal : public ::testing::Test {
  protected:
    // A machine without tmux skips the tests, but a missing program binary is a failure.
    void SetUp() override {
        if (!testsupport::tmux_available()) {
            GTEST_SKIP() << "tmux is not installed";
        }
        ASSERT_TRUE(std::filesystem::exists(AIDSSIM_BINARY)) << AIDSSIM_BINARY;
    }

    void start() {
        tmux = std::make_unique<TmuxSession>(AIDSSIM_BINARY, folder / "", TmuxSession::Options{});
        ASSERT_TRUE(tmux->wait_for_text(kTitle)) << tmux->screen();
    }

    /// A model from "Select Model" ("Enter" for Simple, "Down Enter" for WHO).
    void select_model(const std::string& model_keys) {
        // Alt-F is the hot key of "Select Model".
        tmux->keys("M-f");
        ASSERT_TRUE(tmux->wait_for_text("1: Simple")) << tmux->screen();
        tmux->keys(model_keys);
        ASSERT_TRUE(tmux->wait_for_text("selected")) << tmux->screen();
    }

    /// "Data Files", "Resources" and an item of it by its first letter.
    void open_resources_item(const std::string& letter) {
        // Keys go by first letters. Before the next one is sent, the helper waits for the last
        // item of the menu just opened, "Simulation Run" and then "Allocation".
        tmux->keys("D");
        ASSERT_TRUE(tmux->wait_for_text("Simulation Run")) << tmux->screen();
        tmux->keys("R");
        ASSERT_TRUE(tmux->wait_for_text("Allocation")) << tmux->screen();
        tmux->keys(letter);
    }

    // Waits for the main menu, so a test that calls this also proves that its last screen led back
    // there. The files are read after the program has ended.
    void quit() {
        ASSERT_TRUE(tmux->wait_for_text("MAIN")) << tmux->screen();
        tmux->keys("M-x");
        EXPECT_EQ(tmux->wait_for_exit(), 0);
    }

    formats::TestFolder folder;
    // Declared after the folder and so destroyed before it: the session ends while its folder
    // still exists.
    std::unique_ptr<TmuxSession> tmux;
};

TEST_F(ResourcesTerminal, AResourceListTypedByKeys) {
    start();
    select_model("Enter");
    open_resources_item("L");
    ASSERT_TRUE(tmux->wait_for_text("New Resource List File name")) << tmux->screen();
    tmux->keys("TYPED Enter");
    ASSERT_TRUE(tmux->wait_for_text("Resource List File Menu")) << tmux->screen();
    tmux->keys("F");
    ASSERT_TRUE(tmux->wait_for_text("Facilities available")) << tmux->screen();
    EXPECT_EQ(tmux->text(55, 4, 16), "Cost per session");
    // Down moves to the second facility, which is entry 12 of the table, and C-Right goes from the
    // name to its cost.
    tmux->keys("Down Clinic C-Right 999.99 F10");
    ASSERT_TRUE(tmux->wait_for_text("Resource List File Menu")) << tmux->screen();
    tmux->keys("S");
    quit();
    formats::ResourceTable expected;
    expected.entries[12] = {"Clinic", 999.99L};
    // 999.99 has no exact binary form. The expected cost goes through to_real6 to match the value
    // read back from the file, since the tables are compared for equality.
    expected.entries[12].unit_cost = formats::to_real6(999.99L);
    EXPECT_EQ(formats::load_resource_table(folder / "TYPED.RES"), expected);
}

TEST_F(ResourcesTerminal, AnAllocationTypedByKeys) {
    formats::ResourceTable list;
    // One named resource is enough: it is entry 1 on the hours screen and in the drug regime.
    list.entries[1] = {"Nurse", 10};
    formats::save_resource_table(folder / "LIST.RES", list);
    start();
    select_model("Enter");
    open_resources_item("A");
    ASSERT_TRUE(tmux->wait_for_text("Press any key to continue")) << tmux->screen();
    tmux->keys("Space");
    ASSERT_TRUE(tmux->wait_for_text("LIST.RES")) << tmux->screen();
    tmux->keys("Enter");
    ASSERT_TRUE(tmux->wait_for_text("New Allocation File name")) << tmux->screen();
    tmux->keys("TYPED Enter");
    // A new allocation goes through both states' three screens before the menu.
    for (const char* state : {"State HIV+", "State AIDS"}) {
        ASSERT_TRUE(tmux->wait_for_text("Hours per month")) << tmux->screen();
        ASSERT_TRUE(tmux->wait_for_text(state)) << tmux->screen();
        EXPECT_EQ(tmux->text(5, 6, 11), " 1.   Nurse");
        // 40 hours for the nurse, expected below as monthly_amount[s][0][1]. The sessions screen
        // that follows is left as it stands.
        tmux->keys("40 F10");
        ASSERT_TRUE(tmux->wait_for_text("Sessions per month")) << tmux->screen();
        tmux->keys("F10");
        ASSERT_TRUE(tmux->wait_for_text("Drug Regime")) << tmux->screen();
        // Puts 1 against the nurse and moves up to the regime's percentage. With the other regimes
        // at 0, a share of 60 is refused, and the 100 typed afterwards is accepted.
        tmux->keys("1 Up 60 F10");
        ASSERT_TRUE(tmux->wait_for_text("I N P U T   E R R O R")) << tmux->screen();
        tmux->keys("Space");
        // The message has to be gone before the correction is typed, so that the keys reach the
        // regime screen.
        ASSERT_TRUE(TmuxSession::wait_until([&] {
            return tmux->screen().find("I N P U T") == std::string::npos;
        })) << tmux->screen();
        tmux->keys("Up 100 F10");
    }
    ASSERT_TRUE(tmux->wait_for_text("Please select the state")) << tmux->screen();
    // The two states come first in this menu; the third entry leaves it for the main menu.
    tmux->keys("Down Down Enter");
    quit();
    formats::AllocationRecord expected;
    // Both states were given the same answers, so they expect the same amounts. Whatever was not
    // typed must equal a default record.
    for (int s = 1; s <= 2; ++s) {
        expected.monthly_amount[s][0][1] = 40;
        expected.regime_includes[s][1][1] = 1;
        expected.regime_percent[s] = {{100, 0, 0, 0}};
    }
    EXPECT_EQ(formats::read_whole_file(folder / "TYPED.ST1").size(), 328u);
    EXPECT_EQ(formats::load_allocation(folder / "TYPED.ST1", ModelKind::simple), expected);
}

/// A saved WHO patient-state output of 5 years by 4 weeks, with its covariance and link
/// files, a resource list and an allocation.
void write_costing_inputs(const formats::TestFolder& folder) {
    std::vector<formats::OutputSeriesRecord> patients;
    // Seven series whose values vary by series and period. For s = 0 and k = 7 the mean is 1.5 + 7
    // / 7 = 2.5.
    for (int s = 0; s < 7; ++s) {
        formats::OutputSeriesRecord series;
        // 5 years of 52 weeks are 260 weeks, and 260 / 4 gives 65 periods, counted from 1.
        for (int k = 1; k <= 65; ++k) {
            series.mean[k] = static_cast<float>(s + 1) * 1.5f + k / 7.0f;
            series.std_dev[k] = k / 13.0f;
            series.minimum[k] = static_cast<float>(s);
            series.maximum[k] = static_cast<float>(s + k);
        }
        series.last_update_time = 260;
        series.interval_weeks = 4;
        patients.push_back(series);
    }
    formats::CovarianceRecord covariances;
    for (int k = 1; k <= 65; ++k) {
        for (int slot = 1; slot <= 15; ++slot) {
            // Slots 1 to 5 come out negative, slot 6 zero and the rest positive, so the costing
            // meets covariances of either sign.
            covariances.slots[k][slot] = static_cast<float>(slot - 6) / (k + 2);
        }
    }
    // Thirteen lines, blank except for the three set here, and six more appended below. The
    // duration and interval in the text agree with the 260 and 4 of the series.
    std::vector<std::string> link(13);
    link[0] = "                         SUMMARY OF SIMULATION RUN";
    link[6] = "    Natural History file     :-     CITY.AD2";
    link[7] = "    Run Data file            :-     FIVE.RDT";
    for (const char* line :
         {"      Duration of run    :- 5 years", "      Reporting interval :- 4 week(s)",
          "      Gamma distribution for transition times", "      Number of iterations :- 12", "",
          "      Total number of new patients = 0"}) {
        link.push_back(line);
    }
    formats::ResourceTable resources;
    // Multiples of 2.25 are exact in binary, so the costs are stored without rounding: entry 30
    // costs 67.5.
    for (int e = 1; e <= 30; ++e) {
        resources.entries[e] = {"Resource " + std::to_string(e), e * 2.25L};
    }
    formats::AllocationRecord allocation;
    // Each of the six states uses different entries: state 1 takes entries 1 and 9, state 6 takes
    // entries 6 and 4. The four regime shares add up to 100.
    for (int s = 1; s <= 6; ++s) {
        allocation.monthly_amount[s][0][s] = 8 * s;
        allocation.monthly_amount[s][1][10 - s] = 1.5L * s;
        allocation.regime_percent[s] = {{40, 30, 20, 10}};
        allocation.regime_includes[s][2][s] = 1;
        allocation.regime_includes[s][4][9 - s] = 1;
    }
    // The output, covariance and link files share the name RUN1. The 2 in the extensions goes with
    // the WHO model, as the 1 in "TYPED.ST1" goes with Simple.
    formats::save_output_series(folder / "RUN1.PS2", patients);
    formats::save_covariance(folder / "RUN1.COV", covariances);
    formats::save_text_lines(folder / "RUN1.LN2", link);
    formats::save_resource_table(folder / "LIST.RES", resources);
    formats::save_allocation(folder / "ALLOC.ST2", allocation, ModelKind::who);
}

// Runs the same costing twice, once through the menus and once from the command line, and compares
// the saved files. The inputs must be in the folder before the program lists them.
TEST_F(ResourcesTerminal, ACostingSavedFromTheMenusIsWhatTheCostCommandWrites) {
    write_costing_inputs(folder);
    start();
    select_model("Down Enter");
    tmux->keys("C");
    ASSERT_TRUE(tmux->wait_for_text("Please select Patient State Output File")) << tmux->screen();
    ASSERT_TRUE(tmux->wait_for_text("RUN1.PS2")) << tmux->screen();
    // Enter takes the first file offered; the folder was given one of each kind.
    tmux->keys("Enter");
    ASSERT_TRUE(tmux->wait_for_text("Please select Resource List File")) << tmux->screen();
    tmux->keys("Enter");
    ASSERT_TRUE(tmux->wait_for_text("Please select Resource Allocation File")) << tmux->screen();
    tmux->keys("Enter");
    ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
    tmux->keys("S");
    ASSERT_TRUE(tmux->wait_for_text("Name of output file:-")) << tmux->screen();
    tmux->keys("C1 Enter");
    // The test waits for the files themselves, both the output and its link file, before it goes
    // on to the next key.
    ASSERT_TRUE(TmuxSession::wait_until([&] {
        return std::filesystem::exists(folder / "C1.CR2") &&
               std::filesystem::exists(folder / "C1.LA2");
    })) << tmux->screen();
    ASSERT_TRUE(tmux->wait_for_text("Please select the required option.")) << tmux->screen();
    tmux->keys("Q");
    quit();

    // Works in the same folder on the same three inputs, but saves under B1 so that the files of
    // the first run remain for the comparison.
    const testsupport::BinaryResult batch = testsupport::run_binary(
        folder / "", {"cost", "RUN1.PS2", "LIST.RES", "ALLOC.ST2", "--save", "B1"});
    ASSERT_EQ(batch.exit_code, 0) << batch.err;
    const formats::Bytes interactive = formats::read_whole_file(folder / "C1.CR2");
    // Equality alone would also hold for two empty files, so the size is checked as well.
    EXPECT_EQ(interactive.size(), 57u * 2267u);
    EXPECT_EQ(interactive, formats::read_whole_file(folder / "B1.CR2"));
    // The link files differ only in the output's name and time.
    std::vector<std::string> from_menus = formats::read_text_lines(folder / "C1.LA2");
    std::vector<std::string> from_batch = formats::read_text_lines(folder / "B1.LA2");
    ASSERT_EQ(from_menus.size(), from_batch.size());
    EXPECT_EQ(from_menus[3].substr(0, 40), "    Output filename :-  C1.CR2  created ");
    from_menus.erase(from_menus.begin() + 3);
    from_batch.erase(from_batch.begin() + 3);
    EXPECT_EQ(from_menus, from_batch);
}

}  // namespace
}  // namespace shell
