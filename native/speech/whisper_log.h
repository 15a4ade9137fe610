#pragma once
// whisper.cpp and ggml print their progress and errors to standard error by default. The host
// keeps standard error for its own failure lines, so their messages are caught instead, and the
// error lines become the descriptions after "model_load: " and "recognition: ".
#include <string>

namespace talvino::speech {

// Installs the catching log handler once per process; call before any whisper.cpp function.
void catchWhisperLog();

// Error text logged on this thread since the last clear, trimmed; empty when none.
std::string whisperErrorsOnThisThread();
void clearWhisperErrorsOnThisThread();

}  // namespace talvino::speech
