#include "speech/speech_model.h"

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

Result<ModelHandle> load(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return fail("model_missing");
    const std::string& bytes = path.native();
    if (!isValidUtf8(bytes)) return fail("model_load: invalid path");
    if (bytes.find('\0') != std::string::npos) return fail("model_load: path contains a NUL byte");

    catchWhisperLog();
    clearWhisperErrorsOnThisThread();
    whisper_context* context = whisper_init_from_file_with_params_no_state(bytes.c_str(), contextParams());
    if (!context) {
        std::string description = whisperErrorsOnThisThread();
        return fail("model_load: " + (description.empty() ? "the model file could not be read" : description));
    }
    return ModelHandle(std::make_shared<WhisperModel>(context));
}

}  // namespace

Result<ModelHandle> obtainModel(ProcessState<SpeechModel>& state, const ModelPathResolver& modelPath) {
    auto guard = state.lock();
    if (!guard) return fail(guard.error());
    SpeechModel& slot = *guard.value();
    if (slot.loaded) return slot.loaded;

    auto path = modelPath();
    if (!path) return fail(path.error());
    auto model = load(path.value());
    if (!model) return model;
    slot.loaded = model.value();
    return model;
}

void emptySpeechModel(ProcessState<SpeechModel>& state) {
    auto guard = state.lock();
    if (guard) guard.value()->loaded.reset();
}

void startModelPreload(std::shared_ptr<ProcessState<SpeechModel>> state, ModelPathResolver modelPath) {
    std::thread([state = std::move(state), modelPath = std::move(modelPath)] {
        try {
            (void)obtainModel(*state, modelPath);  // the next transcription reports any failure
        } catch (...) {
            // An exception here has already made the state unusable ("state_locked").
        }
    }).detach();
}

}  // namespace talvino::speech
