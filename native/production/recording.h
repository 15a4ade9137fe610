#pragma once
// Microphone capture: one recording at a time in the whole process, at most 12 seconds long,
// captured on a thread of its own and handed over as mono float samples at the device's rate.
//
// All functions may be called from any thread; the RecordingState guard serialises them.
// startRecording holds the guard while it waits for the capture thread to report (up to 5 s).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/process_state.h"
#include "host/result.h"
#include "platform/audio_input.h"
#include "production/channel.h"

namespace talvino::production {

struct StopSignal {};

// The recording in progress, fields in the order the capture hands them over.
struct ActiveRecording {
    Sender<StopSignal> stop;
    Receiver<std::vector<float>> samples;
    std::uint32_t sampleRate = 0;
};

// The process-wide recording slot: empty, or the one recording in progress (or captured).
struct RecordingState {
    std::optional<ActiveRecording> active;
};

// The waits of a recording; tests shorten them.
struct CaptureLimits {
    std::chrono::milliseconds startReportWait{5000};
    std::chrono::milliseconds captureLimit{12000};
    std::chrono::milliseconds samplesWait{5000};
};

// What the stop half hands to transcription.
struct CapturedAudio {
    std::vector<float> samples;
    std::uint32_t sampleRate = 0;
};

// Names of the input devices, the default device first and once; never fails.
std::vector<std::string> listInputDevices(platform::AudioInput& input);

// Starts recording from the named input device, or the default one when the name is absent or
// matches no input device. Fails with "state_locked", "recording_active", "mic_timeout", "no_mic",
// "mic_config: ...", "mic_open: ..." or "mic_start: ...".
Result<Done> startRecording(ProcessState<RecordingState>& state, std::shared_ptr<platform::AudioInput> input,
                            std::optional<std::string> device, const CaptureLimits& limits = {});

// Ends the recording (if any) and drops its samples. Never fails, even on an unusable state.
void cancelRecording(ProcessState<RecordingState>& state);

// Ends the recording and returns what it captured. Fails with "state_locked", "no_recording" or
// "recording_stop"; the slot is empty afterwards in every case but "state_locked".
Result<CapturedAudio> stopRecording(ProcessState<RecordingState>& state, const CaptureLimits& limits = {});

}  // namespace talvino::production
