#pragma once
// A scripted AudioInput: devices, failures, delays and the sample blocks a stream delivers are
// all given up front. Used by the tests and to replay a WAV file in place of a microphone.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio_input.h"

namespace talvino::platform {

struct FakeDevice {
    std::string name;
    bool input = true;
    bool nameFails = false;
    std::optional<std::string> configError;  // defaultInputConfig fails with this description
    StreamConfig config{SampleFormat::F32, 1, 48000};
    std::optional<std::string> openError;   // buildInputStream fails
    std::optional<std::string> startError;  // start fails
    std::chrono::milliseconds startDelay{0};  // start() blocks this long before succeeding
    // Interleaved samples in config.format, delivered by a started stream in blocks of
    // blockSamples, one block every blockInterval; once they are used up the stream is silent.
    std::vector<std::uint8_t> data;
    std::size_t blockSamples = 480;
    std::chrono::milliseconds blockInterval{1};
    // Deliver every block inside start(), before it returns: a replayed file is then recorded
    // whole however soon the recording is stopped.
    bool deliverOnStart = false;

    // Data from float samples; the device format is F32.
    static std::vector<std::uint8_t> floatData(const std::vector<float>& samples);
};

struct FakeScript {
    std::vector<FakeDevice> devices;
    std::optional<std::size_t> defaultDevice;  // index into devices
    bool enumerationFails = false;
};

class FakeAudioInput : public AudioInput {
public:
    explicit FakeAudioInput(FakeScript script) : script_(std::move(script)) {}

    std::optional<AudioDevice> defaultInputDevice() override;
    Result<std::vector<AudioDevice>> devices() override;
    bool offersInput(const AudioDevice& device) override;
    Result<std::string> deviceName(const AudioDevice& device) override;
    Result<StreamConfig> defaultInputConfig(const AudioDevice& device) override;
    Result<std::unique_ptr<InputStream>> buildInputStream(const AudioDevice& device, const StreamConfig& config,
                                                          SampleCallback callback) override;
    // Devices plugged in since the last refresh appear, unless a stream exists.
    void refreshDevices() override;

    // A device plugged in now: seen only after the next refresh, as with a real sound system.
    void plugIn(FakeDevice device, bool makeDefault);
    // Refreshes that did look again (no stream existed).
    int refreshes() const { return refreshes_.load(); }

    // Streams built and not yet destroyed; lets a test see a capture thread wind down.
    int liveStreams() const { return liveStreams_.load(); }
    // Which device the last stream was built on.
    std::optional<std::size_t> lastOpenedDevice() const;

private:
    FakeScript script_;
    std::vector<std::pair<FakeDevice, bool>> plugged_;
    std::atomic<int> refreshes_{0};
    std::atomic<int> liveStreams_{0};
    mutable std::mutex mutex_;
    std::optional<std::size_t> lastOpened_;
};

// A single device, named after the file, whose stream delivers all the file's samples (16-bit or
// 32-bit PCM, 32-bit float WAV) in 10 ms blocks as soon as it starts. Fails with a description for
// any other file.
Result<FakeScript> wavFileScript(const std::string& path);
// The same from the file's bytes; `path` names the device and the errors.
Result<FakeScript> wavScript(std::span<const std::uint8_t> bytes, const std::string& path);

}  // namespace talvino::platform
