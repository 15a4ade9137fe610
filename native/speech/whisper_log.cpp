/*
 * Installs one process-wide whisper.cpp log callback that keeps only error lines, and keeps them
 * per thread. Each recognition therefore reads back just what its own thread logged. The intended
 * order is install, clear, call the library, then read.
 */
#include "speech/whisper_log.h"

#include <mutex>

#include <whisper.h>

#include "speech/text.h"

namespace talvino::speech {

namespace {

thread_local std::string errors;
thread_local bool continuingError = false;

void keepErrors(ggml_log_level level, const char* text, void*) {
    if (!text) return;
    // A CONT message extends the previous one, so it is kept only while that message was an error.
    // Any other non-error level ends the run.
    if (level == GGML_LOG_LEVEL_ERROR || (level == GGML_LOG_LEVEL_CONT && continuingError)) {
        errors += text;
        continuingError = true;
    } else if (level != GGML_LOG_LEVEL_CONT) {
        continuingError = false;
    }
}

}  // namespace

void catchWhisperLog() {
    static std::once_flag once;
    std::call_once(once, [] { whisper_log_set(keepErrors, nullptr); });
}

std::string whisperErrorsOnThisThread() {
    std::string text = trimWhiteSpace(errors);
    // Several lines become one description.
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

void clearWhisperErrorsOnThisThread() {
    errors.clear();
    continuingError = false;
}

}  // namespace talvino::speech
