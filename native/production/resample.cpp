/*
 * Converts a mono recording to the recogniser's rate. Each output index is mapped back to a
 * fractional position in the input, and the output takes a linear blend of the two input samples
 * on either side of that position.
 */
#include "production/resample.h"

#include <cmath>

namespace talvino::production {

std::vector<float> resampleTo16k(const std::vector<float>& samples, std::uint32_t rate) {
    // A rate of 0 cannot come from a working device; it would make the ratio infinite.
    if (samples.empty() || rate == 0) return {};
    if (rate == kRecognitionRate) return samples;

    const std::size_t n = samples.size();
    const double ratio = static_cast<double>(kRecognitionRate) / static_cast<double>(rate);
    // For 48000 samples at 48000 Hz the ratio is 1/3, so m is round(16000.0), which gives 16000
    // output samples.
    const auto m = static_cast<std::size_t>(std::llround(ratio * static_cast<double>(n)));
    std::vector<float> out(m);
    for (std::size_t i = 0; i < m; ++i) {
        const double position = static_cast<double>(i) / ratio;
        const auto k = static_cast<std::size_t>(std::floor(position));
        const float a = k < n ? samples[k] : 0.0f;
        // At 44100 Hz, output 1 falls at position 2.75625, so k is 2 and f is 0.75625. At the last
        // input sample, b repeats a and the output stays flat.
        const float b = k + 1 < n ? samples[k + 1] : a;
        const auto f = static_cast<float>(position - static_cast<double>(k));
        out[i] = a + (b - a) * f;
    }
    return out;
}

}  // namespace talvino::production
