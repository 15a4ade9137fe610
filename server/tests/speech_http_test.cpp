// The web build's speech service: recordings in the browsers' recorder formats, made by ffmpeg
// from espeak-ng speech at test time, decoded in memory, then over real HTTP recognised by the
// real whisper.cpp library on the generated test model; what counts as no speech; a missing
// model, a full queue and sign-in. A pass of the random-weights test model takes seconds, so the
// cases that need no transcript send recordings that are answered before recognition.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <mutex>
#include <condition_variable>
#include <thread>
#include <vector>

#include "api_client.h"
#include "recognition/recording_decoder.h"
#include "recognition/sound_level.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The recordings, made once for the whole suite.
struct Recordings {
  std::string webm, ogg, mp4, fragmentedMp4, stereoAac, wav, silence, tenthOfASecond, minute;

  static const Recordings& get() {
    static const Recordings made = make();
    return made;
  }

 private:
  static Recordings make() {
    static ScratchDir dir;  // kept for the suite: a failure message may name a file
    const fs::path speech = dir.path() / "speech.wav";
    const auto run = [](std::vector<std::string> argv) {
      const CommandResult result = runCommand(argv);
      if (result.exitCode != 0) ADD_FAILURE() << argv[0] << " failed: " << result.output;
    };
    run({"espeak-ng", "-v", "en", "-w", speech.string(), "Good morning, how are you?"});
    const auto encode = [&](std::vector<std::string> input, std::vector<std::string> output, const std::string& name) {
      std::vector<std::string> argv{"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
      argv.insert(argv.end(), input.begin(), input.end());
      argv.insert(argv.end(), output.begin(), output.end());
      argv.push_back((dir.path() / name).string());
      run(argv);
      return readFile(dir.path() / name);
    };
    const std::vector<std::string> fromSpeech{"-i", speech.string()};
    // What browsers' recorders produce: 48 kHz mono Opus in WebM (Chromium) or Ogg (Firefox),
    // AAC in MP4 (Safari, whose files are fragmented).
    const std::vector<std::string> opus{"-ar", "48000", "-ac", "1", "-c:a", "libopus", "-b:a", "32k"};
    const std::vector<std::string> aac{"-ar", "48000", "-ac", "1", "-c:a", "aac", "-b:a", "64k"};
    Recordings made;
    made.webm = encode(fromSpeech, opus, "speech.webm");
    made.ogg = encode(fromSpeech, opus, "speech.ogg");
    made.mp4 = encode(fromSpeech, aac, "speech.mp4");  // index at the end: the decoder seeks
    std::vector<std::string> fragmented = aac;
    fragmented.insert(fragmented.end(), {"-movflags", "+frag_keyframe+empty_moov", "-f", "mp4"});
    made.fragmentedMp4 = encode(fromSpeech, fragmented, "fragmented.mp4");
    made.stereoAac = encode(fromSpeech, {"-ar", "44100", "-ac", "2", "-c:a", "aac"}, "stereo.m4a");
    made.wav = readFile(speech);
    made.silence = encode({"-f", "lavfi", "-i", "anullsrc=r=48000:cl=mono", "-t", "2"}, opus, "silence.webm");
    made.tenthOfASecond = encode({"-f", "lavfi", "-i", "sine=f=440:d=0.1"}, opus, "tenth.webm");
    made.minute = encode({"-f", "lavfi", "-i", "sine=f=300:d=60"}, opus, "minute.webm");
    return made;
  }
};

httplib::Result postRecording(const TestServer& server, const std::string& recording, const std::string& type,
                              const std::string& lang = "en", const httplib::Headers& headers = {}) {
  auto client = server.client();
  client.set_read_timeout(120, 0);
  return client.Post("/api/speech?lang=" + lang, headers, recording, type);
}

std::string statusMessage(const httplib::Result& result) {
  if (!result) return "(no reply)";
  const json body = json::parse(result->body, nullptr, false);
  return body.is_object() && body.contains("statusMessage") ? body["statusMessage"].get<std::string>() : result->body;
}

std::function<void(ServerOptions&)> withModel(fs::path model, std::function<void(SpeechOptions&)> more = {}) {
  return [model, more](ServerOptions& options) {
    options.speech.model = model;
    if (more) more(options.speech);
  };
}

// espeak-ng's sentence lasts about 1.6 s; every format must give that much sound at 16 kHz.
TEST(RecordingDecoder, DecodesEachBrowserFormatToSixteenKilohertzMono) {
  const Recordings& recordings = Recordings::get();
  const struct {
    const char* name;
    const std::string& bytes;
  } cases[] = {
      {"WebM/Opus", recordings.webm},
      {"Ogg/Opus", recordings.ogg},
      {"MP4/AAC, index at the end", recordings.mp4},
      {"fragmented MP4/AAC", recordings.fragmentedMp4},
      {"stereo AAC at 44.1 kHz", recordings.stereoAac},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto samples = decodeSpeech(c.bytes);
    ASSERT_TRUE(samples);
    EXPECT_NEAR(static_cast<double>(samples->size()) / kSpeechRate, 1.6, 0.15);
    EXPECT_TRUE(hasAudibleSound(*samples));
  }
}

TEST(RecordingDecoder, RefusesWhatNoRecorderMakesAndStopsAfterThirtySeconds) {
  const Recordings& recordings = Recordings::get();
  EXPECT_FALSE(decodeSpeech(patternBytes(5000)));
  EXPECT_FALSE(decodeSpeech(""));
  EXPECT_FALSE(decodeSpeech(recordings.wav));  // audio, but no recorder's container
  // A recording cut short keeps what it holds.
  const auto cut = decodeSpeech(recordings.webm.substr(0, recordings.webm.size() / 2));
  ASSERT_TRUE(cut);
  EXPECT_GT(cut->size(), 0u);
  const auto minute = decodeSpeech(recordings.minute);
  ASSERT_TRUE(minute);
  EXPECT_EQ(minute->size(), kMaxSpeechSamples);
}

TEST(SoundLevel, SilenceAndAFaintHumAreNotSpeech) {
  const auto tone = [](double amplitude) {
    std::vector<float> samples(kSpeechRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<float>(amplitude * std::sin(2 * M_PI * 200.0 * static_cast<double>(i) / kSpeechRate));
    }
    return samples;
  };
  EXPECT_FALSE(hasAudibleSound(std::vector<float>(kSpeechRate, 0.0f)));
  EXPECT_FALSE(hasAudibleSound(tone(0.005)));  // about -49 dBFS
  EXPECT_TRUE(hasAudibleSound(tone(0.02)));    // about -37 dBFS
  EXPECT_FALSE(hasAudibleSound({}));
}

void expectTranscript(const std::string& recording, const std::string& type) {
  TestServer server({}, withModel(TALVINO_TEST_MODEL));
  const auto result = postRecording(server, recording, type);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
  const json body = json::parse(result->body, nullptr, false);
  ASSERT_TRUE(body.is_object() && body.contains("text") && body["text"].is_string()) << result->body;
  EXPECT_EQ(result->get_header_value("Cache-Control"), "no-store");
}

TEST(SpeechService, RecognisesAWebmOpusRecording) { expectTranscript(Recordings::get().webm, "audio/webm;codecs=opus"); }

// The recorder's type is not relied on: the bytes say what they are.
TEST(SpeechService, RecognisesAnOggOpusRecordingWhateverItsType) {
  expectTranscript(Recordings::get().ogg, "application/octet-stream");
}

TEST(SpeechService, AnswersNoSpeechForWhatHoldsNoSpeech) {
  const Recordings& recordings = Recordings::get();
  TestServer server({}, withModel(TALVINO_TEST_MODEL));
  const std::string webm = recordings.webm;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"bytes that are no audio", patternBytes(5000)},
      {"an empty body", ""},
      {"the first half of a WebM header only", webm.substr(0, 40)},
      {"two seconds of silence", recordings.silence},
      {"a tenth of a second of sound", recordings.tenthOfASecond},
      // Not a format a browser's recorder makes, so not opened at all.
      {"a WAV file", recordings.wav},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = postRecording(server, c.bytes, "audio/webm;codecs=opus");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 422) << result->body;
    EXPECT_EQ(statusMessage(result), "no_speech");
  }
}

