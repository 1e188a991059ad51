/*
 * Runs the graph viewer on scripted keys and checks the menus and pictures the console recorded. A
 * test writes an output file, queues its keys and calls run; expect_pictures then draws each
 * expected graph directly with open_graph_screen and draw_graph and compares the pixels. The file
 * has to be written first, since the expected pictures take their records from it. Reads are
 * numbered from 0 in the order of the keys, so read n is the one that takes key n of the script.
 */
#include "output/screens/graph_menu.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "output/screens/graph_drawing.h"
#include "output/screens/output_menu.h"
#include "output_test_support.h"
#include "ui/keys.h"

namespace output {
namespace {

using formats::ModelKind;
using ui::kDown;
using ui::kEsc;
using ui::kReturn;

/// A graph as the user should see it: the record it draws and the labels it has.
struct ExpectedGraph {
    // Index from 0 into the records of the output file; one past the end makes `at` throw.
    std::size_t position = 0;
    GraphKind kind = GraphKind::deviation;
    std::string title_line_1;
    std::string title_line_2;
    std::string axis_label;
};

/// Sets AIDSSIM_ADAPTER for one test.
class AdapterSetting {
  public:
    // The last argument makes setenv replace a value already there. The destructor leaves the
    // variable unset.
    explicit AdapterSetting(const char* value) { ::setenv("AIDSSIM_ADAPTER", value, 1); }
    ~AdapterSetting() { ::unsetenv("AIDSSIM_ADAPTER"); }
    // A copy would unset the variable when destroyed, while the first object still relied on it.
    AdapterSetting(const AdapterSetting&) = delete;
    AdapterSetting& operator=(const AdapterSetting&) = delete;
};

class GraphMenuTest : public OutputScreenTest {
  protected:
    /// An output whose record at position p has the mean p + 0.25, a standard deviation of
    /// 1 and the extremes p - 1 and p + 2 in each of its 4 intervals of 13 weeks, so that
    /// every line of every graph stands apart.
    void write_output(ModelKind kind, bool costing) {
        write_positioned_output(kind, costing);
        // The positioned output supplies the means; the other values are changed in memory and
        // saved over the same file.
        std::vector<formats::OutputSeriesRecord> records =
            formats::read_output_series(output.output_file);
        for (std::size_t p = 0; p < records.size(); ++p) {
            // Position 3, for example, has mean 3.25, extremes 2 and 5, and deviation lines at
            // 2.25 and 4.25.
            records[p].std_dev = formats::IntervalValues::filled(1);
            records[p].minimum = formats::IntervalValues::filled(static_cast<float>(p) - 1);
            records[p].maximum = formats::IntervalValues::filled(static_cast<float>(p) + 2);
        }
        formats::save_output_series(output.output_file, records);
    }

    void run(ui::ScriptedConsole& keys, const std::vector<int>& script) {
        for (int key : script) {
            keys.key(key);
        }
        OutputContext on_keys = context_on(keys);
        show_graph_menu(on_keys);
        // Keys left over mean that the viewer ended earlier than the script expected.
        EXPECT_EQ(keys.keys_left(), 0u);
    }

    /// The picture the graph viewer should draw for an expected graph.
    ui::GraphicsScreen drawn(const ExpectedGraph& graph) const {
        // The record is read anew and only its labels are replaced, so the comparison covers both
        // the position the viewer read and the labels it drew.
        formats::OutputSeriesRecord record =
            formats::read_output_series(output.output_file).at(graph.position);
        record.title_line_1 = graph.title_line_1;
        record.title_line_2 = graph.title_line_2;
        record.axis_label = graph.axis_label;
        // This screen has the default adapter, and the tests that compare pictures set none, so
        // both sides have the same size.
        ui::GraphicsScreen picture;
        std::optional<GraphGeometry> geometry = open_graph_screen(picture);
        draw_graph(picture, *geometry, record, graph.kind, 13);
        return picture;
    }

