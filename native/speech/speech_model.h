#pragma once
// The speech-recognition model: loaded once from its file, shared by every transcription through
// reference counting, and released with its last reference.
//
// Loading holds the SpeechModel guard, so a preload and a transcription wait for each other and
// the model is never loaded twice. Functions may be called from any thread.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "host/process_state.h"
#include "host/result.h"

struct whisper_context;

namespace talvino::speech {

// A loaded whisper.cpp context (the model), freed when this object goes.
class WhisperModel {
public:
    explicit WhisperModel(whisper_context* context) : context_(context) {}
    ~WhisperModel();
    WhisperModel(const WhisperModel&) = delete;
    WhisperModel& operator=(const WhisperModel&) = delete;

    whisper_context* context() const { return context_; }

private:
    whisper_context* context_;
};

using ModelHandle = std::shared_ptr<const WhisperModel>;

// The process-wide model slot: empty, or the loaded model.
struct SpeechModel {
    ModelHandle loaded;
};

// The model file, open for reading; closed with the last reference.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ModelFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens the model file; may fail with "model_missing" or the caller's own errors (the host opens
// it inside its data directory without following links).
using ModelSource = std::function<Result<ModelFile>()>;

// The model file at a path given by whoever runs the program (the server's configuration, tests).
// Fails with "model_missing", "model_load: invalid path" or "model_load: path contains a NUL byte".
ModelSource modelFileAt(std::filesystem::path path);

// The loaded model, loading it first when the slot is empty. Fails with "state_locked", the
// source's error or "model_load: " + description.
Result<ModelHandle> obtainModel(ProcessState<SpeechModel>& state, const ModelSource& modelFile);

// Drops the slot's reference (a running transcription keeps its own). Does nothing when the
// state is unusable.
void emptySpeechModel(ProcessState<SpeechModel>& state);

// Loads the model on a new background thread and returns at once; every failure is silent.
void startModelPreload(std::shared_ptr<ProcessState<SpeechModel>> state, ModelSource modelFile);

}  // namespace talvino::speech
