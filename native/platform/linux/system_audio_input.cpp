/*
 * Supplies the system audio input as the PortAudio-backed microphone source.
 */
#include "platform/audio_input.h"
#include "platform/linux/portaudio_input.h"

namespace talvino::platform {

std::shared_ptr<AudioInput> systemAudioInput() { return portAudioInput(); }

}  // namespace talvino::platform
