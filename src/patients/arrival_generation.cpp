#include "patients/arrival_generation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "formats/run_data.h"
#include "sim/variates.h"

namespace patients {

namespace {

using formats::to_real6;

constexpr Real6 kWeeksPerYear = formats::kWeeksPerYear;

/// A whole number 1..100 drawn from the arrival stream.
int draw_percent_point(sim::RandomStreams& streams) {
    return static_cast<int>(
        std::trunc(sim::uniform_between(1.0L, 101.0L, streams, sim::kArrivalStream)));
}

/// The first entry k (1..count) whose running sum of percentages reaches `point`. Points
/// beyond the sum (possible only when the sum is short of 100) take the last entry.
template <typename Percentages>
int pick_by_percent(const Percentages& percent, int count, int point) {
    int sum = 0;
    for (int k = 1; k <= count; ++k) {
        sum += percent[k];
        if (point <= sum) {
            return k;
        }
    }
    return count;
}

class ArrivalClock {
  public:
    ArrivalClock(const ArrivalSetUp& set_up, sim::RandomStreams& streams)
        : set_up_(set_up), streams_(streams) {}

    Real6 time() const { return arrival_clock_; }

    void advance() {
        switch (set_up_.arrival_rule) {
            case ArrivalRule::constant:
                arrival_clock_ = to_real6(arrival_clock_ + set_up_.constant_interval_weeks);
                break;
            case ArrivalRule::poisson:
                arrival_clock_ =
                    to_real6(arrival_clock_ + sim::negexp(set_up_.mean_interval_weeks, streams_,
                                                          sim::kArrivalStream));
                break;
            case ArrivalRule::time_dependent_poisson:
                advance_by_yearly_rate();
                break;
            case ArrivalRule::none:
                break;
        }
    }

  private:
    void advance_by_yearly_rate() {
        // A 40-year run can reach its end exactly and draw once more; that draw takes the
        // rate of the last year there is.
        int year = std::min(year_index_ + 1, kRateYears);
        Real6 mean = to_real6(kWeeksPerYear / set_up_.yearly_arrival_rate[year]);
        arrival_clock_ =
            to_real6(arrival_clock_ + sim::negexp(mean, streams_, sim::kArrivalStream));
        // The year moves on at most one year per arrival, so it can lag behind the clock.
        if (std::trunc(arrival_clock_ / kWeeksPerYear) > year_index_) {
            ++year_index_;
        }
    }

    const ArrivalSetUp& set_up_;
    sim::RandomStreams& streams_;
    Real6 arrival_clock_ = 0.0L;
    int year_index_ = 0;
};

}  // namespace

std::vector<formats::PatientRecord> generate_new_patients(const ArrivalSetUp& set_up,
                                                          formats::ModelKind model,
                                                          int run_length_years,
                                                          sim::RandomStreams& streams) {
    std::vector<formats::PatientRecord> patients;
    if (set_up.arrival_rule == ArrivalRule::none) {
        return patients;
    }
    // An interval of 0 would never reach the run end.
    if (auto problem = arrival_problem(set_up, model, run_length_years)) {
        throw std::invalid_argument(*problem);
    }
    const Real6 end = static_cast<Real6>(run_length_years) * kWeeksPerYear;
    const int state_count = formats::max_arrival_state(model);
    ArrivalClock clock(set_up, streams);
    while (clock.time() <= end) {
        clock.advance();
        int category = pick_by_percent(set_up.category_percent, formats::kCategories,
                                       draw_percent_point(streams));
        int state = pick_by_percent(set_up.state_percent, state_count, draw_percent_point(streams));
        if (clock.time() < end) {
            formats::PatientRecord record;
            record.patient_group =
                static_cast<std::int16_t>((category - 1) / formats::kAgeGroups + 1);
            record.age_group = static_cast<std::int16_t>((category - 1) % formats::kAgeGroups + 1);
            record.initial_state = static_cast<std::int16_t>(state);
            record.start_time = std::trunc(clock.time());
            patients.push_back(record);
        }
    }
    return patients;
}

}  // namespace patients
