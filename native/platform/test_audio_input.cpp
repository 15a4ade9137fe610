#include "platform/test_audio_input.h"

#include <cstdlib>

#include "platform/fake_audio_input.h"

namespace talvino::platform {

std::shared_ptr<AudioInput> testAudioInput() {
    const char* file = std::getenv("TALVINO_AUDIO_FILE");
    if (!file || !*file) return systemAudioInput();
    // An unreadable file leaves a machine without microphones: recording then fails with "no_mic"
    // rather than silently listening to a real device the caller asked to replace.
    auto script = wavFileScript(file);
    return std::make_shared<FakeAudioInput>(script ? std::move(script).value() : FakeScript{});
}

}  // namespace talvino::platform