    void expect_pictures(const ui::ScriptedConsole& keys, const std::vector<ExpectedGraph>& graphs) {
        // The counts must agree before the loop, which indexes the pictures by the expected
        // graphs.
        ASSERT_EQ(keys.pictures().size(), graphs.size());
        for (std::size_t i = 0; i < graphs.size(); ++i) {
            SCOPED_TRACE("graph " + std::to_string(i + 1) + ": " + graphs[i].title_line_1);
            EXPECT_EQ(keys.pictures()[i].pixels(), drawn(graphs[i]).pixels());
        }
    }
};

TEST_F(GraphMenuTest, MenusOfEachOutput) {
    struct Case {
        const char* name;
        ModelKind model;
        bool costing;
        bool viewing_saved;
        std::vector<std::string> items;
    };
    const std::vector<std::string> costs = {"Patient numbers graphs",
                                            "Resource cost graphs (for each state)",
                                            "Total cost graphs (for each resource)",
                                            "Total cost of Personnel",
                                            "Total cost of Drugs",
                                            "Total cost of Facilities",
                                            "Total cost of all Resources"};
    // `first` is a copy, so `costs` stays as it is for the next case.
    auto with = [&](std::vector<std::string> first, std::vector<std::string> rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const Case cases[] = {
        {"patient-state output", ModelKind::who, false, false,
         {"Patient numbers graphs", "Display input information", "Quit to Output menu"}},
        {"cost output after a costing", ModelKind::simple, true, false,
         with(costs, {"Quit to Output menu"})},
        {"saved cost output", ModelKind::cdc, true, true,
         with(costs, {"Display input information", "Quit to Output menu"})},
    };
    const std::string title = "Please select the graphs you wish to see.";
    const std::string help = output_menu_help_line();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_output(c.model, c.costing);
        // For a cost output this decides whether "Display input information" is offered; the
        // patient-state output has that item without it.
        viewing_saved_output = c.viewing_saved;
        ui::ScriptedConsole keys(screen);
        // One Esc leaves the viewer at its first menu, so read 0 saw that menu and no picture may
        // have been shown.
        run(keys, {kEsc});
        const ui::Screen& menu = keys.seen_at_read(0);
        EXPECT_TRUE(shows(menu, centred_col(title), 3, title));
        EXPECT_TRUE(shows(menu, centred_col(help), 22, help));
        EXPECT_EQ(menu.cell(2, 1).ch, 201);
        EXPECT_EQ(menu.cell(79, 25).ch, 188);
        EXPECT_EQ(menu.cell(40, 3).colour, (ui::TextColour{ui::kBlack, ui::kLightGray}));
        EXPECT_EQ(list_items(menu), c.items);
        EXPECT_TRUE(keys.pictures().empty());
    }
}

TEST_F(GraphMenuTest, APatientSeriesShowsItsExtremesAndThenItsDeviationEachUntilAKey) {
    write_output(ModelKind::who, false);
    ui::ScriptedConsole keys(screen);
    // "State AIDS: acute", a key after each graph, then back out.
    run(keys, {kReturn, kDown, kDown, kDown, kReturn, 'x', ui::kF1, kEsc, kEsc});
    const std::string periods = " averaged over 13-week periods";
    expect_pictures(keys, {{3, GraphKind::extremes, "No of patients with AIDS, in acute illness,",
                            periods, "Number of patients"},
                           {3, GraphKind::deviation, "No of patients with AIDS, in acute illness,",
                            periods, "Number of patients"}});
    // Read 4 is the Return that picks the fourth state, position 3, with no picture up yet. Reads
    // 5 and 6 are the keys that end the extremes and the deviation graph, pictures 0 and 1.
    EXPECT_EQ(keys.picture_seen_at_read(4), std::nullopt);
    EXPECT_EQ(keys.picture_seen_at_read(5), 0u);
    EXPECT_EQ(keys.picture_seen_at_read(6), 1u);
    // After the key the state menu is back as it was, its cursor on the state drawn.
    EXPECT_EQ(keys.picture_seen_at_read(7), std::nullopt);
    EXPECT_EQ(keys.seen_at_read(7).cells(), keys.seen_at_read(4).cells());
}

TEST_F(GraphMenuTest, CostAndHoursGraphsReadTheirPositionsWithTheirGraphLabels) {
    struct Case {
        const char* name;
        ModelKind model;
        std::vector<int> keys;
        std::vector<ExpectedGraph> graphs;
    };
    const std::string periods = "         (averaged over 13-week periods) ";
    const std::string cost = "Cost in \x9c";
    // The keys are the menu choices, then one key per graph and one Esc per open menu. The Simple
    // case goes down four items to the fifth, "Total cost of Drugs", and sees one graph. The CDC
    // case opens three menus, sees two graphs and so ends with two spaces and three Esc.
    const Case cases[] = {
        {"Simple drugs total",
         ModelKind::simple,
         {kDown, kDown, kDown, kDown, kReturn, ' ', kEsc},
         {{47, GraphKind::deviation, "     Total Cost per week of Drugs for all patients", periods,
           cost}}},
        {"WHO fourth state cost, with its extremes",
         ModelKind::who,
         {kDown, kReturn, kDown, kDown, kDown, kReturn, ' ', ' ', kEsc, kEsc},
         {{40, GraphKind::extremes,
           "                 Total Cost per week of all Resources for Patients in",
           "State AIDS, acute (averaged over 13-week periods)", cost},
          {40, GraphKind::deviation,
           "                 Total Cost per week of all Resources for Patients in",
           "State AIDS, acute (averaged over 13-week periods)", cost}}},
        {"CDC third personnel: cost, then hours",
         ModelKind::cdc,
         {kDown, kDown, kReturn, kReturn, kDown, kDown, kReturn, ' ', ' ', kEsc, kEsc, kEsc},
         {{15, GraphKind::deviation, "     Total Cost per week of NURSE for all patients", periods,
           cost},
          {57, GraphKind::deviation, "  Total Hours worked per week by NURSE for all patients",
           periods, "Number of hours"}}},
    };
    // Entries count from 1, so number 3 is the one the CDC case reaches with two steps down; the
    // name appears in both of its titles.
    output.resources.entry(formats::ResourceCategory::personnel, 3).name = "NURSE";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_output(c.model, true);
        ui::ScriptedConsole keys(screen);
        run(keys, c.keys);
        expect_pictures(keys, c.graphs);
    }
}

TEST_F(GraphMenuTest, AnAdapterOutsideTheTableIsRefusedAndTheViewerEnds) {
    // Must be in place before the viewer runs, which asks for the adapter when it draws.
    AdapterSetting other("other");
    write_output(ModelKind::simple, false);
    ui::ScriptedConsole keys(screen);
    // The state, the refusal's key; the viewer then ends without another menu.
    run(keys, {kReturn, kReturn, ' '});
    EXPECT_TRUE(keys.pictures().empty());
    // Reads 0 and 1 chose the menu item and the state, so read 2 is the one waiting on the
    // refusal.
    const ui::Screen& refusal = keys.seen_at_read(2);
    EXPECT_TRUE(shows(refusal, 10, 10, "This monitor will not support the graphics"));
    EXPECT_TRUE(shows(refusal, 10, 12, "The displays supported are:- CGA, EGA, VGA, AT&T"));
    EXPECT_TRUE(shows(refusal, 2, 22, "Press a key to continue"));
    // The top row held the menu's frame, so blanks here show that the screen was cleared before
    // the message.
    EXPECT_EQ(refusal.row_text(1), std::string(80, ' '));
}

TEST_F(GraphMenuTest, EveryAdapterOfTheTableDrawsAtItsResolution) {
    for (const char* setting : {"cga", "ega", "vga"}) {
        SCOPED_TRACE(setting);
        // Goes out of scope on each pass, so one setting does not carry over to the next.
        AdapterSetting adapter(setting);
        write_output(ModelKind::simple, false);
        ui::ScriptedConsole keys(screen);
        // The two spaces end the extremes and the deviation graph, and each Esc closes one of the
        // two menus.
        run(keys, {kReturn, kReturn, ' ', ' ', kEsc, kEsc});
        ASSERT_EQ(keys.pictures().size(), 2u);
        const ui::Resolution size = ui::adapter_resolution(*ui::adapter_named(setting));
        EXPECT_EQ(keys.pictures()[0].width(), size.width);
        EXPECT_EQ(keys.pictures()[0].height(), size.height);
    }
}

}  // namespace
}  // namespace output
