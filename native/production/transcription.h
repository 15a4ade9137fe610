#pragma once
// One recognition pass of whisper.cpp over a 16 kHz mono recording.
#include <string>
#include <vector>

#include <whisper.h>

#include "host/result.h"
#include "production/speech_model.h"

namespace talvino::production {

// The parameters of the one recognition pass: greedy with one candidate, the given language (the
// returned value points into `language`), a single segment, no printing, blank suppression and an
// audio context of 768 frames; the library's defaults otherwise.
whisper_full_params recognitionParams(const std::string& language);

// The recognised text, segments joined and trimmed of white space; empty when nothing was
// recognised. Fails with "recognition: " + description, or with a bare description when a
// segment's text is missing or not UTF-8. Several transcriptions may run on one model at once:
// each has its own recognition state.
Result<std::string> transcribe(const WhisperModel& model, const std::vector<float>& samples16k,
                               const std::string& language);

}  // namespace talvino::production
