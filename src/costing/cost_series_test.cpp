/*
 * Checks the costing against figures worked by hand: the positions and totals of the cost series,
 * the scaling by unit cost and monthly amount, and the deviation of a weighted sum. The fixture
 * starts with empty resources, allocation and covariances; a test fills in what it needs and costs
 * a flat set of patient series in which the intervals are alike. The costed series come back
 * without the patient series in front, so indices run through 30 resource costs, S state costs, 10
 * hours series and 4 totals. The WeightedSd tests skip the fixture and call that function
 * directly.
 */
#include "costing/cost_series.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "costing/weekly_use.h"
#include "formats/cost_output.h"

namespace costing {
namespace {

using formats::CostTotal;
using formats::ModelKind;
using formats::OutputSeriesRecord;
using formats::Real6;

/// The patient series of a finished output: 3 patients in every state and interval, with
/// a deviation of 1, between 2 and 5, over 13-week intervals of a 10-year run.
std::vector<OutputSeriesRecord> patients_of(ModelKind model) {
    OutputSeriesRecord series;
    series.minimum = formats::IntervalValues::filled(2);
    series.maximum = formats::IntervalValues::filled(5);
    series.mean = formats::IntervalValues::filled(3);
    series.std_dev = formats::IntervalValues::filled(1);
    series.last_update_time = 520;
    series.interval_weeks = 13;
    // One series more than there are living states: 3 for simple, 7 for WHO and 13 for CDC.
    return std::vector<OutputSeriesRecord>(static_cast<std::size_t>(formats::series_count(model)),
                                           series);
}

// Holds the inputs as members, because CostingInputs takes the patients as a span and the rest by
// reference, so they must outlive the call. gtest builds a new fixture for each test, so amounts
// set in one do not reach another.
class CostSeriesTest : public ::testing::Test {
  protected:
    // Replaces patients with the flat set for the model before costing it. A test that alters the
    // series must call cost_series itself, or its changes are lost. Resources, allocation and
    // covariances keep what the test put in them.
    std::vector<OutputSeriesRecord> cost(ModelKind model) {
        patients = patients_of(model);
        return cost_series({.model = model,
                            .patient_series = patients,
                            .covariances = covariances,
                            .resources = resources,
                            .allocation = allocation,
                            .run_length_weeks = 520});
    }

