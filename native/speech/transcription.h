#pragma once
// One recognition pass of whisper.cpp over a 16 kHz mono recording, and the checks made before
// it. The desktop program and the reference server's speech service both recognise through here,
// so that a recording gives the same text on either.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <whisper.h>

#include "host/result.h"
#include "speech/speech_model.h"

namespace talvino::speech {

// Whether `code` is a language code the recogniser knows ("fr", "de", ...). Full names such as
// "french", which the library also takes, are not codes.
bool isKnownLanguage(const std::string& code);

// At least a quarter of a second of sound: under it there is nothing worth recognising. Loudness
// is not judged here.
bool longEnoughForSpeech(std::size_t samples, std::uint32_t rate);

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

}  // namespace talvino::speech
