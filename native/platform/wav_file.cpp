// Reads a WAV file into a one-device script for FakeAudioInput.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/fake_audio_input.h"

namespace talvino::platform {

namespace {

// These read RIFF fields little-endian. The top byte is widened before shifting, so shifting by 24
// cannot overflow a signed int.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

// The whole file is read into memory. A body that is empty or unreadable then fails in wavScript
// as not a WAV file.
Result<FakeScript> wavFileScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return wavScript(bytes, path);
}

// Walks the chunks after the 12-byte RIFF header. Each chunk is an 8-byte id and size followed by
// its body.
Result<FakeScript> wavScript(std::span<const std::uint8_t> bytes, const std::string& path) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(path + " is not a WAV file");

    std::optional<StreamConfig> config;
    std::vector<std::uint8_t> data;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = le32(&bytes[at + 4]);
        std::size_t body = at + 8;
        // A size that runs past the end is cut to the bytes present, so every read below stays
        // inside the buffer.
        if (size > bytes.size() - body) size = static_cast<std::uint32_t>(bytes.size() - body);  // truncated file
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            // Fields of the fmt chunk: format tag at 0, channels at 2, sample rate at 4 and bits
            // per sample at 14. A shorter fmt chunk is ignored.
            std::uint16_t tag = le16(&bytes[body]);
            std::uint16_t channels = le16(&bytes[body + 2]);
            std::uint32_t rate = le32(&bytes[body + 4]);
            std::uint16_t bits = le16(&bytes[body + 14]);
            // The real tag of an extensible header is the first two bytes of its subformat, at
            // offset 24.
            if (tag == 0xFFFE && size >= 26) tag = le16(&bytes[body + 24]);  // WAVE_FORMAT_EXTENSIBLE
            if (tag == 1 && bits == 16) config = StreamConfig{SampleFormat::I16, channels, rate};
            else if (tag == 1 && bits == 32) config = StreamConfig{SampleFormat::I32, channels, rate};
            else if (tag == 3 && bits == 32) config = StreamConfig{SampleFormat::F32, channels, rate};
            else return fail(path + ": only 16/32-bit PCM and 32-bit float WAV files are supported");
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // A later data chunk replaces an earlier one.
            data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body), bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
            haveData = true;
        }
        // An odd size skips one pad byte. For example, a 5-byte chunk at 12 leads to the next
        // chunk at 12 + 8 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    if (!config || !haveData || config->channels == 0 || config->sampleRate == 0) return fail(path + ": WAV file without format or data");

    FakeDevice device;
    device.name = path;
    device.config = *config;
    device.data = std::move(data);
    // 10 ms blocks, as a sound card would deliver them.
    device.blockSamples = std::max<std::size_t>(1, config->sampleRate / 100) * config->channels;
    device.deliverOnStart = true;
    FakeScript script;
    script.devices.push_back(std::move(device));
    script.defaultDevice = 0;
    return script;
}

}  // namespace talvino::platform
