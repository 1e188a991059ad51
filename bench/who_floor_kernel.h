#pragma once

// The WHO model with Weibull times as straight-line double code: one patient at a time
// through its states with no calendar, no queues and no allocation, the same generator and
// the same order of draws as the engine, the same spreading of stays over cells and the
// same folding of runs in Float4. It is the floor of the algorithm, the yardstick of the
// engine benchmark; its results agree with the engine's to rounding, not bit for bit.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/model_kind.h"
#include "formats/natural_history.h"
#include "formats/output_series.h"
#include "formats/patient_record.h"
#include "formats/run_data.h"

namespace floorkernel {

using formats::Float4;

inline constexpr int kSeries = 7;  // HIV+, PGL, ARC, AIDS acute, remission, terminal, dead
inline constexpr int kLiving = kSeries - 1;
inline constexpr int kPairs = kLiving * (kLiving - 1) / 2;
inline constexpr int kCells = formats::kMaxIntervals;

struct Category {
    std::array<double, 7> scale_weeks{};  // 4 x the Weibull scale of transition 1..6
    std::array<double, 7> inverse_shape{};
    std::array<int, 6> path_percent{};
    double remission_weeks = 0.0;
    double acute_weeks = 0.0;
    int terminal_percent = 0;
    std::array<int, 19> death_percent{};  // by episode 1..18
    double terminal_min_days = 0.0;
    double terminal_max_days = 0.0;
};

class WhoFloorKernel {
  public:
    WhoFloorKernel(const formats::NaturalHistoryData& history, formats::RunDataRecord run_data,
                   std::span<const formats::PatientRecord> cohort)
        : cohort_(cohort.begin(), cohort.end()),
          run_length_(run_data.run_length_years * 52.0),
          width_(run_data.collection_interval_weeks),
          cells_(std::min(kCells, static_cast<int>(std::ceil(run_length_ / width_)) + 1)) {
        for (int group = 1; group <= formats::kPatientGroups; ++group) {
            for (int age = 1; age <= formats::kAgeGroups; ++age) {
                const formats::WhoModelData& who =
                    history[static_cast<std::size_t>(group)][static_cast<std::size_t>(age)].who();
                Category& c = categories_[static_cast<std::size_t>(
                    formats::category_index(group, age))];
                for (std::size_t k = 1; k <= 6; ++k) {
                    c.scale_weeks[k] = 4.0 * static_cast<double>(who.weibull_params[2 * k - 1]);
                    c.inverse_shape[k] = 1.0 / static_cast<double>(who.weibull_params[2 * k]);
                }
                for (std::size_t i = 1; i <= 5; ++i) {
                    c.path_percent[i] = who.path_percent[i];
                }
                c.remission_weeks = who.aids_cycle.mean_remission_weeks;
                c.acute_weeks = who.aids_cycle.acute_days / 7.0;
                c.terminal_percent = who.aids_cycle.terminal_percent;
                for (std::size_t n = 1; n <= 18; ++n) {
                    c.death_percent[n] = who.aids_cycle.episode_death_percent[n];
                }
                c.terminal_min_days = who.terminal_days.terminal_min_days;
                c.terminal_max_days = who.terminal_days.terminal_max_days;
            }
        }
        for (std::size_t i = 1; i < states_.size(); ++i) {
            states_[i] = i * 1000 + 7;
        }
        for (auto& s : minimum_) {
            s.fill(formats::kMinimumStart);
        }
    }

    /// Run `run` of `runs`, every patient of the cohort, folded.
    void run_one(int run, int runs) {
        for (auto& s : run_value_) {
            s.fill(0.0f);
        }
        for (const formats::PatientRecord& p : cohort_) {
            simulate(p);
        }
        fold(run == 1, run == runs, static_cast<Float4>(runs));
    }

