// stop_recording_and_transcribe end to end: the dispatcher, the scripted microphone, resampling
// and the real whisper.cpp library on the generated test model.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <future>
#include <thread>

#include "bridge/dispatcher.h"
#include "cmd/call_and_wait.h"
#include "platform/fake_audio_input.h"
#include "production/production.h"
#include "resources/resources.h"
#include "speech/text.h"
#include "speech/transcription.h"
#include "tests/support/recording_page.h"

namespace talvino::production {
namespace {

namespace fs = std::filesystem;
using platform::FakeAudioInput;
using platform::FakeDevice;
using platform::FakeScript;
using speech::isValidUtf8;
using speech::ModelHandle;
using speech::trimWhiteSpace;

// A 440 Hz tone of n samples at 48 kHz, delivered whole as soon as the stream starts.
FakeDevice toneMicrophone(std::size_t n) {
    // Each sample is 0.3·sin(2π·440·i/48000), so the tone stays well inside the unit range.
    std::vector<float> tone(n);
    for (std::size_t i = 0; i < n; ++i) tone[i] = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / 48000.0));
    FakeDevice device{.name = "Tone"};
    device.config = {platform::SampleFormat::F32, 1, 48000};
    device.data = FakeDevice::floatData(tone);
    // The whole buffer is handed over as soon as the stream starts.
    device.deliverOnStart = true;
    return device;
}

class TranscriptionCommand : public ::testing::Test {
protected:
    // XDG_DATA_HOME points at a per-process directory, so files placed at the model path land in a
    // temporary tree that the destructor removes.
    TranscriptionCommand() : dataHome(fs::temp_directory_path() / ("talvino-speech-" + std::to_string(::getpid()))) {
        fs::create_directories(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        registerProductionStates(states);
    }
    ~TranscriptionCommand() override { fs::remove_all(dataHome); }

    void installModel() {
        // Copies the generated test model to the path derived from the host settings, creating its
        // parent folders first.
        auto path = speechModelPath(host.settings).value();
        fs::create_directories(path.parent_path());
        fs::copy_file(TALVINO_TEST_MODEL, path, fs::copy_options::overwrite_existing);
    }

    void useMicrophone(FakeDevice device) {
        // Replaces the dispatcher, and with it the production command table, with one whose fake
        // audio input is scripted with only this device.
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
    AsyncRuntime runtime;
    QueueMainThread mainThread;
    testing::RecordingPage page;
    // compiledSettings supplies the settings from which speechModelPath derives the model location
    // used throughout.
    HostContext host{compiledSettings(), states, runtime, mainThread, page};
    std::unique_ptr<Dispatcher> dispatcher;
};

TEST_F(TranscriptionCommand, AQuarterSecondIsTranscribedAndOneSampleLessIsNoSpeech) {
    installModel();
    // 48000 / 4 = 12000 samples is a quarter second at 48 kHz; 11999 falls one sample short and
    // gives no_speech.
    auto tooShort = recordAndTranscribe(48000 / 4 - 1);
    EXPECT_EQ(tooShort->error, "no_speech");

    auto enough = recordAndTranscribe(48000 / 4);
    ASSERT_TRUE(enough->reply) << enough->error;
    const auto& text = std::get<Json>(*enough->reply);
    ASSERT_TRUE(text.is_string());
    EXPECT_TRUE(isValidUtf8(text.get<std::string>()));
    // The reply is already trimmed and valid UTF-8: trimming it again changes nothing.
    EXPECT_EQ(trimWhiteSpace(text.get<std::string>()), text.get<std::string>());
}

TEST_F(TranscriptionCommand, MissingModelIsReportedAfterTheRecordingWasConsumed) {
    // No model is installed, so the stop consumes the recording and then fails; the repeated stop
    // shows that nothing is left.
    auto answer = recordAndTranscribe(48000);
    EXPECT_EQ(answer->error, "model_missing");
    EXPECT_EQ(call("stop_recording_and_transcribe", R"({"lang": "fr"})")->error, "no_recording");
}

// The model is read inside the data directory without following links: a good model file reached
// through a link, whether the file's own name or a directory above it is the link, is not used.
TEST_F(TranscriptionCommand, AModelReachedThroughALinkIsMissing) {
    const fs::path model = speechModelPath(host.settings).value();
    const fs::path elsewhere = dataHome / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy_file(TALVINO_TEST_MODEL, elsewhere / model.filename());

    fs::create_directories(model.parent_path());
    // First case: the model's own file name is a link to a good copy elsewhere.
    fs::create_symlink(elsewhere / model.filename(), model);
    EXPECT_EQ(recordAndTranscribe(48000)->error, "model_missing");

    fs::remove(model);
    fs::remove(model.parent_path());
    // Second case: the file itself is real, but the folder above it is a link.
    fs::create_directory_symlink(elsewhere, model.parent_path());
    EXPECT_EQ(recordAndTranscribe(48000)->error, "model_missing");

    // The same file in its place is used.
    fs::remove(model.parent_path());
    installModel();
    EXPECT_TRUE(recordAndTranscribe(48000)->reply);
}

TEST_F(TranscriptionCommand, ReloadEmptiesTheSlotAndPreloadsTheNewFile) {
    installModel();
    ASSERT_TRUE(recordAndTranscribe(48000)->reply);
    // Keeps the current handle so the reload can be shown to produce a different context.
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
    // espeak-ng writes a spoken French sentence to a WAV file, which is then replayed as the
    // microphone.
    const std::string speak = "espeak-ng -v fr -w '" + wav.string() + "' 'Bonjour, je voudrais un café.'";
    ASSERT_EQ(std::system(speak.c_str()), 0) << "espeak-ng is part of the test peers (scripts/setup)";

    const fs::path out = dataHome / "out.json";
    // The command-line host takes pairs of command name and JSON arguments and writes one answer
    // per line, read back here in order.
    const std::string run = "TALVINO_AUDIO_FILE='" + wav.string() + "' '" TALVINO_CMD "' list_input_devices '{}' "
                            "start_recording '{\"device\":null}' stop_recording_and_transcribe '{\"lang\":\"fr\"}' > '" +
                            out.string() + "'";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream lines(out);
    std::string devices, started, text;
    std::getline(lines, devices);
    std::getline(lines, started);
    std::getline(lines, text);
    // The replayed device is named after the file, so the device list holds just the WAV path, and
    // start answers null.
    EXPECT_EQ(nlohmann::json::parse(devices), nlohmann::json::array({wav.string()}));
    EXPECT_EQ(started, "null");
    EXPECT_TRUE(nlohmann::json::parse(text).is_string()) << text;
}

}  // namespace
}  // namespace talvino::production

