#pragma once
// Brings a recording to the 16 kHz the recogniser expects.
#include <cstdint>
#include <vector>

namespace talvino::production {

inline constexpr std::uint32_t kRecognitionRate = 16000;

// Linear interpolation without filtering. The output holds round(N * 16000 / rate) samples
// (halves away from zero); positions past the last input sample repeat it. A 16 kHz input is
// returned as it is; an empty input, or a rate of 0, gives an empty output.
std::vector<float> resampleTo16k(const std::vector<float>& samples, std::uint32_t rate);

}  // namespace talvino::production
