#include "production/recording.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "production/sample_conversion.h"

namespace talvino::production {

namespace {

// Either the device's sample rate (the stream runs) or the error that ended the capture thread.
using StartReport = std::variant<std::uint32_t, std::string>;

// Shared by the capture thread and the audio callback. A failure while appending (out of memory)
// marks it unusable: later blocks are dropped and the recording comes out empty.
struct CaptureBuffer {
    std::mutex mutex;
    std::vector<float> samples;
    bool unusable = false;
};

platform::SampleCallback appendTo(std::shared_ptr<CaptureBuffer> buffer, platform::StreamConfig config) {
    return [buffer = std::move(buffer), config](const void* block, std::size_t count) {
        std::lock_guard<std::mutex> lock(buffer->mutex);
        if (buffer->unusable) return;
        try {
            appendMono(config.format, block, count, config.channels, buffer->samples);
        } catch (...) {
            buffer->unusable = true;  // the callback runs on the audio library's thread: nothing may escape
        }
    };
}

// The named input device when one matches exactly, else the default input device.
std::optional<platform::AudioDevice> chooseDevice(platform::AudioInput& input, const std::optional<std::string>& name) {
    if (name) {
        auto all = input.devices();
        if (all) {
            for (const auto& device : all.value()) {
                if (!input.offersInput(device)) continue;
                auto deviceName = input.deviceName(device);
                if (deviceName && deviceName.value() == *name) return device;
            }
        }
    }
    return input.defaultInputDevice();
}

// The capture thread. After its start report it never reports again: it records until a stop
// signal, the loss of the stop sender or the time limit, then hands over what it captured.
void captureSteps(platform::AudioInput& input, const std::optional<std::string>& name, Sender<StartReport>& report,
                  Receiver<StopSignal>& stop, Sender<std::vector<float>>& samples, std::chrono::milliseconds limit) {
    input.refreshDevices();  // a microphone plugged in since the last look is a candidate too
    auto device = chooseDevice(input, name);
    if (!device) {
        report.send(std::string("no_mic"));
        return;
    }
    auto config = input.defaultInputConfig(*device);
    if (!config) {
        report.send("mic_config: " + config.error());
        return;
    }
    if (!isConvertible(config.value().format)) {
        report.send(std::string("mic_config: format ") + platform::sampleFormatName(config.value().format));
        return;
    }
    auto buffer = std::make_shared<CaptureBuffer>();
    auto stream = input.buildInputStream(*device, config.value(), appendTo(buffer, config.value()));
    if (!stream) {
        report.send("mic_open: " + stream.error());
        return;
    }
    auto started = stream.value()->start();
    if (!started) {
        report.send("mic_start: " + started.error());
        return;
    }
    report.send(config.value().sampleRate);

    stop.receiveFor(limit);
    stream.value().reset();

    std::vector<float> captured;
    {
        std::lock_guard<std::mutex> lock(buffer->mutex);
        // The stream is gone, so nothing appends any more: hand the samples over without a copy.
        if (!buffer->unusable) captured = std::move(buffer->samples);
    }
    samples.send(std::move(captured));  // dropped when the recording was cancelled or abandoned
}

void capture(std::shared_ptr<platform::AudioInput> input, std::optional<std::string> name, Sender<StartReport> report,
             Receiver<StopSignal> stop, Sender<std::vector<float>> samples, std::chrono::milliseconds limit) {
    try {
        captureSteps(*input, name, report, stop, samples, limit);
    } catch (...) {
        // Nothing may escape a thread. Whatever was not sent yet is lost with the channel ends:
        // a waiting start sees "mic_timeout", a waiting stop "recording_stop".
    }
}

}  // namespace

std::vector<std::string> listInputDevices(platform::AudioInput& input) {
    input.refreshDevices();
    std::optional<std::string> defaultName;
    if (auto device = input.defaultInputDevice()) {
        auto name = input.deviceName(*device);
        if (name) defaultName = name.value();
    }

    std::vector<std::string> names;
    if (auto all = input.devices()) {
        for (const auto& device : all.value()) {
            if (!input.offersInput(device)) continue;
            auto name = input.deviceName(device);
            if (name) names.push_back(name.value());
        }
    }
    // Only adjacent duplicates go: two different devices may share a name.
    names.erase(std::unique(names.begin(), names.end()), names.end());

    if (defaultName) {
        std::erase(names, *defaultName);
        names.insert(names.begin(), *defaultName);
    }
    return names;
}

Result<Done> startRecording(ProcessState<RecordingState>& state, std::shared_ptr<platform::AudioInput> input,
                            std::optional<std::string> device, const CaptureLimits& limits) {
    auto guard = state.lock();
    if (!guard) return fail(guard.error());
    RecordingState& slot = *guard.value();
    if (slot.active) return fail("recording_active");

    auto [stopSender, stopReceiver] = makeChannel<StopSignal>();
    auto [samplesSender, samplesReceiver] = makeChannel<std::vector<float>>();
    auto [reportSender, reportReceiver] = makeChannel<StartReport>();
    std::thread(capture, std::move(input), std::move(device), std::move(reportSender), std::move(stopReceiver),
                std::move(samplesSender), limits.captureLimit)
        .detach();

    // The guard stays held: a stop or cancel arriving meanwhile sees the outcome of this start.
    auto report = reportReceiver.receiveFor(limits.startReportWait);
    if (!report) return fail("mic_timeout");  // dropping stopSender makes a late thread wind down
    if (auto* error = std::get_if<std::string>(&*report)) return fail(*error);
    slot.active = ActiveRecording{std::move(stopSender), std::move(samplesReceiver), std::get<std::uint32_t>(*report)};
    return Done{};
}

void cancelRecording(ProcessState<RecordingState>& state) {
    auto guard = state.lock();
    if (!guard) return;
    auto& active = guard.value()->active;
    if (!active) return;
    active->stop.send(StopSignal{});
    active.reset();
}

Result<CapturedAudio> stopRecording(ProcessState<RecordingState>& state, const CaptureLimits& limits) {
    std::optional<ActiveRecording> recording;
    {
        auto guard = state.lock();
        if (!guard) return fail(guard.error());
        recording.swap(guard.value()->active);
    }
    if (!recording) return fail("no_recording");

    recording->stop.send(StopSignal{});
    auto samples = recording->samples.receiveFor(limits.samplesWait);
    if (!samples) return fail("recording_stop");
    return CapturedAudio{std::move(*samples), recording->sampleRate};
}

}  // namespace talvino::production
