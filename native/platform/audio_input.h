#pragma once
// Microphone access, described by the operations the capture needs: the default input device,
// the list of devices, their names and default configuration, and input streams that hand
// interleaved sample blocks to a callback. Every operation may fail with a description.
//
// Thread safety: an AudioInput may be used from several threads at once. The sample callback
// runs on the audio library's own thread; once an InputStream is destroyed it never runs again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/result.h"

namespace talvino::platform {

// Opaque device handle, meaningful only to the AudioInput that produced it.
struct AudioDevice {
    std::size_t index = 0;
};

// Sample formats a device may report; the capture converts four of them.
enum class SampleFormat { I8, I16, I32, I64, U8, U16, U32, U64, F32, F64 };

// Short name of a format: "I8", "I16", ..., "F64".
const char* sampleFormatName(SampleFormat format);

// Bytes of one sample of this format.
std::size_t sampleFormatSize(SampleFormat format);

struct StreamConfig {
    SampleFormat format = SampleFormat::F32;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 0;  // hertz
};

// One block of interleaved samples in the stream's format; sampleCount counts samples, not frames.
using SampleCallback = std::function<void(const void* samples, std::size_t sampleCount)>;

// A running (or ready) input stream. Destroying it stops the capture; after the destructor has
// returned no callback runs any more.
class InputStream {
public:
    virtual ~InputStream() = default;
    virtual Result<Done> start() = 0;
};

class AudioInput {
public:
    virtual ~AudioInput() = default;

    // The device the system uses for input right now, if any.
    virtual std::optional<AudioDevice> defaultInputDevice() = 0;
    // All audio devices, input or not, in the library's order.
    virtual Result<std::vector<AudioDevice>> devices() = 0;
    // True when the device has at least one input configuration.
    virtual bool offersInput(const AudioDevice& device) = 0;
    virtual Result<std::string> deviceName(const AudioDevice& device) = 0;
    virtual Result<StreamConfig> defaultInputConfig(const AudioDevice& device) = 0;
    // An input stream with the library's default buffer size; not started yet.
    virtual Result<std::unique_ptr<InputStream>> buildInputStream(const AudioDevice& device, const StreamConfig& config,
                                                                  SampleCallback callback) = 0;
    // Looks again for the devices of the machine, so that a microphone plugged in after start-up
    // is seen. Does nothing while a stream exists (device handles would change under it); may
    // take as long as probing the sound system does, so it never runs on the main thread.
    virtual void refreshDevices() {}
};

// The machine's audio input (PortAudio on Linux).
std::shared_ptr<AudioInput> systemAudioInput();

}  // namespace talvino::platform
