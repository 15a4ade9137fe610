// AudioInput over PortAudio. PortAudio converts to 32-bit float on its own, so every device
// reports F32; the device's channel count is capped at two (virtual ALSA devices such as
// "default" or "pulse" claim dozens of channels, and the capture mixes to mono anyway).
#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/linux/portaudio_input.h"

namespace talvino::platform {

namespace {

// Workaround: ALSA's configuration probing, run inside Pa_Initialize, prints pages of "ALSA lib
// ..." lines about PCMs that this machine lacks. The host keeps standard error for its own
// failure lines, so ALSA's diagnostics are dropped.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Workaround: PortAudio probes JACK too, and JACK reports a missing server ("jack server is not
// running") on standard error through its own handlers.
void quietJack(const char*) {}

// One PortAudio session for the whole process; PortAudio's calls are not thread-safe, so every
// call outside the audio callback goes through this lock.
class PortAudioSession {
public:
    PortAudioSession() {
        snd_lib_error_set_handler(quietAlsa);
        jack_set_error_function(quietJack);
        jack_set_info_function(quietJack);
        status_ = Pa_Initialize();
    }
    ~PortAudioSession() {
        if (status_ == paNoError) Pa_Terminate();
    }
    PortAudioSession(const PortAudioSession&) = delete;
    PortAudioSession& operator=(const PortAudioSession&) = delete;

    bool ready() const { return status_ == paNoError; }
    std::string initError() const { return Pa_GetErrorText(status_); }
    std::mutex& lock() { return mutex_; }

private:
    PaError status_;
    std::mutex mutex_;
};

class PortAudioStream : public InputStream {
public:
    PortAudioStream(std::shared_ptr<PortAudioSession> session, SampleCallback callback, int channels,
                    std::shared_ptr<std::atomic<int>> live)
        : session_(std::move(session)), callback_(std::move(callback)), channels_(channels), live_(std::move(live)) {
        ++*live_;
    }

    ~PortAudioStream() override {
        if (stream_) {
            std::lock_guard<std::mutex> lock(session_->lock());
            Pa_AbortStream(stream_);
            Pa_CloseStream(stream_);  // no callback runs after this returns
        }
        --*live_;
    }

    PaError open(const AudioDevice& device, double sampleRate) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(static_cast<PaDeviceIndex>(device.index));
        PaStreamParameters input{};
        input.device = static_cast<PaDeviceIndex>(device.index);
        input.channelCount = channels_;
        input.sampleFormat = paFloat32;
        input.suggestedLatency = info ? info->defaultLowInputLatency : 0.05;
        PaError status = Pa_OpenStream(&stream_, &input, nullptr, sampleRate, paFramesPerBufferUnspecified, paClipOff,
                                       &PortAudioStream::onSamples, this);
        if (status != paNoError) stream_ = nullptr;
        return status;
    }

    Result<Done> start() override {
        std::lock_guard<std::mutex> lock(session_->lock());
        PaError status = Pa_StartStream(stream_);
        if (status != paNoError) return fail(Pa_GetErrorText(status));
        return Done{};
    }

private:
    static int onSamples(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                         PaStreamCallbackFlags, void* self) {
        auto* stream = static_cast<PortAudioStream*>(self);
        if (input) stream->callback_(input, frames * static_cast<unsigned long>(stream->channels_));
        return paContinue;
    }

    std::shared_ptr<PortAudioSession> session_;
    SampleCallback callback_;
    int channels_;
    std::shared_ptr<std::atomic<int>> live_;
    PaStream* stream_ = nullptr;
};

class PortAudioInput : public AudioInput {
public:
    std::optional<AudioDevice> defaultInputDevice() override {
        auto session = this->session();
        std::lock_guard<std::mutex> lock(session->lock());
        if (!session->ready()) return std::nullopt;
        PaDeviceIndex index = Pa_GetDefaultInputDevice();
        if (index == paNoDevice || index < 0) return std::nullopt;
        return AudioDevice{static_cast<std::size_t>(index)};
    }

    Result<std::vector<AudioDevice>> devices() override {
        auto session = this->session();
        std::lock_guard<std::mutex> lock(session->lock());
        if (!session->ready()) return fail(session->initError());
        PaDeviceIndex count = Pa_GetDeviceCount();
        if (count < 0) return fail(Pa_GetErrorText(count));
        std::vector<AudioDevice> all;
        for (PaDeviceIndex i = 0; i < count; ++i) all.push_back(AudioDevice{static_cast<std::size_t>(i)});
        return all;
    }

    bool offersInput(const AudioDevice& device) override {
        auto session = this->session();
        std::lock_guard<std::mutex> lock(session->lock());
        const PaDeviceInfo* info = deviceInfo(*session, device);
        return info && info->maxInputChannels > 0;
    }

    Result<std::string> deviceName(const AudioDevice& device) override {
        auto session = this->session();
        std::lock_guard<std::mutex> lock(session->lock());
        const PaDeviceInfo* info = deviceInfo(*session, device);
        if (!info || !info->name) return fail("device name unavailable");
        return std::string(info->name);
    }

    Result<StreamConfig> defaultInputConfig(const AudioDevice& device) override {
        auto session = this->session();
        std::lock_guard<std::mutex> lock(session->lock());
        const PaDeviceInfo* info = deviceInfo(*session, device);
        if (!info) return fail("device no longer available");
        if (info->maxInputChannels <= 0) return fail("device has no input channels");
        if (info->defaultSampleRate < 1) return fail("device reports no sample rate");
        return StreamConfig{SampleFormat::F32, static_cast<std::uint16_t>(std::min(info->maxInputChannels, 2)),
                            static_cast<std::uint32_t>(info->defaultSampleRate)};
    }

    Result<std::unique_ptr<InputStream>> buildInputStream(const AudioDevice& device, const StreamConfig& config,
                                                          SampleCallback callback) override {
        if (config.format != SampleFormat::F32) return fail("only 32-bit float streams are opened");
        auto session = this->session();
        auto stream = std::make_unique<PortAudioStream>(session, std::move(callback), config.channels, liveStreams_);
        std::lock_guard<std::mutex> lock(session->lock());
        if (!session->ready()) return fail(session->initError());
        PaError status = stream->open(device, config.sampleRate);
        if (status != paNoError) return fail(Pa_GetErrorText(status));
        return std::unique_ptr<InputStream>(std::move(stream));
    }

    // PortAudio lists the devices once, when it starts: it is started again to see a device
    // plugged in since. Never while a stream of the old session is open.
    void refreshDevices() override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!session_ || liveStreams_->load() > 0) return;
        session_.reset();  // the last reference: PortAudio ends here, before it starts again
    }

private:
    // PortAudio starts on first use, so that running commands unrelated to audio never probes
    // the sound system.
    std::shared_ptr<PortAudioSession> session() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!session_) session_ = std::make_shared<PortAudioSession>();
        return session_;
    }

    static const PaDeviceInfo* deviceInfo(const PortAudioSession& session, const AudioDevice& device) {
        if (!session.ready() || device.index >= static_cast<std::size_t>(std::max(Pa_GetDeviceCount(), 0))) return nullptr;
        return Pa_GetDeviceInfo(static_cast<PaDeviceIndex>(device.index));
    }

    std::mutex mutex_;
    std::shared_ptr<PortAudioSession> session_;
    std::shared_ptr<std::atomic<int>> liveStreams_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace

std::shared_ptr<AudioInput> portAudioInput() { return std::make_shared<PortAudioInput>(); }

}  // namespace talvino::platform
