// The WAV file that stands in for the microphone in test builds: any bytes give a script or an
// error, and a script's device has channels, a rate and blocks to deliver.
#include <cstdint>
#include <span>

#include "platform/fake_audio_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::platform;
    const auto script = wavScript(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    if (!script) return 0;
    const FakeDevice& device = script.value().devices.at(0);
    if (device.config.channels == 0 || device.config.sampleRate == 0 || device.blockSamples == 0) __builtin_trap();
    return 0;
}
