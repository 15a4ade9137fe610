#include "production/production.h"

#include <cstdio>
#include <unistd.h>

#include "production/resample.h"
#include "resources/resources.h"
#include "speech/transcription.h"

namespace talvino::production {

namespace {

// The installed model, opened inside the data directory without following any link.
speech::ModelSource modelFileOf(const Settings& settings) {
    return [settings]() -> Result<speech::ModelFile> {
        auto fd = resources::openInstalledFile(settings, resources::kModelKey);
        if (!fd) return fail(fd.error() == "not_installed" ? "model_missing" : fd.error());
        speech::ModelFile file(::fdopen(fd.value(), "rb"));
        if (!file) {
            ::close(fd.value());
            return fail("model_missing");
        }
        return file;
    };
}

Result<Reply> stopAndTranscribe(HostContext& host, const CaptureLimits& limits, const std::string& language) {
    auto audio = stopRecording(host.states.get<RecordingState>(), limits);
    if (!audio) return fail(audio.error());
    const CapturedAudio& captured = audio.value();
    if (!speech::longEnoughForSpeech(captured.samples.size(), captured.sampleRate)) return fail("no_speech");
    const std::vector<float> samples16k = resampleTo16k(captured.samples, captured.sampleRate);

    auto model = speech::obtainModel(host.states.get<SpeechModel>(), modelFileOf(host.settings));
    if (!model) return fail(model.error());
    auto text = speech::transcribe(*model.value(), samples16k, language);
    if (!text) return fail(text.error());
    return Reply(Json(text.value()));
}

Result<Reply> nothing(Result<Done> done) {
    if (!done) return fail(done.error());
    return Reply(Json(nullptr));
}

}  // namespace

void registerProductionStates(StateRegistry& states) {
    states.manage<RecordingState>();
    states.manage<SpeechModel>();
}

Result<std::filesystem::path> speechModelPath(const Settings& settings) {
    return resources::resourcePath(settings, resources::kModelKey);
}

std::optional<std::string> checkLanguage(const nlohmann::json& value) {
    // Checked before the recording is touched: with an unknown code it would be consumed for nothing.
    if (!speech::isKnownLanguage(value.get<std::string>())) return "unknown language code";
    return std::nullopt;
}

CommandTable productionCommands(std::shared_ptr<platform::AudioInput> input, CaptureLimits limits) {
    // The recording commands wait on the audio system, the capture thread and the model: they run
    // on the blocking pool, one at a time in the order they arrived (the serial queue), so that
    // a stop or cancel still acts after the start that came before it, as when they ran one by
    // one on the main thread.
    CommandTable table;
    table.push_back(Command{"list_input_devices", {}, Runs::Blocking,
                            [input](Call&) -> Result<Reply> { return Reply(Json(listInputDevices(*input))); },
                            kRecordingQueue});
    table.push_back(Command{"start_recording",
                            {ArgSpec{"device", ArgType::OptionalString}},
                            Runs::Blocking,
                            [input, limits](Call& call) -> Result<Reply> {
                                return nothing(startRecording(call.host.states.get<RecordingState>(), input,
                                                              call.optionalString("device"), limits));
                            },
                            kRecordingQueue});
    // Answers at once on the main thread; the recording ends in its turn, after any start or stop
    // that arrived before it.
    table.push_back(Command{"cancel_recording", {}, Runs::MainThread, [](Call& call) -> Result<Reply> {
                                ProcessState<RecordingState>* state = &call.host.states.get<RecordingState>();
                                call.host.runtime.serial(kRecordingQueue).post([state] { cancelRecording(*state); });
                                return Reply(Json(nullptr));
                            }});
    table.push_back(Command{"stop_recording_and_transcribe",
                            {ArgSpec{"lang", ArgType::String, checkLanguage}},
                            Runs::Blocking,
                            [limits](Call& call) -> Result<Reply> {
                                return stopAndTranscribe(call.host, limits, call.string("lang"));
                            },
                            kRecordingQueue});
    return table;
}

void startSpeechModelPreload(HostContext& host) {
    speech::startModelPreload(host.states.shared<SpeechModel>(), modelFileOf(host.settings));
}

void reloadSpeechModel(HostContext& host) {
    speech::emptySpeechModel(host.states.get<SpeechModel>());
    startSpeechModelPreload(host);
}

}  // namespace talvino::production
