#pragma once
// Settings of the web build's speech recognition ("/api/speech").
#include <cstddef>
#include <filesystem>
#include <functional>

namespace talvino::server {

struct SpeechOptions {
  // The recognition model, a whisper.cpp model file; empty: the service answers 503.
  std::filesystem::path model;
  // Only signed-in learners may send recordings.
  bool loginRequired = false;
  // Recognitions running at once, each on a worker thread of its own.
  unsigned workers = 1;
  // Recordings waiting for a worker at most; beyond them the service answers 503.
  std::size_t queue = 8;
  // Runs on a worker before each recognition. Not a command-line setting: tests hold the workers
  // with it to fill the queue.
  std::function<void()> beforeRecognition;
};

}  // namespace talvino::server
