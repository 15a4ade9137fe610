/*
 * Checks resampleTo16k. The output length is n * 16000 / rate, rounded half away from zero. Values
 * are interpolated linearly between neighbouring input samples, and the last sample is repeated
 * past the end. Input already at 16 kHz comes back unchanged, while empty input or a zero rate
 * gives empty output.
 */
#include "production/resample.h"

#include <gtest/gtest.h>

#include <numeric>

namespace talvino::production {
namespace {

std::vector<float> ramp(std::size_t n) {
    std::vector<float> samples(n);
    std::iota(samples.begin(), samples.end(), 0.0f);
    return samples;
}

TEST(Resample, OutputLengthIsTheRoundedRatio) {
    struct Case {
        std::size_t n;
        std::uint32_t rate;
        std::size_t expected;
    };
    // 42946 * 16000 / 22050 is about 31162.63, which rounds to 31163; 1 sample at 48000 gives
    // 0.33, which rounds to 0.
    const Case cases[] = {
        {48000, 48000, 16000}, {44100, 44100, 16000}, {42946, 22050, 31163},
        {5, 32000, 3},  // 2.5 rounds away from zero
        {1, 48000, 0},  {3, 8000, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resampleTo16k(std::vector<float>(c.n, 0.1f), c.rate).size(), c.expected) << c.n << " at " << c.rate;
}

TEST(Resample, InterpolatesLinearlyAndRepeatsTheLastSample) {
    // At 8 kHz each output step is half an input sample: positions 0, 0.5, 1 and 1.5, the last
    // lying past the end and taking the final value.
    EXPECT_EQ(resampleTo16k({0.0f, 1.0f}, 8000), (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f}));
    // 48 kHz lands exactly on every third sample.
    auto down = resampleTo16k(ramp(9), 48000);
    EXPECT_EQ(down, (std::vector<float>{0.0f, 3.0f, 6.0f}));
    // 44.1 kHz: position i * 2.75625, interpolated in float from a fraction computed in double.
    auto odd = resampleTo16k(ramp(100), 44100);
    ASSERT_EQ(odd.size(), 36u);
    // On a ramp the value equals the position: 35 * 2.75625 = 96.46875, and 100 * 16000 / 44100 =
    // 36.28 rounds to 36 outputs.
    EXPECT_FLOAT_EQ(odd[1], 2.75625f);
    EXPECT_FLOAT_EQ(odd[35], 96.46875f);
}

TEST(Resample, SixteenKilohertzAndEmptyInputsPassThrough) {
    auto samples = ramp(10);
    EXPECT_EQ(resampleTo16k(samples, 16000), samples);
    EXPECT_TRUE(resampleTo16k({}, 48000).empty());
    EXPECT_TRUE(resampleTo16k(samples, 0).empty());
}

}  // namespace
}  // namespace talvino::production
