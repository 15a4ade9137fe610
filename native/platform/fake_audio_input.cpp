/*
 * Replays a FakeScript as an audio input: device queries read the script, and each built
 * FakeStream hands its device's bytes to the callback, either inside start() or from its own
 * thread paced by blockInterval. A stream keeps a reference into script_.devices, so
 * refreshDevices appends plugged devices only while the shared live-stream count is zero. A mutex
 * guards the plugged list, the refresh and the last-opened index.
 */
#include "platform/fake_audio_input.h"

#include <condition_variable>
#include <algorithm>
#include <cstring>
#include <thread>

namespace talvino::platform {

std::vector<std::uint8_t> FakeDevice::floatData(const std::vector<float>& samples) {
    // Raw float bytes in the host's byte order.
    std::vector<std::uint8_t> bytes(samples.size() * sizeof(float));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

namespace {

// Delivers the scripted blocks on a thread of its own, like an audio library's callback thread.
class FakeStream : public InputStream {
public:
    FakeStream(const FakeDevice& device, SampleCallback callback, std::atomic<int>& live)
        : device_(device), callback_(std::move(callback)), live_(live) {
        // Counted from construction, so a stream that was built but never started still holds off
        // refreshDevices.
        ++live_;
    }

    ~FakeStream() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock that deliver() holds except while waiting, so a callback in
            // progress finishes first and the wait wakes at once.
            stopping_ = true;
        }
        wake_.notify_all();
        // Joining is what guarantees no callback after the destructor returns; with deliverOnStart
        // no thread was started.
        if (thread_.joinable()) thread_.join();
        --live_;
    }

    Result<Done> start() override {
        if (device_.startDelay.count() > 0) std::this_thread::sleep_for(device_.startDelay);
        if (device_.startError) return fail(*device_.startError);
        if (device_.deliverOnStart) {
            deliverAll();
            return Done{};
        }
        thread_ = std::thread([this] { deliver(); });
        return Done{};
    }

private:
    void deliverAll() {
        const std::size_t sampleSize = sampleFormatSize(device_.config.format);
        for (std::size_t offset = 0; offset < device_.data.size(); offset += device_.blockSamples * sampleSize) {
            // The last block may be short: with F32 and 480 samples a block is 1920 bytes, so 2000
            // bytes give 480 samples, then 20.
            std::size_t bytes = std::min(device_.blockSamples * sampleSize, device_.data.size() - offset);
            callback_(device_.data.data() + offset, bytes / sampleSize);
        }
    }

    void deliver() {
        const std::size_t sampleSize = sampleFormatSize(device_.config.format);
        const std::size_t blockBytes = device_.blockSamples * sampleSize;
        std::size_t offset = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_ && offset < device_.data.size()) {
            std::size_t bytes = std::min(blockBytes, device_.data.size() - offset);
            callback_(device_.data.data() + offset, bytes / sampleSize);
            offset += bytes;
            // Returns early when the destructor sets stopping_, instead of sleeping out the
            // interval.
            wake_.wait_for(lock, device_.blockInterval, [this] { return stopping_; });
        }
    }

    const FakeDevice& device_;
    SampleCallback callback_;
    std::atomic<int>& live_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

std::optional<AudioDevice> FakeAudioInput::defaultInputDevice() {
    if (!script_.defaultDevice) return std::nullopt;
    return AudioDevice{*script_.defaultDevice};
}

Result<std::vector<AudioDevice>> FakeAudioInput::devices() {
    if (script_.enumerationFails) return fail("device enumeration failed");
    std::vector<AudioDevice> all;
    // Handles are positions in script_.devices.
    for (std::size_t i = 0; i < script_.devices.size(); ++i) all.push_back(AudioDevice{i});
    return all;
}

// at() throws std::out_of_range for an index the script lacks.
bool FakeAudioInput::offersInput(const AudioDevice& device) { return script_.devices.at(device.index).input; }

Result<std::string> FakeAudioInput::deviceName(const AudioDevice& device) {
    const FakeDevice& d = script_.devices.at(device.index);
    if (d.nameFails) return fail("device name unavailable");
    return d.name;
}

Result<StreamConfig> FakeAudioInput::defaultInputConfig(const AudioDevice& device) {
    const FakeDevice& d = script_.devices.at(device.index);
    if (d.configError) return fail(*d.configError);
    return d.config;
}

Result<std::unique_ptr<InputStream>> FakeAudioInput::buildInputStream(const AudioDevice& device, const StreamConfig&,
                                                                      SampleCallback callback) {
    const FakeDevice& d = script_.devices.at(device.index);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the open error is checked, so a failed open still counts as last opened.
        lastOpened_ = device.index;
    }
    if (d.openError) return fail(*d.openError);
    // The requested config is ignored: the stream delivers in the device's own config.format.
    return std::unique_ptr<InputStream>(std::make_unique<FakeStream>(d, std::move(callback), liveStreams_));
}

void FakeAudioInput::refreshDevices() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (liveStreams_.load() > 0) return;  // a stream refers to its device: the list stays as it is
    ++refreshes_;
    for (auto& [device, makeDefault] : plugged_) {
        script_.devices.push_back(std::move(device));
        // The index is taken after the append, so it points at the device just added.
        if (makeDefault) script_.defaultDevice = script_.devices.size() - 1;
    }
    plugged_.clear();
}

void FakeAudioInput::plugIn(FakeDevice device, bool makeDefault) {
    std::lock_guard<std::mutex> lock(mutex_);
    plugged_.emplace_back(std::move(device), makeDefault);
}

std::optional<std::size_t> FakeAudioInput::lastOpenedDevice() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastOpened_;
}

}  // namespace talvino::platform
