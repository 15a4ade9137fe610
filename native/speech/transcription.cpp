#include "speech/transcription.h"

#include <exception>
#include <memory>

#include <whisper.h>

#include "speech/text.h"
#include "speech/whisper_log.h"

namespace talvino::speech {

namespace {

struct FreeState {
    void operator()(whisper_state* state) const { whisper_free_state(state); }
};
using StateOwner = std::unique_ptr<whisper_state, FreeState>;

std::string recognitionError(const std::string& fallback) {
    std::string logged = whisperErrorsOnThisThread();
    return "recognition: " + (logged.empty() ? fallback : logged);
}

}  // namespace

bool isKnownLanguage(const std::string& code) {
    // whisper.cpp takes an unknown code for English and recognises garbage. It logs the unknown
    // code as an error, which is no error of any recognition here.
    catchWhisperLog();
    const int id = whisper_lang_id(code.c_str());
    clearWhisperErrorsOnThisThread();
    return id >= 0 && code == whisper_lang_str(id);
}

bool longEnoughForSpeech(std::size_t samples, std::uint32_t rate) { return samples >= rate / 4; }

// One greedy pass, one segment, over an audio window cut to 768 frames (15.36 s, more than the
// longest recording); everything else keeps the library's defaults.
whisper_full_params recognitionParams(const std::string& language) {
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.greedy.best_of = 1;
    params.language = language.c_str();
    params.single_segment = true;
    params.print_special = false;
    params.print_progress = false;
    params.print_realtime = false;
    params.print_timestamps = false;
    params.suppress_blank = true;
    params.audio_ctx = 768;
    return params;
}

Result<std::string> transcribe(const WhisperModel& model, const std::vector<float>& samples16k,
                               const std::string& language) {
    catchWhisperLog();
    clearWhisperErrorsOnThisThread();
    StateOwner state(whisper_init_state(model.context()));
    if (!state) return fail(recognitionError("no recognition state could be created"));
    if (samples16k.empty()) return fail("recognition: no audio to recognise");

    const whisper_full_params params = recognitionParams(language);
    int status;
    try {
        status = whisper_full_with_state(model.context(), state.get(), params, samples16k.data(),
                                         static_cast<int>(samples16k.size()));
    } catch (const std::exception& e) {
        // whisper.cpp is C++ inside and may throw through its C interface (a vocabulary that
        // lacks a token it looks up by text, an allocation failure).
        return fail(std::string("recognition: ") + e.what());
    }
    if (status != 0) return fail(recognitionError("the recognition pass failed (code " + std::to_string(status) + ")"));

    std::string text;
    const int segments = whisper_full_n_segments_from_state(state.get());
    for (int i = 0; i < segments; ++i) {
        const char* segment = whisper_full_get_segment_text_from_state(state.get(), i);
        if (!segment) return fail("segment " + std::to_string(i) + " has no text");
        if (!isValidUtf8(segment)) return fail("segment " + std::to_string(i) + " is not valid UTF-8");
        text += segment;
    }
    return trimWhiteSpace(text);
}

}  // namespace talvino::speech