TEST(SpeechService, RefusesALanguageTheRecogniserDoesNotKnow) {
  TestServer server({}, withModel(TALVINO_TEST_MODEL));
  for (const char* lang : {"", "xx", "english", "FR", "auto"}) {
    const auto result = postRecording(server, Recordings::get().webm, "audio/webm", lang);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400) << lang;
    EXPECT_EQ(statusMessage(result), "BAD_REQUEST") << lang;
  }
  auto client = server.client();
  EXPECT_EQ(client.Post("/api/speech", Recordings::get().webm, "audio/webm")->status, 400);
}

TEST(SpeechService, IsUnavailableWithoutAUsableModel) {
  ScratchDir dir;
  writeFile(dir.path() / "not-a-model.bin", patternBytes(4096));
  for (const fs::path& model : {fs::path(), dir.path() / "absent.bin", dir.path() / "not-a-model.bin"}) {
    SCOPED_TRACE(model.string());
    TestServer server({}, withModel(model));
    const auto result = postRecording(server, Recordings::get().silence, "audio/webm");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 503) << result->body;
    EXPECT_EQ(statusMessage(result), "SPEECH_UNAVAILABLE");
  }
}

TEST(SpeechService, AModelInstalledAfterStartIsUsed) {
  ScratchDir dir;
  const fs::path model = dir.path() / "model.bin";
  TestServer server({}, withModel(model));
  // Silence is judged only once the model is there, and needs no recognition pass.
  EXPECT_EQ(postRecording(server, Recordings::get().silence, "audio/webm")->status, 503);
  fs::copy_file(TALVINO_TEST_MODEL, model);
  EXPECT_EQ(postRecording(server, Recordings::get().silence, "audio/webm")->status, 422);
}

