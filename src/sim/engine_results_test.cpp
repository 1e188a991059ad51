// The engine's results, recorded: every model under both families over both horizons of
// the demo's run data, on a small cohort of known and generated patients whose members
// pass through every state. A change anywhere in the engine that moves any mean, standard
// deviation, minimum, maximum or covariance by one bit fails here.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine_fingerprint.h"
#include "sim/example_data.h"
#include "sim/simulation.h"

namespace sim {
namespace {

using formats::DistributionFamily;
using formats::ModelKind;

constexpr formats::RunDataRecord kTenYears{10, 13};  // TENYEARS.RDT
constexpr formats::RunDataRecord kFiveYears{5, 4};   // FIVEYRS.RDT

struct Case {
    ModelKind model;
    DistributionFamily family;
    formats::RunDataRecord run_data;
    std::uint64_t fingerprint;
};

std::string hex(std::uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::uint64_t simulated_fingerprint(const Case& c, const formats::NaturalHistoryData& history) {
    const std::vector<formats::PatientRecord> known = example::mixed_cohort(c.model, 120, 100);
    const std::vector<formats::PatientRecord> generated = example::mixed_cohort(c.model, 36, 250);
    SimulationSetup setup;
    setup.model = c.model;
    setup.natural_history = &history;
    setup.run_data = c.run_data;
    setup.family = c.family;
    setup.number_of_runs = 4;
    RandomStreams streams;
    Simulation simulation(setup, streams);
    EXPECT_TRUE(run_simulation(simulation, {known, generated}));
    return testsupport::results_fingerprint(simulation);
}

std::uint64_t simulated_fingerprint(const Case& c) {
    return simulated_fingerprint(c, example::natural_history(c.model));
}

/// The Simple model's two transitions at their usual means, with other Gamma shapes.
formats::NaturalHistoryData simple_with_gamma_shapes(formats::Real6 first, formats::Real6 second) {
    formats::SimpleModelData data = example::simple_data();
    const formats::Real6 means[] = {96.0L, 18.0L};
    const formats::Real6 shapes[] = {first, second};
    for (int k = 1; k <= 2; ++k) {
        formats::DistributionParams params = formats::transition_params(data, k);
        params.gamma_r = formats::to_real6(shapes[k - 1]);
        params.gamma_lamda = formats::to_real6(params.gamma_r / means[k - 1]);
        formats::set_transition_params(data, k, params);
    }
    return example::uniform_natural_history(data);
}

TEST(EngineResults, EveryModelFamilyAndHorizonGivesTheRecordedStatistics) {
    const Case cases[] = {
        {ModelKind::simple, DistributionFamily::weibull, kTenYears, 0x42ec1ec989fc3abb},
        {ModelKind::simple, DistributionFamily::weibull, kFiveYears, 0xd10b3df35995b8aa},
        {ModelKind::simple, DistributionFamily::gamma, kTenYears, 0x109fd09da568ac48},
        {ModelKind::simple, DistributionFamily::gamma, kFiveYears, 0xb247628b0bd09799},
        {ModelKind::who, DistributionFamily::weibull, kTenYears, 0x7bfda4bb38bbb918},
        {ModelKind::who, DistributionFamily::weibull, kFiveYears, 0x2b5c1b7c0e66f007},
        {ModelKind::who, DistributionFamily::gamma, kTenYears, 0xd9566a86c8664889},
        {ModelKind::who, DistributionFamily::gamma, kFiveYears, 0xa3c02b85b058100c},
        {ModelKind::cdc, DistributionFamily::weibull, kTenYears, 0xfc01977eed9dc0cf},
        {ModelKind::cdc, DistributionFamily::weibull, kFiveYears, 0xadb46d7421c9d0df},
        {ModelKind::cdc, DistributionFamily::gamma, kTenYears, 0x1e2fedba7321768b},
        {ModelKind::cdc, DistributionFamily::gamma, kFiveYears, 0xd1fa7d7a9a627827},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "model " << static_cast<int>(c.model) << ", "
                     << (c.family == DistributionFamily::gamma ? "gamma" : "weibull") << ", "
                     << c.run_data.run_length_years << " years");
        EXPECT_EQ(hex(simulated_fingerprint(c)), hex(c.fingerprint));
    }
}

// Fitted Gamma shapes are seldom whole numbers: below 1 the draw is the fractional one
// alone, above 1 a whole part and a fraction, each with its own rejection loop.
TEST(EngineResults, GammaShapesWithAFractionGiveTheRecordedStatistics) {
    const struct {
        formats::Real6 first_shape;
        formats::Real6 second_shape;
        std::uint64_t fingerprint;
    } cases[] = {
        {0.8L, 1.5L, 0x24ceb99372c41966},
        {2.5L, 3.25L, 0xe46478faf1796bf7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shapes " << static_cast<double>(c.first_shape)
                                          << " and " << static_cast<double>(c.second_shape));
        const Case run{ModelKind::simple, DistributionFamily::gamma, kTenYears, c.fingerprint};
        EXPECT_EQ(hex(simulated_fingerprint(
                      run, simple_with_gamma_shapes(c.first_shape, c.second_shape))),
                  hex(c.fingerprint));
    }
}

}  // namespace
}  // namespace sim
