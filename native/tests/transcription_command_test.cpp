// stop_recording_and_transcribe end to end: the dispatcher, the scripted microphone, resampling
// and the real whisper.cpp library on the generated test model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "bridge/dispatcher.h"
#include "cmd/call_and_wait.h"
#include "platform/fake_audio_input.h"
#include "production/production.h"
#include "production/text.h"
#include "tests/support/recording_page.h"

namespace talvino::production {
namespace {

namespace fs = std::filesystem;
using platform::FakeAudioInput;
using platform::FakeDevice;
using platform::FakeScript;

// A 440 Hz tone of n samples at 48 kHz, delivered whole as soon as the stream starts.
FakeDevice toneMicrophone(std::size_t n) {
    std::vector<float> tone(n);
    for (std::size_t i = 0; i < n; ++i) tone[i] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440.0 * i / 48000.0));
    FakeDevice device{.name = "Tone"};
    device.config = {platform::SampleFormat::F32, 1, 48000};
    device.data = FakeDevice::floatData(tone);
    device.deliverOnStart = true;
    return device;
}

class TranscriptionCommand : public ::testing::Test {
protected:
    TranscriptionCommand() : dataHome(fs::temp_directory_path() / ("talvino-speech-" + std::to_string(::getpid()))) {
        fs::create_directories(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        registerProductionStates(states);
    }
    ~TranscriptionCommand() override { fs::remove_all(dataHome); }

    void installModel() {
        auto path = speechModelPath(host.settings).value();
        fs::create_directories(path.parent_path());
        fs::copy_file(TALVINO_TEST_MODEL, path, fs::copy_options::overwrite_existing);
    }

    void useMicrophone(FakeDevice device) {
        dispatcher = std::make_unique<Dispatcher>(
            productionCommands(std::make_shared<FakeAudioInput>(FakeScript{{std::move(device)}, 0})), host);
    }

    std::shared_ptr<RecordedAnswer> call(const std::string& name, const std::string& args) {
        return callAndWait(mainThread, *dispatcher, name, args);
    }

    // Records n samples at 48 kHz and transcribes them.
    std::shared_ptr<RecordedAnswer> recordAndTranscribe(std::size_t n) {
        useMicrophone(toneMicrophone(n));
        auto started = call("start_recording", R"({"device": null})");
        EXPECT_TRUE(started->reply) << started->error;
        return call("stop_recording_and_transcribe", R"({"lang": "fr"})");
    }

    fs::path dataHome;
    StateRegistry states;
    AsyncRuntime runtime{1, 1};
    QueueMainThread mainThread;
    testing::RecordingPage page;
    HostContext host{compiledSettings(), states, runtime, mainThread, page};
    std::unique_ptr<Dispatcher> dispatcher;
};

TEST_F(TranscriptionCommand, AQuarterSecondIsTranscribedAndOneSampleLessIsNoSpeech) {
    installModel();
    auto tooShort = recordAndTranscribe(48000 / 4 - 1);
    EXPECT_EQ(tooShort->error, "no_speech");

    auto enough = recordAndTranscribe(48000 / 4);
    ASSERT_TRUE(enough->reply) << enough->error;
    const auto& text = std::get<Json>(*enough->reply);
    ASSERT_TRUE(text.is_string());
    EXPECT_TRUE(isValidUtf8(text.get<std::string>()));
    EXPECT_EQ(trimWhiteSpace(text.get<std::string>()), text.get<std::string>());
}

TEST_F(TranscriptionCommand, MissingModelIsReportedAfterTheRecordingWasConsumed) {
    auto answer = recordAndTranscribe(48000);
    EXPECT_EQ(answer->error, "model_missing");
    EXPECT_EQ(call("stop_recording_and_transcribe", R"({"lang": "fr"})")->error, "no_recording");
}

TEST_F(TranscriptionCommand, ReloadEmptiesTheSlotAndPreloadsTheNewFile) {
    installModel();
    ASSERT_TRUE(recordAndTranscribe(48000)->reply);
    ModelHandle before = states.get<SpeechModel>().lock().value()->loaded;
    ASSERT_TRUE(before);

    reloadSpeechModel(host);
    // Either the slot is still empty or the preload already put a new context in it.
    for (int i = 0; i < 1000; ++i) {
        ModelHandle now = states.get<SpeechModel>().lock().value()->loaded;
        if (now) {
            EXPECT_NE(now, before);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "the preload never loaded the new model";
}

TEST_F(TranscriptionCommand, CommandLineRecordsAReplayedSpeechFileAndTranscribesIt) {
    // A real spoken sentence, replayed through the microphone stand-in of the command-line host.
    installModel();
    const fs::path wav = dataHome / "bonjour.wav";
    const std::string speak = "espeak-ng -v fr -w '" + wav.string() + "' 'Bonjour, je voudrais un café.'";
    ASSERT_EQ(std::system(speak.c_str()), 0) << "espeak-ng is part of the test peers (scripts/setup)";

    const fs::path out = dataHome / "out.json";
    const std::string run = "TALVINO_AUDIO_FILE='" + wav.string() + "' '" TALVINO_CMD "' list_input_devices '{}' "
                            "start_recording '{\"device\":null}' stop_recording_and_transcribe '{\"lang\":\"fr\"}' > '" +
                            out.string() + "'";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream lines(out);
    std::string devices, started, text;
    std::getline(lines, devices);
    std::getline(lines, started);
    std::getline(lines, text);
    EXPECT_EQ(nlohmann::json::parse(devices), nlohmann::json::array({wav.string()}));
    EXPECT_EQ(started, "null");
    EXPECT_TRUE(nlohmann::json::parse(text).is_string()) << text;
}

}  // namespace
}  // namespace talvino::production
