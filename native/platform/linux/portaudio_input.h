#pragma once
#include <memory>

#include "platform/audio_input.h"

namespace talvino::platform {

// The microphones of this machine through PortAudio (ALSA, PulseAudio or JACK underneath).
std::shared_ptr<AudioInput> portAudioInput();

}  // namespace talvino::platform
