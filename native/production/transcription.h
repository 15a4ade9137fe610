#pragma once
// One recognition pass of whisper.cpp over a 16 kHz mono recording.
#include <string>
#include <vector>

#include "host/result.h"
#include "production/speech_model.h"

namespace talvino::production {

// The recognised text, segments joined and trimmed of white space; empty when nothing was
// recognised. Fails with "recognition: " + description, or with a bare description when a
// segment's text is missing or not UTF-8. Several transcriptions may run on one model at once:
// each has its own recognition state.
Result<std::string> transcribe(const WhisperModel& model, const std::vector<float>& samples16k,
                               const std::string& language);

}  // namespace talvino::production
