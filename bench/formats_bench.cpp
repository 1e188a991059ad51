// Codec costs on the paths that repeat: the run driver reads the profile file at every run,
// the output menu reads series records one by one, and every save encodes a whole record.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "formats/natural_history_file.h"
#include "formats/output_series.h"
#include "formats/patient_record.h"

namespace {

using namespace formats;

// The process id in the name keeps benchmark processes running at the same time from overwriting
// each other's file.
std::filesystem::path scratch(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("aidssim-bench-") + std::to_string(::getpid()) + "-" + name);
}

void BM_ReadProfileFile(benchmark::State& state) {
    std::filesystem::path path = scratch("COHORT.PT3");
    std::vector<PatientRecord> patients;
    for (int k = 0; k < state.range(0); ++k) {
        // The cycles 4, 3 and 7 share no factor, so the first three fields go through all 84
        // combinations before repeating, which even the 100-patient case covers; k = 100 gives 1,
        // 2, 3 and 100.
        patients.push_back({static_cast<std::int16_t>(1 + k % 4),
                            static_cast<std::int16_t>(1 + k % 3),
                            static_cast<std::int16_t>(1 + k % 7), static_cast<Real6>(k % 520)});
    }
    // Written once, ahead of the timed loop, so that the loop measures reading alone.
    save_patients(path, patients);
    for (auto _ : state) {
        benchmark::DoNotOptimize(read_patients(path));
    }
    // Counts patients, not files, so the rates of the two file sizes compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadProfileFile)->Arg(100)->Arg(10000);

void BM_NaturalHistoryCodec(benchmark::State& state) {
    NaturalHistory history;
    for (auto& group : history.data) {
        for (auto& block : group) {
            // The CDC form has to be in place before the loop below fills its parameters through
            // cdc().
            block.model_data = empty_model_data(ModelKind::cdc);
            for (auto& p : block.cdc().gamma_params)
                p = 1.2345L;
        }
    }
    for (auto _ : state) {
        Bytes bytes = encode_natural_history(history);
        // Decoding takes the same model kind the blocks were filled with; one item is a full
        // encode and decode.
        benchmark::DoNotOptimize(decode_natural_history(bytes, ModelKind::cdc));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NaturalHistoryCodec);

void BM_OutputSeriesCodec(benchmark::State& state) {
    OutputSeriesRecord record;
    // Counts from 1 up to and including kMaxIntervals, leaving element 0 as constructed; mean[13]
    // becomes 6.5.
    for (int k = 1; k <= kMaxIntervals; ++k)
        record.mean[k] = k * 0.5f;
    record.last_update_time = 520;
    record.interval_weeks = 13;
    for (auto _ : state) {
        Bytes bytes = encode_output_series(record);
        benchmark::DoNotOptimize(decode_output_series(bytes));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OutputSeriesCodec);

}  // namespace
