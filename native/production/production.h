#pragma once
// Microphone capture and on-device transcription: the states, commands and background work that
// the host registers.
//
//   list_input_devices                      -> ["Built-in Microphone", ...] (default first)
//   start_recording {device: string|null}   -> null
//   cancel_recording                        -> null
//   stop_recording_and_transcribe {lang}    -> "recognised text"
//
// Errors are the plain strings of each function in recording.h, speech_model.h and
// transcription.h, plus "no_speech" when less than a quarter of a second was recorded.
#include <filesystem>
#include <memory>

#include "bridge/command.h"
#include "host/settings.h"
#include "host/state_registry.h"
#include "platform/audio_input.h"
#include "production/recording.h"
#include "speech/speech_model.h"

namespace talvino::production {

// The recognition code's model slot is one of the host's process-wide states.
using speech::SpeechModel;

// The serial queue of the recording commands (see productionCommands).
inline constexpr const char* kRecordingQueue = "recording";

// The bridge's check of a `lang` argument: a language code whisper.cpp knows.
std::optional<std::string> checkLanguage(const nlohmann::json& value);

// Registers RecordingState, then SpeechModel (both empty).
void registerProductionStates(StateRegistry& states);

// The four commands, recording through `input`.
CommandTable productionCommands(std::shared_ptr<platform::AudioInput> input, CaptureLimits limits = {});

// The installed model file of this application (the resource path of "whisper/ggml-small.bin").
Result<std::filesystem::path> speechModelPath(const Settings& settings);

// Start-up: loads the model in the background.
void startSpeechModelPreload(HostContext& host);

// After a new download of the model file: empties the slot, then preloads the new file.
void reloadSpeechModel(HostContext& host);

}  // namespace talvino::production
