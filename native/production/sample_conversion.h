#pragma once
// Turns one interleaved block from the device into mono 32-bit float samples.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio_input.h"

namespace talvino::production {

// The device formats the capture accepts: F32, I16, I32 and U16.
bool isConvertible(platform::SampleFormat format);

// Converts `count` interleaved samples of `format` to float and appends them to `out`, mixed to
// mono when there are two or more channels: each group of `channels` samples becomes their sum
// (accumulated in float, in order) divided by `channels`, also for a short last group.
// `format` must be convertible.
void appendMono(platform::SampleFormat format, const void* block, std::size_t count, std::uint16_t channels,
                std::vector<float>& out);

}  // namespace talvino::production