    std::vector<OutputSeriesRecord> patients;
    formats::CovarianceRecord covariances;
    formats::ResourceTable resources;
    formats::AllocationRecord allocation;
};

TEST_F(CostSeriesTest, RecordCountsAndPositions) {
    // Positions count from 0 and begin with the patient series. For simple, 3 patient, 30
    // resource, 2 state and 10 hours series put the first total at 45 and the last at 48, one
    // below the count of 49.
    EXPECT_EQ(formats::cost_output_record_count(ModelKind::simple), 49u);
    EXPECT_EQ(formats::cost_output_record_count(ModelKind::who), 57u);
    EXPECT_EQ(formats::cost_output_record_count(ModelKind::cdc), 69u);
    EXPECT_EQ(formats::cost_total_position(ModelKind::simple, CostTotal::personnel), 45u);
    EXPECT_EQ(formats::cost_total_position(ModelKind::simple, CostTotal::facilities), 46u);
    EXPECT_EQ(formats::cost_total_position(ModelKind::simple, CostTotal::drugs), 47u);
    EXPECT_EQ(formats::cost_total_position(ModelKind::simple, CostTotal::all), 48u);
    // WHO has 7 patient series, so state 4 is at 7 + 30 + 3 = 40.
    EXPECT_EQ(formats::state_cost_position(ModelKind::who, 4), 40u);
    // CDC has 13 patient series, so resource 3 is at 13 + 2 = 15 and hours 3 at 13 + 30 + 12 + 2 =
    // 57.
    EXPECT_EQ(formats::resource_cost_position(ModelKind::cdc, 3), 15u);
    EXPECT_EQ(formats::hours_position(ModelKind::cdc, 3), 57u);

    // One unit of every resource a month, at a cost that tells the resources apart, so
    // each total sums its own category only.
    for (int e = 1; e <= kResources; ++e) {
        // With the number as the cost, resources 1 to 10 sum to 55, 11 to 20 to 155 and 21 to 30
        // to 255, 465 together.
        resources.entries[e].unit_cost = e;
    }
    // Filled for the largest number of states, so one allocation serves all three models below.
    for (int s = 1; s <= formats::kMaxAllocationStates; ++s) {
        for (int r = 1; r <= 10; ++r) {
            allocation.monthly_amount[s][0][r] = 1;
            allocation.monthly_amount[s][1][r] = 1;
            // A drug's use depends on its place in a regime and on the share of patients there.
            // All ten drugs in regime 1, followed by 100 per cent, come to the same one unit a
            // month as the other kinds.
            allocation.regime_includes[s][1][r] = 1;
        }
        allocation.regime_percent[s][1] = 100;
    }
    for (ModelKind model : {ModelKind::simple, ModelKind::who, ModelKind::cdc}) {
        const std::vector<OutputSeriesRecord> series = cost(model);
        // Read after cost(), which has just replaced patients with the set for this model.
        const std::size_t n = patients.size();
        // Fatal on failure, since the lookups below index into series without a range check.
        ASSERT_EQ(n + series.size(), formats::cost_output_record_count(model));
        const float states = static_cast<float>(formats::allocation_state_count(model));
        // A position includes the n patient series that come first in the output; series lacks
        // them, so n is taken off.
        auto mean_at = [&](std::size_t position) { return series[position - n].mean[1]; };
        // 3 patients in each state, a quarter of a unit a week each.
        EXPECT_EQ(mean_at(formats::resource_cost_position(model, 7)), 0.75f * 7 * states);
        // Quarters times small whole numbers are exact in single precision, so equality needs no
        // tolerance.
        EXPECT_EQ(mean_at(formats::cost_total_position(model, CostTotal::personnel)),
                  0.75f * 55 * states);
        EXPECT_EQ(mean_at(formats::cost_total_position(model, CostTotal::facilities)),
                  0.75f * 155 * states);
        EXPECT_EQ(mean_at(formats::cost_total_position(model, CostTotal::drugs)),
                  0.75f * 255 * states);
        EXPECT_EQ(mean_at(formats::cost_total_position(model, CostTotal::all)),
                  0.75f * 465 * states);
        // One state's patients use all 30 resources, so no factor for the number of states
        // appears.
        EXPECT_EQ(mean_at(formats::state_cost_position(model, 1)), 0.75f * 465);
        EXPECT_EQ(mean_at(formats::hours_position(model, 4)), 0.75f * states);
        for (const OutputSeriesRecord& record : series) {
            EXPECT_EQ(record.last_update_time, 520);
            EXPECT_EQ(record.interval_weeks, 13);
            EXPECT_EQ(record.start_time, 0);
            EXPECT_EQ(record.last_change_time, 0);
            EXPECT_EQ(record.run_value, formats::IntervalValues{});
        }
    }
}

TEST_F(CostSeriesTest, FortyHoursAtTenAnHourForThreePatients) {
    resources.entries[1] = {"Doctor", 10};
    // 40 hours a month count as 10 a week, at four weeks to the month. At 10 an hour a patient
    // costs 100 a week, so a mean of 3 gives 300, the minimum of 2 gives 200 and the maximum of 5
    // gives 500.
    allocation.monthly_amount[2][formats::kPersonnelKind][1] = 40;
    for (int interval_weeks : {1, 13, 26}) {
        // cost() would put back 13-week intervals, so this test prepares the patients and calls
        // cost_series directly.
        patients = patients_of(ModelKind::simple);
        for (auto& series : patients) {
            series.interval_weeks = interval_weeks + 0.5L;  // only the whole weeks are kept
        }
        const std::vector<OutputSeriesRecord> series = cost_series({.model = ModelKind::simple,
                                                                    .patient_series = patients,
                                                                    .covariances = covariances,
                                                                    .resources = resources,
                                                                    .allocation = allocation,
                                                                    .run_length_weeks = 520});
        const OutputSeriesRecord& doctor = series[0];
        EXPECT_EQ(doctor.mean[7], 300);
        EXPECT_EQ(doctor.minimum[7], 200);
        EXPECT_EQ(doctor.maximum[7], 500);
        EXPECT_EQ(doctor.std_dev[7], 100);
        EXPECT_EQ(doctor.interval_weeks, interval_weeks);
        // With two states the hours begin at index 30 + 2. The unit cost plays no part in them: 3
        // patients at 10 hours a week make 30.
        const OutputSeriesRecord& hours = series[30 + 2];
        EXPECT_EQ(hours.mean[7], 30);
        EXPECT_EQ(hours.std_dev[7], 10);
        const OutputSeriesRecord& aids = series[30 + 1];  // state 2's cost
        EXPECT_EQ(aids.mean[7], 300);
        EXPECT_EQ(aids.std_dev[7], 100);
        EXPECT_EQ(series[30].mean[7], 0);  // state 1 uses nothing
    }
}

TEST_F(CostSeriesTest, AResourceOfCostZeroAndAnEmptyName) {
    resources.entries[2] = {"Social worker", 0};
    resources.entries[5] = {"", 20};  // no name: costed like any other
    for (int s = 1; s <= 6; ++s) {
        // 80 hours a month are 20 a week, and the 4 hours of resource 5 are 1 a week.
        allocation.monthly_amount[s][formats::kPersonnelKind][2] = 80;
        allocation.monthly_amount[s][formats::kPersonnelKind][5] = 4;
    }
    const std::vector<OutputSeriesRecord> series = cost(ModelKind::who);
    const OutputSeriesRecord& free_of_cost = series[1];
    EXPECT_EQ(free_of_cost.mean, formats::IntervalValues{});
    EXPECT_EQ(free_of_cost.minimum, formats::IntervalValues{});
    EXPECT_EQ(free_of_cost.maximum, formats::IntervalValues{});
    EXPECT_EQ(free_of_cost.std_dev, formats::IntervalValues{});
    // One hour a week at a cost of 20, for 3 patients in each of 6 states, is 360.
    EXPECT_EQ(series[4].mean[1], 6 * 3 * 20);
    // The same 360 by another route: here 20 is the weekly hours of resource 2, not a cost. The
    // index passes 30 resource costs, 6 state costs and the first hours series.
    EXPECT_EQ(series[30 + 6 + 1].mean[1], 6 * 3 * 20);  // its hours are still counted
}

TEST_F(CostSeriesTest, DeviationOfATotalIsTheSumOfDeviations) {
    resources.entries[1].unit_cost = 4;  // 1 a week per patient
    resources.entries[2].unit_cost = 4;
    allocation.monthly_amount[1][formats::kPersonnelKind][1] = 1;
    allocation.monthly_amount[1][formats::kPersonnelKind][2] = 1;
    const std::vector<OutputSeriesRecord> series = cost(ModelKind::simple);
    EXPECT_EQ(series[0].std_dev[1], 1);
    EXPECT_EQ(series[1].std_dev[1], 1);
    // 30 resource, 2 state and 10 hours series come first, so 42 is personnel, 43 facilities and
    // 45 the total of all.
    const OutputSeriesRecord& personnel = series[42];
    EXPECT_EQ(personnel.std_dev[1], 2);  // not the square root of 2
    EXPECT_EQ(personnel.mean[1], 6);
    EXPECT_EQ(personnel.minimum[1], 4);
    EXPECT_EQ(series[45].std_dev[1], 2);
    EXPECT_EQ(series[43].std_dev[1], 0);
}

TEST(WeightedSd, FromDeviationsAndCovariances) {
    // Two states carry weights below; the third series has none and takes no part.
    std::vector<OutputSeriesRecord> patients(3);
    patients[0].std_dev[5] = 3;
    patients[1].std_dev[5] = 4;
    formats::CovarianceRecord covariances;
    const std::vector<Real6> weights = {1, 2};
    // No covariance: the root of the summed squares of the weighted deviations.
    EXPECT_EQ(weighted_sd(weights, patients, covariances, 5), std::sqrt(9.0f + 64.0f));
    // Slot 1 is the pair (1, 2), which adds 2 * 1 * 2 * 1.5 = 6 to the 73 from the deviations.
    covariances.slots[5][1] = 1.5f;
    EXPECT_EQ(weighted_sd(weights, patients, covariances, 5), std::sqrt(9.0f + 64.0f + 6.0f));
    // V is 73 - 400 = -327, which has no real root, so the result is 0.
    covariances.slots[5][1] = -100;  // V below zero
    EXPECT_EQ(weighted_sd(weights, patients, covariances, 5), 0);
    covariances.slots[5][1] = -73.0f / 4;  // V exactly zero
    EXPECT_EQ(weighted_sd(weights, patients, covariances, 5), 0);
    EXPECT_EQ(weighted_sd(weights, patients, covariances, 6), 0);  // another interval
}

TEST(WeightedSd, EveryPairHasItsSlot) {
    // Six WHO states of deviation 0 whose only covariance is the pair (2, 5): the slot
    // of (2, 5) among six states is 5 + 3 = 8.
    std::vector<OutputSeriesRecord> patients(7);
    formats::CovarianceRecord covariances;
    // State 1 pairs with states 2 to 6 in slots 1 to 5; (2, 3), (2, 4) and (2, 5) then take 6, 7
    // and 8.
    covariances.slots[1][8] = 2;
    std::vector<Real6> weights(6, 0);
    weights[1] = 3;
    weights[4] = 5;
    // The deviations are 0, so V is the covariance term alone: 2 * 3 * 5 * 2 = 60.
    EXPECT_EQ(weighted_sd(weights, patients, covariances, 1), std::sqrt(60.0f));
    weights[4] = 0;
    weights[3] = 5;  // the pair (2, 4): slot 7 holds nothing
    EXPECT_EQ(weighted_sd(weights, patients, covariances, 1), 0);
}

}  // namespace
}  // namespace costing
