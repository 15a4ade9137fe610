// Resampling a full-length recording (12 s at 48 kHz) to 16 kHz, against a plain copy of the same
// samples as the baseline of this run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "production/resample.h"

namespace {

std::vector<float> recording() {
    std::vector<float> samples(12 * 48000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * static_cast<float>(std::sin(i * 0.0576));
    return samples;
}

void copyBaseline(benchmark::State& state) {
    const auto samples = recording();
    for (auto _ : state) {
        std::vector<float> copy = samples;
        benchmark::DoNotOptimize(copy.data());
    }
}

void resample12sAt48k(benchmark::State& state) {
    const auto samples = recording();
    for (auto _ : state) {
        auto out = talvino::production::resampleTo16k(samples, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(copyBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(resample12sAt48k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
