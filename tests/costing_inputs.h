#pragma once

// The files a costing reads, for tests of the costing commands: a saved WHO patient-state
// output of a 5-year run by 4-week intervals with its covariance and link files, a resource
// list and an allocation, every value different enough to tell the series apart.

#include <filesystem>
#include <string>
#include <vector>

#include "formats/allocation_record.h"
#include "formats/covariance.h"
#include "formats/output_series.h"
#include "formats/resource_table.h"
#include "formats/text_lines.h"

namespace testsupport {

struct CostingInputs {
    std::vector<formats::OutputSeriesRecord> patients;
    formats::CovarianceRecord covariances;
    std::vector<std::string> link_lines;
    formats::ResourceTable resources;
    formats::AllocationRecord allocation;

    /// RUN1.PS2, RUN1.COV, RUN1.LN2, LIST.RES and ALLOC.ST2 in `folder`.
    void save(const std::filesystem::path& folder) const {
        formats::save_output_series(folder / "RUN1.PS2", patients);
        formats::save_covariance(folder / "RUN1.COV", covariances);
        formats::save_text_lines(folder / "RUN1.LN2", link_lines);
        formats::save_resource_table(folder / "LIST.RES", resources);
        formats::save_allocation(folder / "ALLOC.ST2", allocation, formats::ModelKind::who);
    }
};

/// A simulation link file of a 5-year run of 12 iterations.
inline std::vector<std::string> simulation_link_lines() {
    std::vector<std::string> lines(13);
    lines[0] = "                         SUMMARY OF SIMULATION RUN";
    lines[6] = "    Natural History file     :-     CITY.AD2";
    lines[7] = "    Run Data file            :-     FIVE.RDT";
    lines.push_back("      Duration of run    :- 5 years");
    lines.push_back("      Reporting interval :- 4 week(s)");
    lines.push_back("      Gamma distribution for transition times");
    lines.push_back("      Number of iterations :- 12");
    lines.push_back("");
    lines.push_back("      Total number of new patients = 0");
    return lines;
}

inline CostingInputs who_costing_inputs() {
    CostingInputs in;
    for (int s = 0; s < 7; ++s) {
        formats::OutputSeriesRecord series;
        for (int k = 1; k <= 65; ++k) {
            series.mean[k] = static_cast<float>(s + 1) * 1.25f + k / 9.0f;
            series.std_dev[k] = k / 11.0f;
            series.minimum[k] = static_cast<float>(s);
            series.maximum[k] = static_cast<float>(s + k);
        }
        series.last_update_time = 260;
        series.interval_weeks = 4;
        in.patients.push_back(series);
    }
    for (int k = 1; k <= 65; ++k) {
        for (int slot = 1; slot <= 15; ++slot) {
            in.covariances.slots[k][slot] = static_cast<float>(slot - 8) / (k + 3);
        }
    }
    in.link_lines = simulation_link_lines();
    for (int e = 1; e <= 30; ++e) {
        in.resources.entries[e] = {"Resource " + std::to_string(e), e * 3.33L};
    }
    for (int s = 1; s <= 6; ++s) {
        in.allocation.monthly_amount[s][0][s] = 10 * s;
        in.allocation.monthly_amount[s][1][11 - s] = 2.5L * s;
        in.allocation.regime_percent[s] = {{30, 30, 30, 10}};
        in.allocation.regime_includes[s][1][s] = 1;
        in.allocation.regime_includes[s][4][10 - s] = 1;
    }
    return in;
}

}  // namespace testsupport