// Holds the recognition workers until released, and tells when one has arrived.
class WorkerGate {
 public:
  std::function<void()> hook() {
    return [this] {
      std::unique_lock lock(mutex_);
      ++arrived_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
    };
  }
  bool waitForArrivals(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return arrived_ >= count; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_ = false;
};

TEST(SpeechService, AnswersBusyWhenEveryWorkerIsTakenAndTheQueueIsFull) {
  WorkerGate gate;
  TestServer server({}, withModel(TALVINO_TEST_MODEL, [&gate](SpeechOptions& speech) {
                      speech.workers = 1;
                      speech.queue = 1;
                      speech.beforeRecognition = gate.hook();
                    }));
  std::future<std::pair<int, std::string>> running;
  std::vector<std::future<std::pair<int, std::string>>> pending;
  // Whatever happens below, the worker is let go before the requests and the server are waited for.
  struct OpenOnExit {
    WorkerGate& gate;
    ~OpenOnExit() { gate.open(); }
  } openOnExit{gate};

  // Silence holds a worker as long as the gate is closed, and is answered without a recognition pass.
  const std::string& recording = Recordings::get().silence;
  const auto send = [&] {
    return std::async(std::launch::async, [&] {
      const auto result = postRecording(server, recording, "audio/webm");
      return result ? std::make_pair(result->status, statusMessage(result) + " " + result->get_header_value("Retry-After"))
                    : std::make_pair(0, std::string("no reply"));
    });
  };
  running = send();
  ASSERT_TRUE(gate.waitForArrivals(1));
  // With the one worker held, one more recording waits in the queue and the next is turned away
  // at once; which is which depends on their arrival order.
  pending.push_back(send());
  pending.push_back(send());
  std::vector<std::pair<int, std::string>> answers;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (answers.empty() && std::chrono::steady_clock::now() < deadline) {
    for (auto& answer : pending) {
      if (answer.valid() && answer.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready) {
        answers.push_back(answer.get());
      }
    }
  }
  ASSERT_EQ(answers.size(), 1u) << "one recording is turned away while the worker is held";
  EXPECT_EQ(answers[0], std::make_pair(503, std::string("SPEECH_BUSY 5")));

  gate.open();
  answers.push_back(running.get());
  for (auto& answer : pending) {
    if (answer.valid()) answers.push_back(answer.get());
  }
  std::vector<int> statuses;
  for (const auto& answer : answers) statuses.push_back(answer.first);
  EXPECT_EQ(statuses, (std::vector<int>{503, 422, 422}));
  // Once the worker is free, recordings are taken again.
  EXPECT_EQ(postRecording(server, recording, "audio/webm")->status, 422);
}

TEST(SpeechService, WithSignInRequiredTakesOnlyRecordingsOfASession) {
  TestServer server({}, withModel(TALVINO_TEST_MODEL, [](SpeechOptions& speech) { speech.loginRequired = true; }));
  auto client = server.client();
  const std::string token = registerAccount(client, "speaker@example.com").body["token"];
  const std::string& recording = Recordings::get().webm;

  const auto anonymous = postRecording(server, recording, "audio/webm");
  ASSERT_TRUE(anonymous);
  EXPECT_EQ(anonymous->status, 401);
  EXPECT_EQ(statusMessage(anonymous), "NOT_LOGGED_IN");
  const auto forged = postRecording(server, recording, "audio/webm", "en", {{"Cookie", "talvino_session=" + std::string(64, 'a')}});
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 401);
  // The web build sends the session cookie the sign-in set.
  const auto signedIn = postRecording(server, recording, "audio/webm", "en", {{"Cookie", "talvino_session=" + token}});
  ASSERT_TRUE(signedIn);
  EXPECT_EQ(signedIn->status, 200) << signedIn->body;
}

}  // namespace
}  // namespace talvino::server::testing
