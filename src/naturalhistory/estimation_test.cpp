/*
 * Runs the Gamma and Weibull searches on inputs with known answers, directly and through
 * estimate_transition_parameters. A Transition owns the inputs and four result values, and its
 * slots() lets the estimator write into them, so a test reads the outcome from the same object
 * afterwards. A RecordingObserver passed alongside logs the start and finish of a search, which
 * shows whether the Weibull search ran at all. Expected figures cover good fits, failures that
 * store 0, and borderline cases where a neighbouring step is kept.
 */
#include "naturalhistory/estimation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace naturalhistory {
namespace {

// Shapes lie on the grid of the search steps, up to the six-byte rounding of each step.
constexpr double kOnGrid = 1e-9;

/// One transition's slots, starting from earlier results that a search may overwrite.
struct Transition {
    TransitionDuration times;
    // A successful fit stores positive values and a failed one stores 0, so a result still at -1
    // afterwards proves that no search wrote to it.
    Real6 r = -1;
    Real6 lamda = -1;
    Real6 alpha = -1;
    Real6 beta = -1;

    // The returned slots hold references into this object, so the Transition must outlive them.
    TransitionSlots slots() { return {times, r, lamda, alpha, beta}; }
};

// Keeps the order of the calls as text and the reported pairs separately. A search that is skipped
// leaves no entry in either list.
class RecordingObserver : public EstimationObserver {
  public:
    void search_started(formats::DistributionFamily family) override {
        events.push_back(name(family) + " started");
    }
    void search_finished(formats::DistributionFamily family, bool reliable, Real6 first,
                         Real6 second) override {
        events.push_back(name(family) + (reliable ? " reliable" : " unreliable"));
        results.push_back({first, second});
    }

    std::vector<std::string> events;
    std::vector<std::pair<Real6, Real6>> results;

