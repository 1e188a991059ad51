/*
 * Checks the graph headings against the table headings they are made from, and the list of
 * headings against the file positions. The first two tests run tables of cases through
 * graph_heading and drawn_with_extremes, covering patient, cost and hours series. The last one
 * builds whole lists for three models and compares their sizes and positions with those the
 * formats code gives.
 */
#include "output/graph_headings.h"

#include <gtest/gtest.h>

#include "formats/cost_output.h"

namespace output {
namespace {

using formats::ModelKind;

// Uses the position as index into the patient tables, and at() throws if the model has no such
// series. The 13 weeks must agree with the interval the test passes to graph_heading, or the
// second title lines would differ.
SeriesHeading patient_heading(ModelKind model, std::size_t position) {
    return patient_number_tables(model, 13).at(position).heading;
}

TEST(GraphHeadingTest, PatientGraphsTakeTheirTableTitlesExceptFourStates) {
    struct Case {
        ModelKind model;
        std::size_t position;
        const char* title_line_1;
        const char* title_line_2;
    };
    // Simple 0, WHO 4 and CDC 5 stand for states that keep their titles; WHO 4 and CDC 5 are
    // direct neighbours of special positions, so a condition that is off by one shows up.
    const Case cases[] = {
        // as the table
        {ModelKind::simple, 0, "No of HIV positive patients, averaged over 13-week periods", " "},
        {ModelKind::who, 4, "No of patients with AIDS, in remission,",
         " averaged over 13-week periods"},
        {ModelKind::cdc, 5, "No of patients in Group IVC1, in remission,",
         "averaged over 13-week periods"},
        // the four of their own
        {ModelKind::who, 3, "No of patients with AIDS, in acute illness,",
         " averaged over 13-week periods"},
        {ModelKind::cdc, 4, "No of patients in Group IVC1, in acute illness,",
         "averaged over 13-week periods"},
        {ModelKind::cdc, 7, "No of patients in Group C1 plus D, in acute illness,",
         "averaged over 13-week periods"},
        {ModelKind::cdc, 8, "No of patients in Group C1 plus D, in remission,",
         "averaged over 13-week periods"},
    };
    for (const Case& c : cases) {
        // Adds the title to a failure message, since the cases share the same checks.
        SCOPED_TRACE(c.title_line_1);
        SeriesHeading graph = graph_heading(c.model, patient_heading(c.model, c.position), 13);
        EXPECT_EQ(graph.position, c.position);
        EXPECT_EQ(graph.title_line_1, c.title_line_1);
        EXPECT_EQ(graph.title_line_2, c.title_line_2);
        EXPECT_EQ(graph.axis_label, "Number of patients");
        EXPECT_TRUE(drawn_with_extremes(c.model, c.position));
    }
    // The table's own heading for WHO AIDS acute keeps its second line unindented.
    EXPECT_EQ(patient_heading(ModelKind::who, 3).title_line_2, "averaged over 13-week periods");
}

// One case for each kind of series after the patients: state cost, resource cost, hours and
// category total. Of these only the state cost is drawn with extremes, and only the hours get a
// new axis label.
TEST(GraphHeadingTest, CostGraphsArePerWeekAndHoursGraphsCountHours) {
    const ModelKind model = ModelKind::who;
    struct Case {
        SeriesHeading table;
        const char* title_line_1;
        const char* axis_label;
        bool with_extremes;
    };
    const Case cases[] = {
        {state_cost_tables(model, 4).at(0).heading,
         "                 Total Cost per week of all Resources for Patients in", "Cost in \x9c",
         true},
        {resource_cost_table(model, formats::ResourceCategory::drugs, 2, "AZT", 4),
         "     Total Cost per week of AZT for all patients", "Cost in \x9c", false},
        {hours_table(model, 3, "NURSE", 4), "  Total Hours worked per week by NURSE for all patients",
         "Number of hours", false},
        {category_total_tables(model, 4).at(3).heading,
         "     Total Cost per week of All Resources for all patients", "Cost in \x9c", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title_line_1);
        SeriesHeading graph = graph_heading(model, c.table, 4);
        EXPECT_EQ(graph.position, c.table.position);
        EXPECT_EQ(graph.title_line_1, c.title_line_1);
        // The second title line is compared with the table's, as cost and hours graphs change only
        // the first.
        EXPECT_EQ(graph.title_line_2, c.table.title_line_2);
        EXPECT_EQ(graph.axis_label, c.axis_label);
        EXPECT_EQ(drawn_with_extremes(model, c.table.position), c.with_extremes);
    }
}

TEST(GraphHeadingTest, OutputHeadingsFollowTheFileOrder) {
    formats::ResourceTable resources;
    // A single named resource in the second category shows that names reach the right entry, past
    // the whole personnel block.
    resources.entry(formats::ResourceCategory::facilities, 1).name = "CLINIC";
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        SCOPED_TRACE(static_cast<int>(model));
        std::vector<SeriesHeading> patients = output_headings(model, false, resources, 13);
        ASSERT_EQ(patients.size(), static_cast<std::size_t>(formats::series_count(model)));
        std::vector<SeriesHeading> costs = output_headings(model, true, resources, 13);
        // Stops the test on a wrong size, so that the indexing below stays in range.
        ASSERT_EQ(costs.size(), formats::cost_output_record_count(model));
        for (std::size_t p = 0; p < costs.size(); ++p) {
            // Index and position must agree throughout, which fails if a block is missing, doubled
            // or out of order.
            EXPECT_EQ(costs[p].position, p);
        }
        const std::size_t clinic =
            formats::resource_cost_position(model, formats::resource_entry_number(
                                                       formats::ResourceCategory::facilities, 1));
        // The title still says "Total Cost of", without "per week", because the list holds table
        // headings and not graph headings.
        EXPECT_EQ(costs[clinic].title_line_1, "     Total Cost of CLINIC for all patients");
    }
}

}  // namespace
}  // namespace output
