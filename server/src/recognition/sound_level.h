#pragma once
// Whether a recording holds anything loud enough to be speech. A web recording of silence (a
// muted microphone, a press on the button with nothing said) is answered "no speech" instead of
// whatever the recogniser would make of the noise floor.
#include <vector>

namespace talvino::server {

// Some 30 ms stretch of the 16 kHz samples has a level above -45 dBFS (RMS).
bool hasAudibleSound(const std::vector<float>& samples16k);

}  // namespace talvino::server
