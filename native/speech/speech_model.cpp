/*
 * Loads the speech model into a process-wide slot that keeps at most one handle. modelFileAt
 * builds a source that checks and opens the model file. obtainModel locks the shared state and
 * returns the kept handle if there is one. Otherwise it opens the file, has whisper.cpp read it
 * through callbacks over the open FILE*, and keeps the result. emptySpeechModel drops the handle
 * so the next obtainModel loads afresh, and startModelPreload runs obtainModel on a detached
 * thread before the first use.
 */
#include "speech/speech_model.h"

#include <cstdio>
#include <string>
#include <thread>

#include <whisper.h>

#include "speech/text.h"
#include "speech/whisper_log.h"

namespace talvino::speech {

WhisperModel::~WhisperModel() { whisper_free(context_); }

namespace {

// Recognition runs on the processor only; token timestamps (DTW) are not used.
whisper_context_params contextParams() {
    whisper_context_params params = whisper_context_default_params();
    params.use_gpu = false;
    params.flash_attn = false;
    params.gpu_device = 0;
    params.dtw_token_timestamps = false;
    params.dtw_aheads_preset = WHISPER_AHEADS_NONE;
    params.dtw_n_top = -1;
    params.dtw_aheads = {0, nullptr};
    params.dtw_mem_size = 134217728;  // 128 MiB
    return params;
}

// whisper.cpp reads the model through these, from the file already opened.
std::size_t readModel(void* file, void* output, std::size_t size) {
    return std::fread(output, 1, size, static_cast<std::FILE*>(file));
}
bool atModelEnd(void* file) { return std::feof(static_cast<std::FILE*>(file)) != 0; }
void keepModelOpen(void*) {}  // the ModelFile closes it

Result<ModelHandle> load(const ModelFile& file) {
    // Clearing this thread's recorded errors first means a failed load describes only its own
    // messages; with none recorded, a fixed description is used.
    catchWhisperLog();
    clearWhisperErrorsOnThisThread();
    // keepModelOpen does nothing, so the FILE* stays owned by `file`, which outlives the load.
    whisper_model_loader loader{file.get(), readModel, atModelEnd, keepModelOpen};
    whisper_context* context = whisper_init_with_params_no_state(&loader, contextParams());
    if (!context) {
        std::string description = whisperErrorsOnThisThread();
        return fail("model_load: " + (description.empty() ? "the model file could not be read" : description));
    }
    return ModelHandle(std::make_shared<WhisperModel>(context));
}

}  // namespace

ModelSource modelFileAt(std::filesystem::path path) {
    return [path = std::move(path)]() -> Result<ModelFile> {
        std::error_code error;
        // An absent path or one that is not a regular file is "model_missing"; the path must also
        // be valid UTF-8 and free of NUL bytes, because it is handed to fopen as a C string.
        if (!std::filesystem::is_regular_file(path, error)) return fail("model_missing");
        const std::string& bytes = path.native();
        if (!isValidUtf8(bytes)) return fail("model_load: invalid path");
        if (bytes.find('\0') != std::string::npos) return fail("model_load: path contains a NUL byte");
        ModelFile file(std::fopen(bytes.c_str(), "rbe"));
        if (!file) return fail("model_missing");
        return file;
    };
}

Result<ModelHandle> obtainModel(ProcessState<SpeechModel>& state, const ModelSource& modelFile) {
    // The lock is held through the whole load, so two callers arriving together load once: the
    // second waits, then gets the kept handle.
    auto guard = state.lock();
    if (!guard) return fail(guard.error());
    SpeechModel& slot = *guard.value();
    if (slot.loaded) return slot.loaded;

    auto file = modelFile();
    if (!file) return fail(file.error());
    auto model = load(file.value());
    // A failed load is not kept, so the next call tries again.
    if (!model) return model;
    slot.loaded = model.value();
    return model;
}

void emptySpeechModel(ProcessState<SpeechModel>& state) {
    auto guard = state.lock();
    // When the state cannot be locked, nothing is reset and no error is reported.
    if (guard) guard.value()->loaded.reset();
}

void startModelPreload(std::shared_ptr<ProcessState<SpeechModel>> state, ModelSource modelFile) {
    // The lambda owns a shared_ptr to the state, which keeps the state alive for the detached
    // thread after the caller lets go.
    std::thread([state = std::move(state), modelFile = std::move(modelFile)] {
        try {
            (void)obtainModel(*state, modelFile);  // the next transcription reports any failure
        } catch (...) {
            // An exception here has already made the state unusable ("state_locked").
        }
    }).detach();
}

}  // namespace talvino::speech
