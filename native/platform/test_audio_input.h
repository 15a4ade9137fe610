#pragma once
// Test builds only: the audio input of a test program. When TALVINO_AUDIO_FILE names a WAV file,
// that file stands in for the microphone, which lets machines without one (CI, headless sessions)
// exercise the whole recording path; otherwise the machine's own input. The shipped program is
// never linked with this, so no variable of its environment can replace the microphone.
#include <memory>

#include "platform/audio_input.h"

namespace talvino::platform {

std::shared_ptr<AudioInput> testAudioInput();

}  // namespace talvino::platform
