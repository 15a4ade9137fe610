/*
 * A fixed pool of worker threads takes recordings from a mutex-guarded queue, decodes each to 16
 * kHz mono, turns away short or silent ones, and transcribes the rest with the shared model.
 * submit pushes a job and wakes one worker; work pops jobs, counts them in busy_ while they run,
 * and calls each job's done callback after the lock is released. stop marks the service as
 * stopping and answers the queued jobs Unavailable. The destructor calls stop and then joins, so
 * each worker finishes its current job first.
 */
#include "recognition/speech_service.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <system_error>

#include "recognition/recording_decoder.h"
#include "recognition/sound_level.h"
#include "speech/transcription.h"

namespace talvino::server {

SpeechService::SpeechService(SpeechOptions options)
    : options_(std::move(options)),
      modelFile_(speech::modelFileAt(options_.model)) {
  // Without a configured model no worker starts, so workers_ stays empty and submit always returns
  // false.
  if (!hasModel()) return;
  std::error_code error;
  // A missing file is only a warning: the workers still start, and the load error reaches each
  // recording as Unavailable.
  if (!std::filesystem::is_regular_file(options_.model, error)) {
    std::fprintf(stderr, "talvino-server: warning: no speech model at %s; /api/speech answers 503 until it is there\n",
                 options_.model.c_str());
  }
  // std::max starts at least one worker even when workers is 0; only worker 0 preloads the model.
  for (unsigned i = 0; i < std::max(1u, options_.workers); ++i) workers_.emplace_back([this, i] { work(i == 0); });
}

SpeechService::~SpeechService() {
  stop();
  for (std::thread& worker : workers_) worker.join();
}

bool SpeechService::submit(std::string recording, std::string language, std::function<void(SpeechOutcome)> done) {
  {
    std::lock_guard lock(mutex_);
    // Idle workers count as extra queue room. With queue 8 and 2 of 3 workers busy, up to 9 jobs
    // may wait, because one is taken at once.
    const std::size_t idle = workers_.size() - busy_;
    if (stopping_ || workers_.empty() || waiting_.size() >= options_.queue + idle) return false;
    waiting_.push_back(Job{std::move(recording), std::move(language), std::move(done)});
  }
  wake_.notify_one();
  return true;
}

void SpeechService::stop() {
  std::deque<Job> abandoned;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // The queue is swapped out under the lock so the callbacks run without the mutex held; a done
    // that calls submit sees stopping_ and gets false instead of deadlocking.
    abandoned.swap(waiting_);
  }
  wake_.notify_all();
  for (Job& job : abandoned) job.done({SpeechVerdict::Unavailable, {}});
}

void SpeechService::work(bool preload) {
  if (preload) {
    // Loaded once, before the first recording arrives; a failure is reported with the first one.
    try {
      (void)speech::obtainModel(model_, modelFile_);
    } catch (...) {
      // The slot is unusable from now on ("state_locked"), which each recording reports.
    }
  }
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      // A worker returns only when stopping and nothing is queued; jobs still queued at stop were
      // already taken and answered by stop.
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      job = std::move(waiting_.front());
      waiting_.pop_front();
      ++busy_;
    }
    SpeechOutcome outcome{SpeechVerdict::Failed, {}};
    try {
      outcome = recognise(job);
    } catch (const std::exception& error) {
      outcome = {SpeechVerdict::Failed, error.what()};
    }
    {
      // Free before answering: the learner's next recording may follow the answer at once.
      std::lock_guard lock(mutex_);
      --busy_;
    }
    wake_.notify_one();
    job.done(std::move(outcome));
  }
}

SpeechOutcome SpeechService::recognise(const Job& job) {
  if (options_.beforeRecognition) options_.beforeRecognition();
  auto model = speech::obtainModel(model_, modelFile_);
  if (!model) {
    reportModelError(model.error());
    return {SpeechVerdict::Unavailable, model.error()};
  }
  const auto samples = decodeSpeech(job.recording);
  // Three cases give NoSpeech: bytes that cannot be decoded, too few samples, or no 30 ms stretch
  // above the audibility threshold.
  if (!samples || !speech::longEnoughForSpeech(samples->size(), kSpeechRate) || !hasAudibleSound(*samples)) {
    return {SpeechVerdict::NoSpeech, {}};
  }
  auto text = speech::transcribe(*model.value(), *samples, job.language);
  if (!text) return {SpeechVerdict::Failed, text.error()};
  return {SpeechVerdict::Recognised, std::move(text.value())};
}

void SpeechService::reportModelError(const std::string& error) {
  std::lock_guard lock(mutex_);
  // The same error repeated is printed once; a different one replaces it and is printed, so two
  // alternating errors are each printed every time.
  if (error == lastModelError_) return;  // once, not once per recording
  lastModelError_ = error;
  std::fprintf(stderr, "talvino-server: speech model %s: %s\n", options_.model.c_str(), error.c_str());
}

}  // namespace talvino::server
