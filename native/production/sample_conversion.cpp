/*
 * Turns interleaved device blocks in four formats into mono floats. appendMono picks a typed
 * append by format, and toFloat scales each sample into roughly [-1, 1]. With two or more
 * channels, each frame is averaged into one value before it is appended. An unlisted format throws
 * std::logic_error, so callers check isConvertible first.
 */
#include "production/sample_conversion.h"

#include <algorithm>
#include <stdexcept>

namespace talvino::production {

namespace {

float toFloat(float s) { return s; }
// Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
float toFloat(std::int16_t s) { return static_cast<float>(s) / 32768.0f; }
float toFloat(std::int32_t s) { return static_cast<float>(s) / 2147483648.0f; }
// Unsigned samples are centred before scaling: 0 becomes -1.0, 32768 becomes 0.0 and 65535 just
// under 1.0.
float toFloat(std::uint16_t s) { return static_cast<float>(static_cast<int>(s) - 32768) / 32768.0f; }

template <class S>
void append(const S* samples, std::size_t count, std::uint16_t channels, std::vector<float>& out) {
    if (channels <= 1) {
        for (std::size_t i = 0; i < count; ++i) out.push_back(toFloat(samples[i]));
        return;
    }
    // The divisor stays the channel count even for a short last frame. With two channels and a
    // count of 5, the fifth sample ends up alone and is halved.
    const float divisor = static_cast<float>(channels);
    for (std::size_t start = 0; start < count; start += channels) {
        const std::size_t end = std::min(count, start + channels);
        float sum = 0.0f;
        for (std::size_t i = start; i < end; ++i) sum += toFloat(samples[i]);
        out.push_back(sum / divisor);
    }
}

}  // namespace

bool isConvertible(platform::SampleFormat format) {
    using platform::SampleFormat;
    return format == SampleFormat::F32 || format == SampleFormat::I16 || format == SampleFormat::I32 ||
           format == SampleFormat::U16;
}

void appendMono(platform::SampleFormat format, const void* block, std::size_t count, std::uint16_t channels,
                std::vector<float>& out) {
    using platform::SampleFormat;
    switch (format) {
        case SampleFormat::F32: return append(static_cast<const float*>(block), count, channels, out);
        case SampleFormat::I16: return append(static_cast<const std::int16_t*>(block), count, channels, out);
        case SampleFormat::I32: return append(static_cast<const std::int32_t*>(block), count, channels, out);
        case SampleFormat::U16: return append(static_cast<const std::uint16_t*>(block), count, channels, out);
        default: throw std::logic_error("unconvertible sample format");
    }
}

}  // namespace talvino::production