namespace talvino::production {
namespace {

using speech::recognitionParams;

TEST(RecognitionParameters, OneGreedyPassOnAShortWindowInTheGivenLanguage) {
    const std::string language = "de";
    // One table compares the fields; booleans and ints are widened to long long so they fit the
    // same row type.
    const whisper_full_params params = recognitionParams(language);
    const whisper_full_params defaults = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    struct Row {
        const char* field;
        long long actual;
        long long expected;
    } rows[] = {
        {"strategy", params.strategy, WHISPER_SAMPLING_GREEDY},
        {"greedy.best_of", params.greedy.best_of, 1},
        {"single_segment", params.single_segment, true},
        {"print_special", params.print_special, false},
        {"print_progress", params.print_progress, false},
        {"print_realtime", params.print_realtime, false},
        {"print_timestamps", params.print_timestamps, false},
        {"suppress_blank", params.suppress_blank, true},
        {"audio_ctx", params.audio_ctx, 768},
        // Defaults that stay.
        {"n_threads", params.n_threads, defaults.n_threads},
        {"n_max_text_ctx", params.n_max_text_ctx, 16384},
        {"no_context", params.no_context, true},
        {"translate", params.translate, false},
        {"no_timestamps", params.no_timestamps, false},
        {"token_timestamps", params.token_timestamps, false},
        {"detect_language", params.detect_language, false},
        {"initial_prompt is null", params.initial_prompt == nullptr, true},
        {"new_segment_callback is null", params.new_segment_callback == nullptr, true},
    };
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.field;
    EXPECT_STREQ(params.language, "de");
    // The temperature must be exactly zero, not merely close.
    EXPECT_EQ(params.temperature, 0.0f);
    EXPECT_FLOAT_EQ(params.temperature_inc, 0.2f);
    EXPECT_FLOAT_EQ(params.entropy_thold, 2.4f);
    EXPECT_FLOAT_EQ(params.logprob_thold, -1.0f);
    EXPECT_FLOAT_EQ(params.no_speech_thold, 0.6f);
    EXPECT_FLOAT_EQ(params.max_initial_ts, 1.0f);
    EXPECT_FLOAT_EQ(params.length_penalty, -1.0f);
    // Threads are capped at four and otherwise follow the reported core count.
    EXPECT_EQ(params.n_threads, std::min<int>(4, static_cast<int>(std::thread::hardware_concurrency())));
}

TEST_F(TranscriptionCommand, AnUnknownLanguageIsRefusedBeforeTheRecordingIsTouched) {
    useMicrophone(toneMicrophone(48000));
    ASSERT_TRUE(call("start_recording", "{}")->reply);
    // Unknown, empty, spelled-out, upper-case and automatic codes are all refused while the
    // arguments are checked.
    for (const char* lang : {"xx", "", "english", "FR", "auto"}) {
        auto refused = call("stop_recording_and_transcribe", nlohmann::json{{"lang", lang}}.dump());
        EXPECT_EQ(refused->error, "command stop_recording_and_transcribe: invalid argument `lang`: unknown language code")
            << lang;
    }
    // The recording is still there for a known code.
    EXPECT_EQ(call("stop_recording_and_transcribe", R"({"lang": "nl"})")->error, "model_missing");
}

// Recording commands keep the order they arrived in, although they now run off the main thread.
TEST_F(TranscriptionCommand, RecordingCommandsActInTheOrderTheyArrived) {
    FakeDevice slow = toneMicrophone(48000);
    // Because of the 300 ms start delay, the order holds only if later commands wait for the slow
    // start to finish.
    slow.startDelay = std::chrono::milliseconds(300);  // the audio system is slow to start
    useMicrophone(slow);
    // Posts to the main-thread queue without waiting, so several commands are queued before any of
    // them runs.
    auto post = [this](const std::string& name, const std::string& args) {
        auto answer = std::make_shared<RecordedAnswer>();
        mainThread.post([this, name, args, answer] { dispatcher->call(name, args, answer); });
        return answer;
    };
    auto waitAll = [this](std::vector<std::shared_ptr<RecordedAnswer>> answers) {
        // Runs queued main-thread work until every answer in the list is marked done.
        mainThread.runUntil([&] { return std::all_of(answers.begin(), answers.end(), [](auto& a) { return a->done; }); });
    };

    // A cancel right after a start ends that recording: the next stop has nothing.
    auto started = post("start_recording", "{}");
    auto cancelled = post("cancel_recording", "{}");
    auto stopped = post("stop_recording_and_transcribe", R"({"lang": "fr"})");
    waitAll({started, cancelled, stopped});
    EXPECT_TRUE(started->reply) << started->error;
    EXPECT_TRUE(cancelled->reply);
    EXPECT_EQ(stopped->error, "no_recording");

    // A stop before a cancel gets the recording; the cancel then finds nothing to do.
    started = post("start_recording", "{}");
    stopped = post("stop_recording_and_transcribe", R"({"lang": "fr"})");
    cancelled = post("cancel_recording", "{}");
    waitAll({started, stopped, cancelled});
    // model_missing shows that the stop took the recording, since no model is installed.
    EXPECT_EQ(stopped->error, "model_missing");
    EXPECT_TRUE(cancelled->reply);
}

// While a transcription waits for the model and a large resource is being read, the main thread
// keeps answering: nothing of either runs there.
TEST_F(TranscriptionCommand, TheMainThreadAnswersWhileATranscriptionAndALargeReadRun) {
    installModel();
    // The large file goes two levels above the model file, where read_resource finds it under the
    // key big/file.bin.
    auto big = speechModelPath(host.settings).value().parent_path().parent_path() / "big" / "file.bin";
    fs::create_directories(big.parent_path());
    {
        std::ofstream out(big, std::ios::binary);
        std::string block(1 << 20, 'x');
        // 64 blocks of 1 MiB make 64 << 20 bytes, the size checked after the read.
        for (int i = 0; i < 64; ++i) out << block;
    }
    CommandTable table = productionCommands(std::make_shared<FakeAudioInput>(FakeScript{{toneMicrophone(48000)}, 0}));
    // Resource commands are appended to the production table so one dispatcher serves both kinds.
    for (Command& command : resources::commands(nullptr)) table.push_back(std::move(command));
    dispatcher = std::make_unique<Dispatcher>(std::move(table), host);
    ASSERT_TRUE(call("start_recording", "{}")->reply);

    // The model slot is held elsewhere: the transcription is stuck in the middle until it is let go.
    std::promise<void> letGo;
    std::promise<void> holding;
    std::atomic<bool> released{false};
    // Holds the model slot's lock until it is let go or 30 seconds pass, so the transcription
    // stalls at the model step.
    std::thread holder([&] {
        auto guard = states.get<SpeechModel>().lock();
        holding.set_value();
        letGo.get_future().wait_for(std::chrono::seconds(30));
        released = true;
    });
    // Waiting until the lock is held means the transcription cannot take the slot first.
    holding.get_future().wait();

    auto transcription = std::make_shared<RecordedAnswer>();
    mainThread.post([&] { dispatcher->call("stop_recording_and_transcribe", R"({"lang": "fr"})", transcription); });
    auto read = call("read_resource", R"({"key": "big/file.bin"})");
    ASSERT_TRUE(read->reply) << read->error;
    EXPECT_EQ(replyBytes(*read->reply).size(), 64u << 20);
    EXPECT_TRUE(call("cancel_recording", "{}")->reply);
    EXPECT_TRUE(call("resources_installed", "{}")->reply);
    // The other commands finished while the transcription is still pending and the holder has not
    // let go, so the main thread waited on neither.
    EXPECT_FALSE(transcription->done);
    EXPECT_FALSE(released) << "the main thread waited for the transcription";

    letGo.set_value();
    holder.join();
    // Once the lock is released, the stalled transcription completes normally.
    mainThread.runUntil([&] { return transcription->done; });
    EXPECT_TRUE(transcription->reply) << transcription->error;
}

TEST(CommandLineHost, NamesThatAreNotUtf8AreReplacedInItsJson) {
    const fs::path dir = fs::temp_directory_path() / ("talvino-cmd-utf8-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The file name carries bytes that are not UTF-8.
    const fs::path wav = dir / "micro\xff\xfe.wav";  // the device is named after the file
    // sox writes half a second of silence at 16 kHz and 16 bits to serve as the audio file.
    ASSERT_EQ(std::system(("sox -n -r 16000 -b 16 '" + wav.string() + "' trim 0 0.5").c_str()), 0);
    const fs::path out = dir / "out.json";
    const std::string run = "TALVINO_AUDIO_FILE='" + wav.string() + "' '" TALVINO_CMD "' list_input_devices '{}' > '" +
                            out.string() + "'";
    int status = std::system(run.c_str());
    std::string line;
    // std::ws skips any leading white space before the single JSON line.
    std::getline(std::ifstream(out) >> std::ws, line);
    // The directory is removed before the assertions, so a failing check does not leave it behind.
    fs::remove_all(dir);
    ASSERT_EQ(status, 0);
    // Parsing with exceptions turned off gives a discarded value on bad JSON, so is_array reports
    // the failure together with the line.
    auto names = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(names.is_array()) << line;
    ASSERT_EQ(names.size(), 1u);
    // The bad bytes must be replaced, so the name shows the prefix followed by the expected
    // replacement sequence.
    EXPECT_NE(names[0].get<std::string>().find("micro\xEF\xBF\xBD"), std::string::npos) << line;
}

}  // namespace
}  // namespace talvino::production
