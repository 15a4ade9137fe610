#pragma once
// A web recording (the browser recorder's WebM/Opus, MP4/AAC or Ogg/Opus) decoded from memory
// into the mono 16 kHz samples the recogniser takes. Recordings never touch the disk. Only those
// containers and codecs are opened: anything else is not audio from a recorder.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace talvino::server {

inline constexpr int kSpeechRate = 16000;
// A spoken answer is a word or a sentence; past this much sound the rest is not decoded.
inline constexpr std::size_t kMaxSpeechSamples = 30 * kSpeechRate;

// The first audio stream as 16 kHz mono floats, at most kMaxSpeechSamples of them; nothing when
// the bytes hold no decodable audio of an accepted format. Safe to call from several threads.
std::optional<std::vector<float>> decodeSpeech(std::string_view recording);

}  // namespace talvino::server
