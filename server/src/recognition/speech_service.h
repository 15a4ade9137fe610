#pragma once
// The web build's speech recognition. Recordings wait in a bounded queue and are decoded and
// recognised on worker threads of their own, never on the server's network threads, by the same
// recognition code, with the same parameters, as the desktop program.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/process_state.h"
#include "recognition/speech_options.h"
#include "speech/speech_model.h"

namespace talvino::server {

enum class SpeechVerdict {
  Recognised,   // `text` holds the transcript (possibly empty)
  NoSpeech,     // not decodable, shorter than a quarter of a second, or silent
  Unavailable,  // the model is missing or cannot be loaded, or the service is stopping
  Failed,       // the recognition pass failed; `text` describes why
};

struct SpeechOutcome {
  SpeechVerdict verdict;
  std::string text;
};

class SpeechService {
 public:
  // Starts the workers; the first one loads the model before taking recordings.
  explicit SpeechService(SpeechOptions options);
  ~SpeechService();
  SpeechService(const SpeechService&) = delete;
  SpeechService& operator=(const SpeechService&) = delete;

  // Whether a model file was configured at all.
  bool hasModel() const { return !options_.model.empty(); }

  // Queues one recording in `language` (a code the recogniser knows). `done` is called once, on a
  // worker, with the outcome. False, and `done` never called, when every worker is busy and the
  // queue is full, or the service is stopping.
  bool submit(std::string recording, std::string language, std::function<void(SpeechOutcome)> done);

  // Takes no more recordings and answers the waiting ones Unavailable; those being recognised
  // finish. Thread-safe; the destructor calls it and waits for the workers.
  void stop();

 private:
  struct Job {
    std::string recording;
    std::string language;
    std::function<void(SpeechOutcome)> done;
  };

  void work(bool preload);
  SpeechOutcome recognise(const Job& job);
  void reportModelError(const std::string& error);

  SpeechOptions options_;
  speech::ModelSource modelFile_;
  ProcessState<speech::SpeechModel> model_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> waiting_;
  std::size_t busy_ = 0;
  bool stopping_ = false;
  std::string lastModelError_;
  std::vector<std::thread> workers_;
};

}  // namespace talvino::server
