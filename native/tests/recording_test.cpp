/*
 * Drives startRecording, stopRecording and cancelRecording against FakeAudioInput, a scripted
 * device list whose streams are opened by capture threads. Each test gets one
 * ProcessState<RecordingState>, which holds the single recording slot. The tests cover stereo
 * integer input turned into mono floats, the busy and empty slot codes, falling back to the
 * default device, start error codes, the waits and limits in CaptureLimits, and a stop that
 * arrives while a start is still running. windsDown polls liveStreams to confirm that abandoned
 * threads release their streams.
 */
#include "production/recording.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/fake_audio_input.h"

namespace talvino::production {
namespace {

using namespace std::chrono_literals;
using platform::FakeAudioInput;
using platform::FakeDevice;
using platform::FakeScript;
using platform::SampleFormat;

// A microphone delivering `seconds` of a constant level, 10 ms per block.
FakeDevice microphone(std::string name, float level = 0.5f, double seconds = 0.05, std::uint32_t rate = 48000) {
    // With the defaults, 0.05 s at 48000 Hz gives 2400 samples, delivered in blocks of 480 (10 ms
    // each).
    FakeDevice device{.name = std::move(name)};
    device.config = {SampleFormat::F32, 1, rate};
    device.data = FakeDevice::floatData(std::vector<float>(static_cast<std::size_t>(seconds * rate), level));
    device.blockSamples = rate / 100;
    return device;
}

std::shared_ptr<FakeAudioInput> fake(std::vector<FakeDevice> devices, std::optional<std::size_t> defaultDevice = 0) {
    return std::make_shared<FakeAudioInput>(FakeScript{std::move(devices), defaultDevice});
}

// Streams of abandoned capture threads go away on their own; waits for that.
bool windsDown(const FakeAudioInput& input) {
    // Polls up to 500 times at 10 ms, about five seconds, before giving up.
    for (int i = 0; i < 500 && input.liveStreams() > 0; ++i) std::this_thread::sleep_for(10ms);
    return input.liveStreams() == 0;
}

class Recording : public ::testing::Test {
protected:
    ProcessState<RecordingState> state;
};

TEST_F(Recording, StopHandsOverTheCapturedMonoSamplesAndTheDeviceRate) {
    FakeDevice stereo{.name = "Stereo"};
    stereo.config = {SampleFormat::I16, 2, 44100};
    // Three stereo frames whose channel pairs average to 0, 16384 and -32768, which scale by
    // 1/32768 to 0, 0.5 and -1.
    std::vector<std::int16_t> frames = {16384, -16384, 16384, 16384, -32768, -32768};
    stereo.data.resize(frames.size() * 2);
    std::memcpy(stereo.data.data(), frames.data(), stereo.data.size());
    stereo.blockSamples = 4;
    // All three frames arrive as the stream starts, so the stop that follows at once still has
    // them.
    stereo.deliverOnStart = true;
    auto input = fake({stereo});

    ASSERT_TRUE(startRecording(state, input, std::nullopt).ok());
    auto audio = stopRecording(state);
    ASSERT_TRUE(audio.ok()) << audio.error();
    EXPECT_EQ(audio.value().sampleRate, 44100u);
    EXPECT_EQ(audio.value().samples, (std::vector<float>{0.0f, 0.5f, -1.0f}));
    // The first stop emptied the slot, so a second stop has nothing to return.
    EXPECT_EQ(stopRecording(state).error(), "no_recording");
}

TEST_F(Recording, OnlyOneRecordingAtATime) {
    // Everything arrives at the start, so the samples are there however soon the stop comes.
    FakeDevice mic = microphone("Mic", 0.5f, 1.0);
    mic.deliverOnStart = true;
    auto input = fake({mic});
    ASSERT_TRUE(startRecording(state, input, std::nullopt).ok());
    EXPECT_EQ(startRecording(state, input, std::nullopt).error(), "recording_active");
    EXPECT_EQ(input->liveStreams(), 1);  // the first recording goes on undisturbed
    auto audio = stopRecording(state);
    ASSERT_TRUE(audio.ok()) << audio.error();
    EXPECT_FALSE(audio.value().samples.empty());
}

TEST_F(Recording, DeviceChoiceFallsBackSilentlyToTheDefault) {
    // The default device is index 1, "Built-in".
    auto input = fake({microphone("USB"), microphone("Built-in"), microphone("Headset")}, 1);
    struct Case {
        std::optional<std::string> name;
        std::size_t opened;
    };
    // Names match exactly and case-sensitively: "headset" misses "Headset", and it falls back to
    // index 1 just as an unknown name, an empty name and no name do.
    const Case cases[] = {{"Headset", 2}, {"USB", 0}, {"headset", 1}, {"Nowhere", 1}, {"", 1}, {std::nullopt, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(startRecording(state, input, c.name).ok()) << c.name.value_or("(none)");
        EXPECT_EQ(input->lastOpenedDevice(), c.opened) << c.name.value_or("(none)");
        // Cancelling empties the slot so that the next case can start.
        cancelRecording(state);
    }

    FakeScript failing{{microphone("USB"), microphone("Built-in")}, 1};
    // Even when the device list cannot be enumerated, a named request still opens the default
    // device.
    failing.enumerationFails = true;
    auto broken = std::make_shared<FakeAudioInput>(failing);
    ASSERT_TRUE(startRecording(state, broken, "USB").ok());
    EXPECT_EQ(broken->lastOpenedDevice(), 1u);
    cancelRecording(state);
}

TEST_F(Recording, StartFailuresReportTheirCodeAndLeaveTheSlotEmpty) {
    auto withConfigError = microphone("Mic");
    withConfigError.configError = "device unplugged";
    auto eightBit = microphone("Mic");
    eightBit.config.format = SampleFormat::I8;
    auto doubles = microphone("Mic");
    doubles.config.format = SampleFormat::F64;
    auto openFails = microphone("Mic");
    openFails.openError = "device busy";
    auto startFails = microphone("Mic");
    startFails.startError = "stream refused";

    struct Case {
        std::shared_ptr<FakeAudioInput> input;
        std::optional<std::string> device;
        std::string error;
    };
    // With no default device and no name there is nothing to open. A config error or an
    // unsupported I8 or F64 format gives mic_config, and open and start errors give their own
    // codes, each followed by the device's message.
    const Case cases[] = {
        {fake({microphone("Mic")}, std::nullopt), std::nullopt, "no_mic"},
        {fake({withConfigError}), std::nullopt, "mic_config: device unplugged"},
        {fake({eightBit}), std::nullopt, "mic_config: format I8"},
        {fake({doubles}), std::nullopt, "mic_config: format F64"},
        {fake({openFails}), std::nullopt, "mic_open: device busy"},
        {fake({startFails}), std::nullopt, "mic_start: stream refused"},
    };
    for (const auto& c : cases) {
        auto started = startRecording(state, c.input, c.device);
        ASSERT_FALSE(started.ok()) << c.error;
        EXPECT_EQ(started.error(), c.error);
        EXPECT_EQ(stopRecording(state).error(), "no_recording") << c.error;
        // A failed start must also leave no live stream behind.
        EXPECT_TRUE(windsDown(*c.input)) << c.error;
    }
    // Without a default device only an exact name match records.
    auto namedWithoutDefault = fake({microphone("Mic")}, std::nullopt);
    EXPECT_TRUE(startRecording(state, namedWithoutDefault, "Mic").ok());
    cancelRecording(state);
    EXPECT_EQ(startRecording(state, namedWithoutDefault, "Other").error(), "no_mic");
}

TEST_F(Recording, LateStartReportTimesOutAndTheThreadWindsDown) {
    auto slow = microphone("Mic", 0.5f, 1.0);
    slow.startDelay = 300ms;
    auto input = fake({slow});
    CaptureLimits limits;
    // The stream takes 300 ms to start, but the start call waits only 50 ms for its report.
    limits.startReportWait = 50ms;

    EXPECT_EQ(startRecording(state, input, std::nullopt, limits).error(), "mic_timeout");
    // A start that timed out leaves the slot empty.
    EXPECT_EQ(stopRecording(state).error(), "no_recording");
    // The thread starts its stream late, finds its stop sender gone and destroys the stream.
    for (int i = 0; i < 500 && !input->lastOpenedDevice(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(input->lastOpenedDevice());
    EXPECT_TRUE(windsDown(*input));
}

TEST_F(Recording, CaptureStopsAtTheLimitAndALaterStopGetsTheSamplesAtOnce) {
    auto input = fake({microphone("Mic", 0.5f, 10.0)});
    CaptureLimits limits;
    // Capture ends after 150 ms; the device could give 10 s, which at 48000 Hz would be 480000
    // samples.
    limits.captureLimit = 150ms;
    ASSERT_TRUE(startRecording(state, input, std::nullopt, limits).ok());
    ASSERT_TRUE(windsDown(*input));  // stream destroyed by the limit, without any stop

    // The finished recording still occupies the slot until a stop or cancel.
    EXPECT_EQ(startRecording(state, input, std::nullopt, limits).error(), "recording_active");
    CaptureLimits noWait = limits;
    // With no wait at all, the stop succeeds only if the samples from the capture that ended at
    // the limit are already there.
    noWait.samplesWait = 0ms;
    auto audio = stopRecording(state, noWait);
    ASSERT_TRUE(audio.ok()) << audio.error();
    EXPECT_FALSE(audio.value().samples.empty());
    EXPECT_LT(audio.value().samples.size(), 480000u);  // far from the 10 s the device had to give
}

TEST_F(Recording, CancelEndsTheRecordingAndANewOneStartsAtOnce) {
    auto input = fake({microphone("Mic", 0.5f, 1.0)});
    cancelRecording(state);  // nothing recording: nothing happens
    ASSERT_TRUE(startRecording(state, input, std::nullopt).ok());
    cancelRecording(state);
    EXPECT_EQ(stopRecording(state).error(), "no_recording");
    ASSERT_TRUE(startRecording(state, input, std::nullopt).ok());
    EXPECT_TRUE(stopRecording(state).ok());
    EXPECT_TRUE(windsDown(*input));
}

TEST_F(Recording, StopWaitsForAStartInProgressAndSeesItsRecording) {
    auto slow = microphone("Mic", 0.5f, 1.0);
    slow.startDelay = 200ms;
    auto input = fake({slow});
    // The start runs on another thread, so that this thread can issue the stop while the start is
    // still pending.
    auto start = std::async(std::launch::async, [&] { return startRecording(state, input, std::nullopt); });
    // Once the capture thread has opened its stream, the start holds the guard and waits.
    for (int i = 0; i < 500 && !input->lastOpenedDevice(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(input->lastOpenedDevice());
    auto audio = stopRecording(state);  // blocks on the guard until the start has succeeded
    ASSERT_TRUE(start.get().ok());
    EXPECT_TRUE(audio.ok()) << audio.error();
}

TEST_F(Recording, UnusableStateLocksStartAndStopButNotCancel) {
    EXPECT_THROW(
        {
            auto guard = state.lock();
            throw std::runtime_error("abnormal end while holding the guard");
        },
        std::runtime_error);
    auto input = fake({microphone("Mic")});
    // Start and stop both report state_locked; cancel must still run and must leave no stream
    // open.
    EXPECT_EQ(startRecording(state, input, std::nullopt).error(), "state_locked");
    EXPECT_EQ(stopRecording(state).error(), "state_locked");
    cancelRecording(state);
    EXPECT_EQ(input->liveStreams(), 0);
}

}  // namespace
}  // namespace talvino::production