    /// The mean of series s (1..7) over the cells, once every run has ended.
    double mean_total(int s) const {
        double total = 0.0;
        for (int k = 1; k <= kCells; ++k) {
            total += mean_[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
        }
        return total;
    }

  private:
    static constexpr std::uint64_t kModulus = 2147483647;

    std::uint64_t next(int stream) {
        std::uint64_t& x = states_[static_cast<std::size_t>(stream)];
        const std::uint64_t p = 742938285 * x;
        const std::uint64_t r = (p & kModulus) + (p >> 31);
        x = r >= kModulus ? r - kModulus : r;
        return x;
    }
    double uniform(int stream) { return static_cast<double>(next(stream)) / kModulus; }
    int path() { return static_cast<int>(1 + 100 * next(2) / kModulus); }
    double weibull(const Category& c, int k) {
        const double v = -std::log(1.0 - uniform(3));
        return c.scale_weeks[static_cast<std::size_t>(k)] *
               std::pow(v, c.inverse_shape[static_cast<std::size_t>(k)]);
    }

    // The stay from `from` to `to` spread over its cells, each receiving its share of the
    // cell width.
    void stay(int s, double from, double to) {
        auto& cells = run_value_[static_cast<std::size_t>(s)];
        const double inverse = 1.0 / width_;
        const int first = static_cast<int>(from * inverse) + 1;
        const int last = static_cast<int>(to * inverse) + 1;
        if (first == last) {
            cells[static_cast<std::size_t>(first)] += static_cast<Float4>((to - from) * inverse);
            return;
        }
        cells[static_cast<std::size_t>(first)] +=
            static_cast<Float4>((first * width_ - from) * inverse);
        for (int k = first + 1; k < last; ++k) {
            cells[static_cast<std::size_t>(k)] += 1.0f;
        }
        cells[static_cast<std::size_t>(last)] +=
            static_cast<Float4>((to - (last - 1) * width_) * inverse);
    }

    // One patient from its start to the run length: `entered` is when it entered the
    // state it is in, `due` when it leaves it.
    void simulate(const formats::PatientRecord& p) {
        const double end = run_length_;
        double entered = p.start_time;
        if (entered >= end) {
            return;
        }
        const Category& c = categories_[static_cast<std::size_t>(
            formats::category_index(p.patient_group, p.age_group))];
        const auto& percent = c.path_percent;
        enum class State { hiv, pgl, arc, aids } state = State::hiv;
        switch (p.initial_state) {
            case 2:
                state = State::pgl;
                break;
            case 3:
                state = State::arc;
                break;
            case 4:
                stay(2, entered, entered);
                state = State::aids;
                break;
            default:
                break;
        }
        double due = 0.0;
        if (state == State::hiv) {
            const int r = path();
            const int to = r <= percent[1] ? 1 : r <= percent[1] + percent[2] ? 2 : 3;
            for (int k = 1; k <= 3; ++k) {
                if (k == to) {
                    due = entered + weibull(c, k);
                } else {
                    next(3);
                }
            }
            if (due >= end) {
                stay(1, entered, end);
                return;
            }
            stay(1, entered, due);
            entered = due;
            state = to == 1 ? State::pgl : to == 2 ? State::arc : State::aids;
        }
        if (state == State::pgl) {
            const int to = path() <= percent[4] ? 4 : 5;
            if (to == 4) {
                due = entered + weibull(c, 4);
                next(3);
            } else {
                next(3);
                due = entered + weibull(c, 5);
            }
            if (due >= end) {
                stay(2, entered, end);
                return;
            }
            stay(2, entered, due);
            entered = due;
            state = to == 4 ? State::aids : State::arc;
        }
        if (state == State::arc) {
            due = entered + weibull(c, 6);
            if (due >= end) {
                stay(3, entered, end);
                return;
            }
            stay(3, entered, due);
            entered = due;
        }
        // AIDS: remissions (5) and acute episodes (4) until death, through the terminal
        // state (6) or not.
        for (int episode = 1;; ++episode) {
            due = entered - c.remission_weeks * std::log(uniform(3));
            if (due >= end) {
                stay(5, entered, end);
                return;
            }
            stay(5, entered, due);
            entered = due;
            const int r1 = path();
            const int r2 = path();
            due = entered + c.acute_weeks;
            const int death = episode <= 18 ? c.death_percent[static_cast<std::size_t>(episode)]
                                            : 100;
            if (due >= end) {
                stay(4, entered, end);
                return;
            }
            stay(4, entered, due);
            entered = due;
            if (r1 > death) {
                continue;
            }
            if (r2 <= c.terminal_percent) {
                const double days =
                    c.terminal_min_days +
                    uniform(1) * (c.terminal_max_days - c.terminal_min_days);
                due = entered + days / 7.0;
                if (due >= end) {
                    stay(6, entered, end);
                    return;
                }
                stay(6, entered, due);
                entered = due;
            }
            stay(7, entered, end);
            return;
        }
    }

    void fold(bool first_run, bool last_run, Float4 n) {
        // Cells past the run length stay 0: after the first run nothing changes there.
        const int cells = first_run ? kCells : cells_;
        for (int s = 1; s <= kSeries; ++s) {
            const auto i = static_cast<std::size_t>(s);
            for (std::size_t k = 1; k <= static_cast<std::size_t>(cells); ++k) {
                const Float4 x = run_value_[i][k];
                mean_[i][k] += x;
                maximum_[i][k] = std::max(maximum_[i][k], x);
                minimum_[i][k] = std::min(minimum_[i][k], x);
                sum_squares_[i][k] += x * x;
                if (last_run) {
                    const Float4 mean = mean_[i][k];
                    const Float4 v = std::max(sum_squares_[i][k] - mean * mean / n, 0.0f);
                    sum_squares_[i][k] = std::sqrt(v / n);
                    mean_[i][k] = mean / n;
                }
            }
        }
        for (std::size_t k = 1; k <= static_cast<std::size_t>(cells); ++k) {
            std::size_t slot = 0;
            for (std::size_t a = 1; a < kLiving; ++a) {
                for (std::size_t b = a + 1; b <= kLiving; ++b, ++slot) {
                    products_[k][slot] += run_value_[a][k] * run_value_[b][k];
                }
            }
        }
    }

    std::vector<formats::PatientRecord> cohort_;
    double run_length_;
    double width_;
    int cells_;  // the cells a stay can reach
    std::array<Category, formats::kCategories + 1> categories_{};
    std::array<std::uint64_t, 33> states_{};
    // One spare cell: a stay ending on the run length adds 0 to the cell after it.
    using Cells = std::array<Float4, kCells + 2>;
    std::array<Cells, kSeries + 1> run_value_{};
    std::array<Cells, kSeries + 1> mean_{};
    std::array<Cells, kSeries + 1> sum_squares_{};
    std::array<Cells, kSeries + 1> minimum_{};
    std::array<Cells, kSeries + 1> maximum_{};
    std::array<std::array<Float4, kPairs>, kCells + 1> products_{};
};

}  // namespace floorkernel
