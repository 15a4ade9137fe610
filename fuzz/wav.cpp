// The WAV file that stands in for the microphone in test builds: any bytes give a script or an
// error, and a script's samples go through the recording's conversion to mono in the blocks the
// stand-in device delivers, as a recording would take them.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/fake_audio_input.h"
#include "production/sample_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::platform;
    const auto script = wavScript(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    if (!script) return 0;
    const FakeDevice& device = script.value().devices.at(0);
    if (device.config.channels == 0 || device.config.sampleRate == 0 || device.blockSamples == 0) __builtin_trap();
    const std::size_t sampleSize = sampleFormatSize(device.config.format);
    const std::size_t blockBytes = device.blockSamples * sampleSize;
    std::vector<float> mono;
    for (std::size_t offset = 0; offset < device.data.size(); offset += blockBytes) {
        const std::size_t bytes = std::min(blockBytes, device.data.size() - offset);
        talvino::production::appendMono(device.config.format, device.data.data() + offset, bytes / sampleSize,
                                        device.config.channels, mono);
    }
    if (mono.size() > device.data.size() / sampleSize) __builtin_trap();
    return 0;
}
