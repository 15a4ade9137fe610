/*
 * Checks appendMono and isConvertible. Each block of interleaved samples in a supported format is
 * scaled into floats, averaged across channels into mono, and appended to an output vector. The
 * tests pin the scale for each format, the handling of a short last channel group, the float
 * summation order, and which formats are accepted.
 */
#include "production/sample_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace talvino::production {
namespace {

using platform::SampleFormat;

// Gives appendMono a fresh output vector, so each case sees only the samples produced from its own
// block.
template <class S>
std::vector<float> convert(SampleFormat format, std::vector<S> block, std::uint16_t channels) {
    std::vector<float> out;
    appendMono(format, block.data(), block.size(), channels, out);
    return out;
}

TEST(SampleConversion, EachFormatMapsToTheUnitRange) {
    struct Case {
        const char* what;
        std::vector<float> got;
        std::vector<float> expected;
    };
    // Worked values: i16 divides by 32768 (16384 → 0.5). u16 first subtracts 32768 (49152 → 16384
    // → 0.5, and 0 → -1). i32 maps 1<<30 to 0.5 and its minimum to -1. A channel count of zero
    // behaves like one.
    const Case cases[] = {
        {"f32 unchanged", convert<float>(SampleFormat::F32, {0.25f, -1.5f}, 1), {0.25f, -1.5f}},
        {"i16", convert<std::int16_t>(SampleFormat::I16, {-32768, 16384, 32767, 0}, 1), {-1.0f, 0.5f, 32767.0f / 32768.0f, 0.0f}},
        {"i32", convert<std::int32_t>(SampleFormat::I32, {std::numeric_limits<std::int32_t>::min(), 1 << 30}, 1), {-1.0f, 0.5f}},
        {"u16", convert<std::uint16_t>(SampleFormat::U16, {32768, 0, 65535, 49152}, 1), {0.0f, -1.0f, 32767.0f / 32768.0f, 0.5f}},
        {"zero channels count as mono", convert<std::int16_t>(SampleFormat::I16, {-32768, 16384}, 0), {-1.0f, 0.5f}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(SampleConversion, StereoBlockOfFiveSamplesGivesThreeMonoSamples) {
    // The short last group is still divided by the channel count.
    EXPECT_EQ(convert<float>(SampleFormat::F32, {0.2f, 0.4f, 0.6f, 0.8f, 0.5f}, 2),
              (std::vector<float>{(0.2f + 0.4f) / 2.0f, (0.6f + 0.8f) / 2.0f, 0.25f}));
    // Three i16 samples over two channels: (0.5 + -0.5) / 2 = 0, then the lone 0.5 divided by 2
    // gives 0.25.
    EXPECT_EQ(convert<std::int16_t>(SampleFormat::I16, {16384, -16384, 16384}, 2), (std::vector<float>{0.0f, 0.25f}));
    // Seven samples over three channels leave a single sample, 49152 → 0.5, in the last group, so
    // the last output is 0.5 / 3.
    EXPECT_EQ(convert<std::uint16_t>(SampleFormat::U16, {65535, 65535, 65535, 0, 0, 0, 49152}, 3).back(), 0.5f / 3.0f);
}

TEST(SampleConversion, MixingSumsInFloatInSampleOrder) {
    // In order: (1e8 + 1) rounds back to 1e8 in float, minus 1e8 gives 0. Any other order, or
    // a double accumulator, would give 1/3.
    EXPECT_EQ(convert<float>(SampleFormat::F32, {1e8f, 1.0f, -1e8f}, 3), (std::vector<float>{0.0f}));
}

TEST(SampleConversion, BlocksAppendToWhatIsAlreadyCaptured) {
    std::vector<float> out = {0.5f};
    std::vector<std::int16_t> block = {16384, 16384};
    // The stereo pair gives (0.5 + 0.5) / 2 = 0.5, which lands after the existing 0.5 instead of
    // replacing it.
    appendMono(SampleFormat::I16, block.data(), block.size(), 2, out);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f}));
}

TEST(SampleConversion, OnlyFourFormatsAreConvertible) {
    for (auto format : {SampleFormat::F32, SampleFormat::I16, SampleFormat::I32, SampleFormat::U16})
        EXPECT_TRUE(isConvertible(format)) << platform::sampleFormatName(format);
    for (auto format : {SampleFormat::I8, SampleFormat::I64, SampleFormat::U8, SampleFormat::U32, SampleFormat::U64,
                        SampleFormat::F64})
        EXPECT_FALSE(isConvertible(format)) << platform::sampleFormatName(format);
}

}  // namespace
}  // namespace talvino::production