  private:
    static std::string name(formats::DistributionFamily family) {
        return family == formats::DistributionFamily::gamma ? "gamma" : "weibull";
    }
};

// In the first case lamda is r / M = 3.36 / 60 = 0.056. The Weibull mean is alpha * Gamma(1 + 1 /
// beta), so alpha is about 60 / 0.8856 = 67.75.
TEST(Estimation, FitsTheWorkedExamples) {
    const struct {
        TransitionDuration times;
        double r;
        double lamda;
        double beta;
        double alpha;
    } cases[] = {
        // 67 coarse steps, the last within 0.01 of zero; the fine steps end there again.
        {{60, 24, 10}, 3.36, 0.056, 2.09, 67.75},
        {{60, 120, 90}, 1.51, 1.51 / 60, 1.38, 65.75},
    };
    for (const auto& c : cases) {
        Transition t{c.times};
        RecordingObserver observer;
        EXPECT_TRUE(estimate_transition_parameters(t.slots(), &observer));
        EXPECT_NEAR(static_cast<double>(t.r), c.r, kOnGrid) << c.times.mean_months;
        EXPECT_NEAR(static_cast<double>(t.lamda), c.lamda, kOnGrid) << c.times.mean_months;
        EXPECT_NEAR(static_cast<double>(t.beta), c.beta, kOnGrid) << c.times.mean_months;
        // The expected alpha is written to two decimals, hence a tolerance of half a unit in the
        // second one.
        EXPECT_NEAR(static_cast<double>(t.alpha), c.alpha, 0.005) << c.times.mean_months;
        EXPECT_EQ(t.times, c.times) << "inputs kept";
        EXPECT_EQ(observer.events,
                  (std::vector<std::string>{"gamma started", "gamma reliable", "weibull started",
                                            "weibull reliable"}));
        // Stops the test here if a result is absent, because the next lines index into the list.
        ASSERT_EQ(observer.results.size(), 2u);
        EXPECT_EQ(observer.results[0].first, t.r);
        // The Weibull pair is reported as alpha, then beta, so the shape is the second value here,
        // while the Gamma shape r comes first.
        EXPECT_EQ(observer.results[1].second, t.beta);
    }
}

// The Gamma search runs first and succeeds, so r = 0.85 and lamda = 0.85 / 10 survive the later
// failure. The Weibull failure replaces the initial -1 in alpha and beta with 0.
TEST(Estimation, AWeibullShapeBelowTheFirstStepIsUnreliable) {
    // The true shape is about 1: g grows away from zero past 100 without a sign change.
    Transition t{{10, 30, 95}};
    RecordingObserver observer;
    EXPECT_FALSE(estimate_transition_parameters(t.slots(), &observer));
    EXPECT_NEAR(static_cast<double>(t.r), 0.85, kOnGrid);
    EXPECT_NEAR(static_cast<double>(t.lamda), 0.085, kOnGrid);
    EXPECT_EQ(t.alpha, 0);
    EXPECT_EQ(t.beta, 0);
    EXPECT_EQ(t.times, TransitionDuration{}) << "M, T and P cleared";
    EXPECT_EQ(observer.events, (std::vector<std::string>{"gamma started", "gamma reliable",
                                                         "weibull started", "weibull unreliable"}));
}

// The failed Gamma search clears M, T and P, and the Weibull search needs them above 0. That is
// why alpha and beta keep their -1 instead of becoming 0.
TEST(Estimation, ARunawayGammaSearchSkipsTheWeibullSearch) {
    // T far above M with a small P: f stays positive and passes 100.
    Transition t{{1, 999, 1}};
    RecordingObserver observer;
    EXPECT_FALSE(estimate_transition_parameters(t.slots(), &observer));
    EXPECT_EQ(t.r, 0);
    EXPECT_EQ(t.lamda, 0);
    EXPECT_EQ(t.alpha, -1) << "earlier Weibull results kept";
    EXPECT_EQ(t.beta, -1);
    EXPECT_EQ(t.times, TransitionDuration{});
    EXPECT_EQ(observer.events, (std::vector<std::string>{"gamma started", "gamma unreliable"}));
}

TEST(Estimation, GammaSearchKeepsTheStepNearerZero) {
    // The fine steps change sign at 8.10, but f(8.09) is nearer zero.
    GammaFit fit = fit_gamma({12, 6, 5});
    EXPECT_TRUE(fit.reliable);
    EXPECT_NEAR(static_cast<double>(fit.r), 8.09, kOnGrid);
    // The rate must come from the step that was kept, 8.09, and not from the 8.10 where the sign
    // changed.
    EXPECT_NEAR(static_cast<double>(fit.lamda), 8.09 / 12, kOnGrid);
}

TEST(Estimation, WeibullSearchKeepsTheStepNearerZeroAndAcceptsSmallValues) {
    const struct {
        TransitionDuration times;
        bool reliable;
        double beta;
        double alpha;
        const char* why;
    } cases[] = {
        {{5, 22, 99}, true, 1.04, 5.0826, "sign change at 1.05, but g(1.04) is nearer zero"},
        {{14, 15, 71}, true, 10.10, 14.7159, "sign change at 10.11, g(10.10) nearer zero"},
        {{60, 1, 9}, true, 4.76, 65.5329, "no sign change; g levels off at ln 0.91 = -0.094"},
        {{60, 1, 10}, false, 0, 0, "no sign change; g levels off at ln 0.90 = -0.105"},
    };
    for (const auto& c : cases) {
        WeibullFit fit = fit_weibull(c.times);
        EXPECT_EQ(fit.reliable, c.reliable) << c.why;
        EXPECT_NEAR(static_cast<double>(fit.beta), c.beta, kOnGrid) << c.why;
        EXPECT_NEAR(static_cast<double>(fit.alpha), c.alpha, 1e-4) << c.why;
    }
}

// The median of a Gamma distribution lies below its mean, so more than half of the cases fall
// before T = M and P = 50 cannot be met exactly.
TEST(Estimation, MedianAtTheMeanStopsAtTheFirstComputedSignChange) {
    // No Gamma distribution fits; the cut-off of the integrand near 0 gives a sign change
    // at a very small r, which is reported as a fit.
    GammaFit fit = fit_gamma({60, 60, 50});
    EXPECT_TRUE(fit.reliable);
    EXPECT_NEAR(static_cast<double>(fit.r), 0.04, kOnGrid);
    EXPECT_NEAR(static_cast<double>(fit.lamda), 0.04 / 60, kOnGrid);
}

// Calls the two searches separately, so the Weibull one is tested even in rows where
// estimate_transition_parameters would have stopped after the Gamma failure.
TEST(Estimation, InputsThatCannotBeComputedAreUnreliable) {
    const struct {
        TransitionDuration times;
        bool gamma_reliable;
        bool weibull_reliable;
    } cases[] = {
        {{0, 24, 10}, false, false},     // M = 0 would divide by zero
        {{60, 120, 100}, false, false},  // ln(1 - p) = ln 0
        {{1, 999, 100}, true, false},    // the Gamma search succeeds, the Weibull one cannot run
        {{60, 24, 101}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fit_gamma(c.times).reliable, c.gamma_reliable) << c.times.percent_by_time;
        WeibullFit weibull = fit_weibull(c.times);
        EXPECT_EQ(weibull.reliable, c.weibull_reliable) << c.times.percent_by_time;
        if (!weibull.reliable) {
            EXPECT_EQ(weibull.alpha, 0);
            EXPECT_EQ(weibull.beta, 0);
        }
    }
}

TEST(Estimation, RunsWithoutAnObserver) {
    Transition t{{60, 24, 10}};
    EXPECT_TRUE(estimate_transition_parameters(t.slots()));
    EXPECT_NEAR(static_cast<double>(t.beta), 2.09, kOnGrid);
}

// Transition 3 owns entries 2 * 3 - 1 = 5 and 2 * 3 = 6 of both parameter arrays.
TEST(Estimation, FindsTheSlotsOfTransitionK) {
    formats::WhoModelData who;
    who.durations[3] = {60, 24, 10};
    EXPECT_TRUE(estimate_transition_parameters(transition_slots(who, 3)));
    EXPECT_NEAR(static_cast<double>(who.gamma_params[5]), 3.36, kOnGrid);
    EXPECT_NEAR(static_cast<double>(who.gamma_params[6]), 0.056, kOnGrid);
    EXPECT_NEAR(static_cast<double>(who.weibull_params[5]), 67.75, 0.005);
    EXPECT_NEAR(static_cast<double>(who.weibull_params[6]), 2.09, kOnGrid);
    // Entries 4 and 7 belong to transitions 2 and 4. They must stay 0, which would catch an index
    // that is off by one.
    EXPECT_EQ(who.gamma_params[4], 0);
    EXPECT_EQ(who.gamma_params[7], 0);
}

}  // namespace
}  // namespace naturalhistory
