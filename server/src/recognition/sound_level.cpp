#include "recognition/sound_level.h"

#include <algorithm>
#include <cstddef>

namespace talvino::server {
namespace {

constexpr std::size_t kStretch = 480;  // 30 ms at 16 kHz
// -45 dBFS: far below a voice at any usable microphone gain, above the noise a browser's noise
// suppression leaves.
constexpr double kAudibleRms = 0.005623;

}  // namespace

bool hasAudibleSound(const std::vector<float>& samples16k) {
  for (std::size_t start = 0; start < samples16k.size(); start += kStretch) {
    const std::size_t end = std::min(samples16k.size(), start + kStretch);
    double energy = 0;
    for (std::size_t i = start; i < end; ++i) energy += static_cast<double>(samples16k[i]) * samples16k[i];
    // A short last stretch is measured over the full length, so a lone click does not count.
    if (energy / kStretch > kAudibleRms * kAudibleRms) return true;
  }
  return false;
}

}  // namespace talvino::server
